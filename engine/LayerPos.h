#pragma once

#include <cstdint>

// A stored placement: a template layer's left, top, width and height in photo pixels,
// or the main window's bounds (top edge in PosX, left edge in PosY).
struct TLayerPos
{
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool operator==(const TLayerPos&) const = default;
};
