/*
 * Converts between edges and the stored corner order, and between colour words and QColor:
 * 0x00FF8000 gives red 0, green 128 and blue 255.
 */
#include "engine/Mask.h"

TMask TMask::FromEdges(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom)
{
    TMask m;
    m.X2 = Left;
    m.Y2 = Top;
    m.X1 = Right;
    m.Y1 = Bottom;
    return m;
}

QColor ColorFromWord(quint32 color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

quint32 WordFromColor(const QColor& color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}
