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
    //
    // A large picture is compressed in horizontal stripes of `stripeRows` rows on the
    // worker threads and joined into one file: restart markers (eight to a stripe) let
    // every stripe start its entropy coding afresh, and all stripes share the standard
    // tables, so the file decodes to exactly the pixels of a one-pass compression.
    // `stripeRows` 0 takes StripeRows(); other values are rounded down to a multiple of
    // 64 (eight intervals of whole 8-row blocks); at least the height gives the
    // one-pass file.
    static bool EncodeTo(QIODevice& out, const QImage& image, int quality, int dpiX, int dpiY,
                         const QList<Marker>& markers, QString& error, int stripeRows = 0);

    // The same into memory; empty with `error` set on failure.
    static QByteArray Encode(const QImage& image, int quality, int dpiX, int dpiY, QString& error);

    // Rows per stripe for a width x height picture on `threads` threads: a multiple of
    // 64, an eighth of it few enough blocks for a restart interval (a 16-bit count), and
    // the height itself where the picture is too small for stripes to pay.
    static int StripeRows(int width, int height, int threads);
};
