#pragma once

#include "platform/imagefiles/IOParams.h"
#include "platform/imagefiles/JpegEncoder.h"

#include <QByteArray>
#include <QList>

// EXIF, IPTC and the ICC profile of an encoded picture file, through Exiv2.
class FileMetadata
{
public:
    // What a file holds. Reading never throws: a file Exiv2 cannot parse has no metadata.
    static FileMetadata Read(const QByteArray& file);

    int Orientation = 1; // EXIF orientation 1..8, whatever integer type the tag was stored with
    int ExifDpiX = 0;    // EXIF X/Y resolution in dots per inch, 0 when absent
    int ExifDpiY = 0;
    bool HasExif = false;
    QByteArray ExifBlock; // TIFF structure, ready for IOParams::ExifBlock
    QByteArray Software;
    QByteArray Icc;
    QByteArray Thumbnail; // the EXIF thumbnail when it is a JPEG, as stored (not turned)
    QList<IptcItem> Iptc;

    // The EXIF block with its orientation set to upright, for pixels that were turned on load.
    static QByteArray UprightExif(const QByteArray& block);

    // Puts the EXIF (when io.EXIF_HasEXIFData) and the IPTC list of `io` into an encoded
    // JPEG, TIFF or PNG file and returns the new file. Throws Error when Exiv2 fails.
    static QByteArray Write(const QByteArray& file, const IOParams& io, int width, int height, int dpiX, int dpiY);

    // The same metadata as the marker segments a new JPEG gets right after its JFIF
    // header (the bytes Write would put there). Throws Error when Exiv2 fails or a
    // segment would be too large.
    static QList<JpegEncoder::Marker> JpegMarkers(const IOParams& io, int width, int height, int dpiX, int dpiY);

    // The IPTC-IIM bytes for a list: Windows-1252 texts, or UTF-8 with the 1:90 marker
    // when any text holds a character that code page lacks.
    static QByteArray EncodeIptc(const QList<IptcItem>& items);
};
