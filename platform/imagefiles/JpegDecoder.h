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

    // Work on the rows while the rest of the picture is still being decoded.
    class Bands
    {
    public:
        virtual ~Bands() = default;
        // Once the header is read: the picture about to be filled, its pixels (taken
        // before anyone else holds the picture, so nothing detaches later) and the ICC
        // profile the file embeds.
        virtual void Start(const QImage& image, uchar* bits, const QByteArray& icc) = 0;
        // Rows [0, end) are decoded.
        virtual void Rows(int end) = 0;
    };

    // NotHandled for anything else (CMYK, 12 bits, too large for the allocation
    // limit): the caller takes another reader. Broken with libjpeg's reason in `error`.
    // `bands`, when given, sees every band of rows as soon as it is decoded.
    static Result Decode(const QByteArray& jpeg, qint64 limitBytes, QImage& out, QByteArray& icc, QString& error,
                         Bands* bands = nullptr);
};
