#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// JPEG 2000 through OpenJPEG: JP2 files and raw codestreams (.j2k).
class Jpeg2000Codec
{
public:
    static bool IsJp2(const QByteArray& data);
    static bool IsCodestream(const QByteArray& data);

    struct Decoded
    {
        QImage Image; // RGB32 or ARGB32
        int DpiX = 0; // from the resolution box, 0 when the file has none
        int DpiY = 0;
        QByteArray Icc; // the JP2 colour box's restricted ICC profile, empty when none
    };
    // Decodes the first (full-resolution) image; false with `error` set on a broken or cut-off file.
    static bool Decode(const QByteArray& data, Decoded& out, QString& error);

    // A JP2 file with a capture-resolution box. Irreversible wavelet, one quality layer
    // with everything its quantisation keeps (a photo comes back at about 51 dB PSNR),
    // coded on every core.
    static QByteArray Encode(const QImage& image, int dpiX, int dpiY, QString& error);
};
