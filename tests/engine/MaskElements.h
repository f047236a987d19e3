#pragma once

#include "engine/Mask.h"

// Template elements and colour words for the drawing tests.
namespace maskelements {

constexpr quint32 Red = 0x0000FF; // colour words: red in the lowest byte
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 NearWhite = 0xFFFFFE; // (254, 255, 255)

inline TMask Element(TDrawType type, quint32 color, int style, int left, int top, int right, int bottom, int pen = 1)
{
    TMask m = TMask::FromEdges(left, top, right, bottom);
    m.DrawType = type;
    m.BrushColor = color;
    m.PenColor = 0x00FF00FF; // never drawn
    m.BrushStyle = style;
    m.PenWidth = pen;
    return m;
}

} // namespace maskelements
