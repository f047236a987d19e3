/*
 * Decodes four-component JPEGs with libjpeg into raw ink bytes, then converts them row by row to
 * sRGB through an lcms2 transform built from the embedded ICC profile. ReadInk fills an Ink buffer
 * and returns false on any libjpeg error. Decode then opens the profile, builds the transform and
 * fills a 32-bit QImage.
 */
#include "platform/imagefiles/CmykJpeg.h"

#include "platform/imagefiles/LibJpegError.h"

#include <memory>
#include <vector>

#include <lcms2.h>

namespace {
struct Ink
{
    std::vector<unsigned char> values; // width x height x 4
    int width = 0, height = 0;
    bool inverted = false; // Adobe writes 255 for no ink
};

// Only trivially destructible state between setjmp and longjmp.
bool ReadInk(const QByteArray& jpeg, Ink& ink)
{
    jpeg_decompress_struct info;
    LibJpegError err;
    info.err = err.Install();
    // A libjpeg error jumps back here, and destroying the decompressor frees what it has
    // allocated.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Any other component count is refused before decoding starts.
    if (info.num_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_CMYK; // libjpeg turns YCCK into CMYK
    jpeg_start_decompress(&info);
    ink.width = int(info.output_width);
    ink.height = int(info.output_height);
    // Decode answers an Adobe marker with the reversed CMYK format.
    ink.inverted = info.saw_Adobe_marker;
    // Rows lie one after another, width × 4 bytes each; a 100 × 50 image takes 20000 bytes.
    ink.values.resize(size_t(ink.width) * size_t(ink.height) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = ink.values.data() + size_t(info.output_scanline) * size_t(ink.width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

struct ProfileCloser
{
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter
{
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
} // namespace

bool CmykJpeg::IsCmykProfile(const QByteArray& icc)
{
    if (icc.isEmpty())
        return false;
    Profile p(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    return p && cmsGetColorSpace(p.get()) == cmsSigCmykData;
}

bool CmykJpeg::Decode(const QByteArray& jpeg, const QByteArray& icc, QImage& out)
{
    Ink ink;
    if (!ReadInk(jpeg, ink))
        return false;
    Profile in(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    Profile srgb(cmsCreate_sRGBProfile());
    if (!in)
        return false;
    // BGRA byte order matches Format_RGB32 in memory on little-endian machines.
    std::unique_ptr<void, TransformDeleter> t(cmsCreateTransform(in.get(), ink.inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8,
                                                                 srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, 0));
    if (!t)
        return false;
    QImage image(ink.width, ink.height, QImage::Format_RGB32);
    image.fill(Qt::black); // lcms leaves the fourth byte as it finds it
    for (int y = 0; y < ink.height; ++y)
        cmsDoTransform(t.get(), ink.values.data() + size_t(y) * size_t(ink.width) * 4, image.scanLine(y),
                       cmsUInt32Number(ink.width));
    // `out` is assigned only here, so every earlier false return leaves it unchanged.
    out = image;
    return true;
}
