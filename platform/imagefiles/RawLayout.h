#pragma once

#include <QByteArray>

// What a TIFF-structured file holds, read from its directories without decoding. Most
// camera raw formats (DNG, CR2, NEF, ARW, PEF and others) are TIFF structures, but so
// are plain pictures that merely name a camera maker, such as a black-and-white export
// from a raw converter or a scan; LibRaw takes some of those for raw data too. So a
// TIFF goes to LibRaw only when its structure shows raw data.
class RawLayout
{
public:
    enum class Kind {
        NotTiff, // no TIFF header: whether it is raw only LibRaw can tell
        Picture, // a TIFF picture without raw data
        Raw,     // camera raw data
    };

    // Raw: a DNG version tag, an image of colour filter array or linear raw data (in the
    // directory chain or a sub-directory), image data in a maker's raw compression, or
    // Canon's CR2 header.
    Kind Holds = Kind::NotTiff;
    // Raw only: the raw image data lies wholly within the file. False when the file is
    // cut before the raw data or inside it, or the directory that holds it is missing.
    bool Complete = false;

    static RawLayout Of(const QByteArray& file);
};
