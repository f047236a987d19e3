#pragma once

#include "platform/imaging/Processor.h"

// Pieces the processor's source files share; not for callers outside the processor.
namespace proc {

// A new picture buffer in the picture formats (RGB32 or ARGB32); throws Error when
// memory runs out.
QImage NewImage(int w, int h, bool alpha);

// Exact turn by quarters * 90 degrees counter-clockwise.
void RotateQuarter(Picture& pic, int quarters);

// Turn by a free angle (not a multiple of 90).
void RotateFree(Picture& pic, double angle, bool antialias, Filter filter, QColor background);

} // namespace proc
