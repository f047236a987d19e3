#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QColorTransform>
#include <QImage>

#include <memory>

// The conversion of one colour space to sRGB, built once and then applied to any
// number of row bands, from several threads at once: the whole picture after loading,
// or each band of a JPEG as soon as it is decoded. Qt handles matrix/TRC profiles;
// LUT-based and grey profiles, which Qt refuses, go through lcms2. Every pixel is
// converted on its own, so the result does not depend on how the rows are cut.
class SrgbTransform
{
public:
    // From `space` when valid, else from the profile `icc`.
    SrgbTransform(const QColorSpace& space, const QByteArray& icc);
    ~SrgbTransform();
    SrgbTransform(const SrgbTransform&) = delete;
    SrgbTransform& operator=(const SrgbTransform&) = delete;

    // False when neither Qt nor lcms2 could use the profile.
    bool IsUsable() const { return kind != Kind::Unusable; }
    // False for sRGB itself and for unusable profiles: nothing to do.
    bool ChangesPixels() const { return kind != Kind::Unusable && kind != Kind::None; }

    // Converts `rows` rows of `width` RGB32/ARGB32 pixels at `bits` in place; alpha
    // passes through.
    void Apply(uchar* bits, int width, int rows, qsizetype stride, QImage::Format format) const;

private:
    enum class Kind { Unusable, None, Qt, LcmsRgb, LcmsGrey };
    struct Lcms;

    Kind kind = Kind::Unusable;
    QColorTransform qt;
    std::unique_ptr<Lcms> lcms;
};
