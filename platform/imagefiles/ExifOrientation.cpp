/*
 * Stands a picture upright by mirroring through QImage and turning it in quarter turns through
 * proc::Rotate on a Picture; the orientations 5 and 7, which swap width and height, combine a
 * quarter turn with a mirror.
 */
#include "platform/imagefiles/ExifOrientation.h"

#include "platform/imaging/Processor.h"

namespace {

// The picture turned by `quarters` * 90 degrees counter-clockwise.
QImage Turned(QImage image, int quarters)
{
    Picture pic(std::move(image), 0, 0);
    proc::Rotate(pic, 90.0 * quarters, false, proc::Filter::Fast, Qt::white);
    return pic.Image();
}

} // namespace

QImage ExifOrientation::Upright(QImage image, int orientation)
{
    switch (orientation) {
    case 2: return std::move(image).mirrored(true, false);
    case 3: return Turned(std::move(image), 2);
    case 4: return std::move(image).mirrored(false, true);
    // A negative quarter is a clockwise turn, so 5 is a clockwise quarter turn followed by a
    // left-right mirror.
    case 5: return Turned(std::move(image), -1).mirrored(true, false);
    case 6: return Turned(std::move(image), -1);
    case 7: return Turned(std::move(image), -1).mirrored(false, true);
    case 8: return Turned(std::move(image), 1);
    default: return image;
    }
}
