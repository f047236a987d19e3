#pragma once

#include <QByteArray>
#include <QImage>

// Turns pictures with an embedded ICC profile into sRGB.
class ColorProfile
{
public:
    // Converts `image` (RGB32 or ARGB32) from its colour space, or from the profile
    // `icc` when Qt gave it none, to sRGB. Qt handles matrix/TRC profiles; LUT-based
    // and grey profiles, which Qt refuses, go through lcms2. False when neither could
    // use the profile; the pixels are then left as they came.
    static bool ToSrgb(QImage& image, const QByteArray& icc);
};
