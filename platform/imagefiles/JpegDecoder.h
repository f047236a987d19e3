#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Ordinary JPEGs (grey, YCbCr or RGB, 8 bits a sample) decoded by libjpeg straight
// into the picture format RGB32: no intermediate buffer, no conversion afterwards and
// no colour space parsed that is replaced anyway. The resolution of the JFIF header
// is set on the image as Qt's reader sets it; the embedded ICC profile goes to `icc`.
class JpegDecoder
{
public:
    enum class Result { Decoded, NotHandled, Broken };
    // NotHandled for anything else (CMYK, 12 bits, too large for the allocation
    // limit): the caller takes another reader. Broken with libjpeg's reason in `error`.
    static Result Decode(const QByteArray& jpeg, qint64 limitBytes, QImage& out, QByteArray& icc, QString& error);
};
