#pragma once

#include "platform/imaging/PictureBuffer.h"
#include "platform/imaging/Processor.h"

// Pieces the processor's source files share; not for callers outside the processor.
#include <cmath>

namespace proc {

// The Catmull-Rom cubic (Keys, a = -0.5): interpolating, so a scale or turn by
// nothing changes nothing, and sharp without much ringing.
inline double CatmullRom(double x)
{
    x = std::abs(x);
    if (x < 1)
        return 1.5 * x * x * x - 2.5 * x * x + 1;
    if (x < 2)
        return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
    return 0;
}

inline int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Exact turn by quarters * 90 degrees counter-clockwise.
void RotateQuarter(Picture& pic, int quarters);

// Turn by a free angle (not a multiple of 90).
void RotateFree(Picture& pic, double angle, bool antialias, Filter filter, QColor background);

} // namespace proc
