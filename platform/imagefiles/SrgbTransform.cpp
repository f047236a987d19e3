#include "platform/imagefiles/SrgbTransform.h"

#include <lcms2.h>

namespace {
struct ProfileCloser
{
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
} // namespace

struct SrgbTransform::Lcms
{
    struct Deleter
    {
        void operator()(void* t) const { cmsDeleteTransform(t); }
    };
    std::unique_ptr<void, Deleter> Transform;
};

SrgbTransform::SrgbTransform(const QColorSpace& space, const QByteArray& icc)
{
    const QColorSpace own = space.isValid() || icc.isEmpty() ? space : QColorSpace::fromIccProfile(icc);
    if (own.isValid()) {
        kind = own == QColorSpace(QColorSpace::SRgb) ? Kind::None : Kind::Qt;
        if (kind == Kind::Qt)
            qt = own.transformationToColorSpace(QColorSpace(QColorSpace::SRgb));
        return;
    }
    if (icc.isEmpty())
        return;
    static const bool quiet = [] {
        cmsSetLogErrorHandler(nullptr);
        return true;
    }();
    (void)quiet;
    Profile in(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    if (!in)
        return;
    Profile srgb(cmsCreate_sRGBProfile());
    const cmsColorSpaceSignature data = cmsGetColorSpace(in.get());
    // RGB32/ARGB32 lie in memory as B, G, R, A on the little-endian machines we build for.
    // The output's fourth byte is skipped, not written, so alpha stays as it was.
    void* t = nullptr;
    if (data == cmsSigGrayData) {
        t = cmsCreateTransform(in.get(), TYPE_GRAY_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
        kind = Kind::LcmsGrey;
    } else if (data == cmsSigRgbData) {
        t = cmsCreateTransform(in.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
        kind = Kind::LcmsRgb;
    } // CMYK and Lab profiles describe data the decoder has already turned into RGB
    if (!t) {
        kind = Kind::Unusable;
        return;
    }
    lcms = std::make_unique<Lcms>();
    lcms->Transform.reset(t);
}

SrgbTransform::~SrgbTransform() = default;

void SrgbTransform::Apply(uchar* bits, int width, int rows, qsizetype stride, QImage::Format format) const
{
    switch (kind) {
    case Kind::Unusable:
    case Kind::None: return;
    case Kind::Qt: {
        QImage band(bits, width, rows, stride, format);
        band.applyColorTransform(qt);
        return;
    }
    case Kind::LcmsRgb:
        for (int y = 0; y < rows; ++y)
            cmsDoTransform(lcms->Transform.get(), bits + y * stride, bits + y * stride, cmsUInt32Number(width));
        return;
    case Kind::LcmsGrey: {
        // The grey value as Qt derives it; the picture came from a grey file.
        const QImage band(bits, width, rows, stride, format);
        const QImage grey = band.convertToFormat(QImage::Format_Grayscale8);
        if (grey.isNull())
            return;
        for (int y = 0; y < rows; ++y)
            cmsDoTransform(lcms->Transform.get(), grey.constScanLine(y), bits + y * stride, cmsUInt32Number(width));
        return;
    }
    }
}
