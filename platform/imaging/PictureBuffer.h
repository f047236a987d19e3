#pragma once

#include <QImage>

namespace proc {

// A new picture buffer in the picture formats (RGB32 or ARGB32), for code that fills
// every pixel itself; large ones come in 2 MB pages. Throws Error when memory runs out.
QImage NewImage(int w, int h, bool alpha);

} // namespace proc
