#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

class QIODevice;

// JPEG output through libjpeg, where Qt's writer offers no choice of chroma subsampling.
class JpegEncoder
{
public:
    // A marker segment written right after the JFIF header: APP1 for EXIF, APP13 for IPTC.
    struct Marker
    {
        int Code = 0; // the marker: 0xE1 (APP1) for EXIF, 0xED (APP13) for IPTC
        QByteArray Payload;
    };

    // Baseline JPEG with a JFIF header holding the resolution in dots per inch, then
    // `markers`, and full-resolution colour (4:4:4). Alpha is ignored: pass an opaque
    // picture. The file goes to `out` piece by piece as it is compressed, so a large
    // sheet is never held encoded in memory as a whole. False with `error` set when
    // libjpeg fails or `out` takes no more bytes.
    static bool EncodeTo(QIODevice& out, const QImage& image, int quality, int dpiX, int dpiY,
                         const QList<Marker>& markers, QString& error);

    // The same into memory; empty with `error` set on failure.
    static QByteArray Encode(const QImage& image, int quality, int dpiX, int dpiY, QString& error);
};
