#include "platform/imagefiles/ColorProfile.h"

#include "platform/imaging/ParallelRows.h"

#include <QColorSpace>
#include <QColorTransform>

#include <lcms2.h>

#include <memory>

namespace {
struct ProfileCloser
{
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter
{
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

bool ThroughLcms(QImage& image, const QByteArray& icc)
{
    static const bool quiet = [] {
        cmsSetLogErrorHandler(nullptr);
        return true;
    }();
    (void)quiet;
    Profile in(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    if (!in)
        return false;
    Profile srgb(cmsCreate_sRGBProfile());
    const cmsColorSpaceSignature space = cmsGetColorSpace(in.get());
    if (space == cmsSigGrayData) {
        // The grey value is taken from the green channel: the picture came from a grey file.
        QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        std::unique_ptr<void, TransformDeleter> t(
            cmsCreateTransform(in.get(), TYPE_GRAY_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, 0));
        if (!t)
            return false;
        QImage out(image.size(), image.format());
        for (int y = 0; y < image.height(); ++y)
            cmsDoTransform(t.get(), grey.constScanLine(y), out.scanLine(y), cmsUInt32Number(image.width()));
        if (image.hasAlphaChannel())
            for (int y = 0; y < image.height(); ++y) {
                auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
                const auto* s = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    o[x] = (o[x] & 0x00FFFFFF) | (s[x] & 0xFF000000);
            }
        image = out;
        return true;
    }
    if (space != cmsSigRgbData)
        return false; // CMYK and Lab profiles describe data the decoder has already turned into RGB
    // RGB32/ARGB32 lie in memory as B, G, R, A on the little-endian machines we build for.
    std::unique_ptr<void, TransformDeleter> t(
        cmsCreateTransform(in.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA));
    if (!t)
        return false;
    for (int y = 0; y < image.height(); ++y)
        cmsDoTransform(t.get(), image.constScanLine(y), image.scanLine(y), cmsUInt32Number(image.width()));
    return true;
}
// Qt converts a picture's colours on one thread; bands of rows that share the
// picture's memory let every core take a part.
void ApplyInBands(QImage& image, const QColorTransform& transform)
{
    uchar* bits = image.bits(); // detaches once, before the threads start
    const qsizetype stride = image.bytesPerLine();
    const int width = image.width();
    const QImage::Format format = image.format();
    proc::ParallelRows(image.height(), width, [&](int first, int end) {
        QImage band(bits + first * stride, width, end - first, stride, format);
        band.applyColorTransform(transform);
    });
}
} // namespace

bool ColorProfile::ToSrgb(QImage& image, const QByteArray& icc)
{
    QColorSpace space = image.colorSpace();
    if (!space.isValid() && !icc.isEmpty())
        space = QColorSpace::fromIccProfile(icc);
    bool done = false;
    if (space.isValid()) {
        if (space != QColorSpace(QColorSpace::SRgb))
            ApplyInBands(image, space.transformationToColorSpace(QColorSpace(QColorSpace::SRgb)));
        done = true;
    } else if (!icc.isEmpty()) {
        done = ThroughLcms(image, icc);
    }
    image.setColorSpace(QColorSpace());
    return done;
}
