#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG output through libjpeg, where Qt's writer offers no choice of chroma subsampling.
class JpegEncoder
{
public:
    // Baseline JPEG with a JFIF header holding the resolution in dots per inch and
    // full-resolution colour (4:4:4). Alpha is ignored: pass an opaque picture.
    // Empty with `error` set when libjpeg fails.
    static QByteArray Encode(const QImage& image, int quality, int dpiX, int dpiY, QString& error);
};
