#pragma once

#include <QByteArray>
#include <QImage>

// CMYK and YCCK JPEGs with an embedded CMYK profile: decoded to their ink values by
// libjpeg and converted to sRGB through the profile by lcms2. (Qt's reader turns ink
// into RGB by a plain formula and loses what the profile says.)
class CmykJpeg
{
public:
    static bool IsCmykProfile(const QByteArray& icc);
    // False when the file is no four-component JPEG or either library fails.
    static bool Decode(const QByteArray& jpeg, const QByteArray& icc, QImage& out);
};
