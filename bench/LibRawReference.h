#pragma once

#include <QSize>
#include <QString>

namespace ref {

// LibRaw's own full-size decode of a camera raw file into an 8-bit RGB picture in memory,
// with the options our loader uses (camera white balance, automatic brightness, sRGB,
// turned upright); the size of the picture.
QSize LibRawDecode(const QString& path);

} // namespace ref
