/*
 * Reference versions of the image operations the benchmarks time: plain loops over 32-bit pixels
 * split into row bands by PlainThreads, and the same work done by libvips and libjpeg-turbo. The
 * libvips functions wrap the QImage's bytes without copying, build the lazy operation and force it
 * through Finish, returning only the result's size. VipsInit must run before any vips call and
 * VipsShutdown after the last; a failed vips call throws std::runtime_error with vips's error
 * text.
 */
#include "bench/BenchReference.h"

#include <QFile>

#include <vips/vips.h>

#include <cstdio>
#include <jpeglib.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

namespace ref {

// A quarter turn counter-clockwise: out's row y is in's column w - 1 - y read top to bottom. out
// must already be in's height wide and in's width high.
void QuarterTurn(const QImage& in, QImage& out)
{
    const int w = in.width();
    const auto* s = reinterpret_cast<const quint32*>(in.constBits());
    // Row length in pixels, since s is indexed per 32-bit pixel.
    const qsizetype stride = in.bytesPerLine() / 4;
    PlainThreads(out.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            auto* d = reinterpret_cast<quint32*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                d[x] = s[x * stride + (w - 1 - y)];
        }
    });
}

namespace {
// p = f(p) for every pixel, rows split across the threads.
template <class F>
void EachPixel(QImage& img, F f)
{
    uchar* bits = img.bits();
    PlainThreads(img.height(), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            auto* p = reinterpret_cast<quint32*>(bits + y * img.bytesPerLine());
            for (int x = 0; x < img.width(); ++x)
                p[x] = f(p[x]);
        }
    });
}
} // namespace

void Grey(QImage& img)
{
    EachPixel(img, [](quint32 v) {
        // Fixed-point weights summing to 65,536 plus half of it to round: white gives (65,536 *
        // 255 + 32,768) >> 16 = 255.
        const quint32 l = (19595u * ((v >> 16) & 255) + 38470u * ((v >> 8) & 255) + 7471u * (v & 255) + 32768u) >> 16;
        // Alpha is kept and the grey value copied into all three colour bytes.
        return (v & 0xff000000u) | l * 0x010101u;
    });
}

unsigned Average(const QImage& img)
{
    std::vector<unsigned long long> sums(3 * 1024, 0);
    // Hands each band its own slot of three sums among the 1024, so no two threads write the same
    // sums and unused slots stay zero.
    std::atomic<int> slot{0};
    PlainThreads(img.height(), [&](int y0, int y1) {
        unsigned long long r = 0, g = 0, b = 0;
        for (int y = y0; y < y1; ++y) {
            auto* p = reinterpret_cast<const quint32*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                r += (p[x] >> 16) & 255, g += (p[x] >> 8) & 255, b += p[x] & 255;
        }
        const int i = slot++;
        sums[3 * i] = r, sums[3 * i + 1] = g, sums[3 * i + 2] = b;
    });
    unsigned long long r = 0, g = 0, b = 0;
    for (size_t i = 0; i < sums.size(); i += 3)
        r += sums[i], g += sums[i + 1], b += sums[i + 2];
    const unsigned long long n = 1ull * img.width() * img.height();
    // Each channel's mean, truncated, packed as 0xRRGGBB: all pixels (10, 20, 30) give 0x0A141E.
    return unsigned(r / n) << 16 | unsigned(g / n) << 8 | unsigned(b / n);
}

void Lut(QImage& img, const unsigned char* r, const unsigned char* g, const unsigned char* b)
{
    EachPixel(img, [=](quint32 v) {
        // r, g and b are 256-entry tables indexed by the channel's current value.
        return (v & 0xff000000u) | quint32(r[(v >> 16) & 255]) << 16 | quint32(g[(v >> 8) & 255]) << 8 | b[v & 255];
    });
}

namespace {

void Check(int rc)
{
    if (rc != 0)
        throw std::runtime_error(vips_error_buffer());
}

// The QImage's bytes as a 4-band vips image, not copied.
VipsImage* Wrap(const QImage& img)
{
    // The four bands are each pixel's bytes in the QImage's own order; img must outlive the
    // returned image.
    VipsImage* v = vips_image_new_from_memory(img.constBits(), size_t(img.sizeInBytes()), img.width(), img.height(), 4,
                                              VIPS_FORMAT_UCHAR);
    if (!v)
        Check(-1);
    return v;
}

// Computes `v` into memory (vips is lazy) and frees it.
QSize Finish(VipsImage* v)
{
    size_t size = 0;
    void* mem = vips_image_write_to_memory(v, &size);
    const QSize s(vips_image_get_width(v), vips_image_get_height(v));
    g_free(mem);
    g_object_unref(v);
    // Writing to memory made vips compute the whole image; the check comes after freeing and
    // unreferencing, so v is released before throwing.
    if (!mem)
        Check(-1);
    return s;
}

} // namespace

void JpegDecodeOnly(const QString& path, QImage& into, int scaleDenom)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray data = file.readAll();
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err); // exits on a broken file, which the benchmark's own photo is not
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // A libjpeg-turbo extension writing four bytes per pixel, matching the 32-bit rows of into.
    info.out_color_space = JCS_EXT_BGRA;
    info.scale_num = 1;
    info.scale_denom = unsigned(scaleDenom);
    jpeg_start_decompress(&info);
    // Checked only now, since the scaled output size is known after jpeg_start_decompress.
    if (into.width() != int(info.output_width) || into.height() != int(info.output_height))
        throw std::runtime_error("JpegDecodeOnly: picture of the wrong size");
    uchar* bits = into.bits();
    while (info.output_scanline < info.output_height) {
        // Up to 16 row pointers straight into into's bits, so the decoder writes the final pixels
        // with no copy.
        JSAMPROW rows[16];
        const JDIMENSION n = std::min<JDIMENSION>(16, info.output_height - info.output_scanline);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = bits + qsizetype(info.output_scanline + i) * into.bytesPerLine();
        jpeg_read_scanlines(&info, rows, n);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

void VipsInit(const char* argv0)
{
    if (VIPS_INIT(argv0))
        vips_error_exit(nullptr);
    // libvips keeps the results of recent operations, so a second load of the same file
    // would hand back the decoded pixels of the first. Every run must do the work again.
    vips_cache_set_max(0);
}

void VipsShutdown() { vips_shutdown(); }

QSize VipsOpen(const QString& path)
{
    VipsImage *in = nullptr, *up = nullptr, *srgb = nullptr;
    in = vips_image_new_from_file(path.toUtf8().constData(), nullptr);
    if (!in)
        Check(-1);
    // Applies the EXIF orientation, then converts from the embedded ICC profile to sRGB.
    Check(vips_autorot(in, &up, nullptr));
    Check(vips_icc_transform(up, &srgb, "srgb", "embedded", TRUE, nullptr));
    g_object_unref(in);
    g_object_unref(up);
    return Finish(srgb);
}

QSize VipsRotate(const QImage& img, double angle)
{
    VipsImage* in = Wrap(img);
    VipsImage* out = nullptr;
    VipsInterpolate* bicubic = vips_interpolate_new("bicubic");
    // One 255 per band fills the corners the rotation uncovers.
    VipsArrayDouble* white = vips_array_double_newv(4, 255.0, 255.0, 255.0, 255.0);
    Check(vips_rotate(in, &out, angle, "interpolate", bicubic, "background", white, nullptr));
    vips_area_unref(VIPS_AREA(white));
    g_object_unref(bicubic);
    g_object_unref(in);
    return Finish(out);
}

namespace {
VipsImage* Resized(const QImage& img, int w, int h)
{
    VipsImage* in = Wrap(img);
    VipsImage* out = nullptr;
    // Horizontal and vertical scales are set apart: 4000 x 6000 to 1000 x 1000 is 0.25 across and
    // about 0.167 down.
    Check(vips_resize(in, &out, double(w) / img.width(), "vscale", double(h) / img.height(), nullptr));
    g_object_unref(in);
    return out;
}
} // namespace

QSize VipsResize(const QImage& img, int w, int h) { return Finish(Resized(img, w, h)); }

QImage VipsResizeImage(const QImage& img, int w, int h)
{
    VipsImage* v = Resized(img, w, h);
    size_t size = 0;
    void* mem = vips_image_write_to_memory(v, &size);
    QImage out(vips_image_get_width(v), vips_image_get_height(v), QImage::Format_RGB32);
    // Four one-byte bands with no row padding match an RGB32 row; the copy is capped at the
    // smaller size.
    memcpy(out.bits(), mem, std::min(size, size_t(out.sizeInBytes())));
    g_free(mem);
    g_object_unref(v);
    return out;
}

size_t VipsJpeg(const QImage& img, int quality, bool subsample)
{
    VipsImage* in = Wrap(img);
    VipsImage* rgb = nullptr;
    // The first three bytes of each pixel, as the JPEG is saved with three bands.
    Check(vips_extract_band(in, &rgb, 0, "n", 3, nullptr));
    void* buf = nullptr;
    size_t len = 0;
    // subsample false turns chroma subsampling off, true leaves it to vips.
    Check(vips_jpegsave_buffer(rgb, &buf, &len, "Q", quality, "subsample_mode",
                               subsample ? VIPS_FOREIGN_SUBSAMPLE_AUTO : VIPS_FOREIGN_SUBSAMPLE_OFF, nullptr));
    g_free(buf);
    g_object_unref(rgb);
    g_object_unref(in);
    return len;
}

QByteArray PackedRgb(const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    out.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    return out;
}

namespace {
VipsImage* WrapRgb(const QByteArray& rgb, int width, int height)
{
    VipsImage* v = vips_image_new_from_memory(rgb.constData(), size_t(rgb.size()), width, height, 3, VIPS_FORMAT_UCHAR);
    if (!v)
        Check(-1);
    v->Type = VIPS_INTERPRETATION_sRGB; // as a loaded photo is: the saver writes sRGB
    return v;
}
} // namespace

void VipsJp2(const QByteArray& rgb, int width, int height, const QString& path)
{
    VipsImage* in = WrapRgb(rgb, width, height);
    Check(vips_jp2ksave(in, path.toUtf8().constData(), nullptr)); // lossy, its default Q 48
    g_object_unref(in);
}

size_t VipsJp2Buffer(const QByteArray& rgb, int width, int height)
{
    VipsImage* in = WrapRgb(rgb, width, height);
    void* buf = nullptr;
    size_t len = 0;
    Check(vips_jp2ksave_buffer(in, &buf, &len, nullptr));
    g_free(buf);
    g_object_unref(in);
    return len;
}

} // namespace ref
