#pragma once

#include <QImage>

// The EXIF orientation of a stored picture, as the load and the file preview apply it.
namespace ExifOrientation {

// `image` (RGB32 or ARGB32) turned and mirrored as orientation 2..8 says, so that it
// stands upright; 1 or any other value leaves it as it is. Mirroring an unshared image
// works in place; turns are exact and use every core.
QImage Upright(QImage image, int orientation);

} // namespace ExifOrientation
