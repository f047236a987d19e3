/*
 * Recognises EMF and WMF metafiles by their headers and rasterises them into Format_RGB32 pictures
 * on a white ground. EMF goes through emf2svg into SVG text, which QSvgRenderer draws at its
 * default size. WMF, only when built with libwmf, is played into a gd true-colour image whose
 * pixels are blended over white. Both decoders refuse a frame with an empty side or a side over
 * MaxSide, report it through `error` and leave `out` untouched.
 */
#include "platform/imaging/MetafileCodec.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <cstring>

extern "C" {
#include <emf2svg.h>
#ifdef KADRELLO_HAVE_LIBWMF
#include <libwmf/api.h>
#include <libwmf/gd.h>
#endif
}

namespace {
constexpr int MaxSide = 10000;   // a frame larger than this is taken as corrupt

// Reads a little-endian 32-bit value at i; the caller must first make sure bytes i to i + 3 exist,
// as IsEmf and IsWmf do with their minimum sizes.
quint32 Le32(const QByteArray& d, qsizetype i)
{
    auto b = [&](qsizetype k) { return quint32(static_cast<unsigned char>(d[i + k])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}
} // namespace

bool MetafileCodec::IsEmf(const QByteArray& d)
{
    return d.size() >= 88 && Le32(d, 0) == 1 && d.mid(40, 4) == " EMF";
}

bool MetafileCodec::IsWmf(const QByteArray& d)
{
    if (d.size() < 18)
        return false;
    if (Le32(d, 0) == 0x9AC6CDD7)   // placeable header
        return true;
    // Plain header: type 1 (memory) or 2 (disk), header size 9 words, version 0x100 or 0x300.
    const int type = static_cast<unsigned char>(d[0]) | static_cast<unsigned char>(d[1]) << 8;
    return (type == 1 || type == 2) && d[2] == 9 && d[3] == 0 && d[5] <= 3;
}

bool MetafileCodec::DecodeEmf(const QByteArray& data, QImage& out, QString& error)
{
    generatorOptions options;
    // The options struct is zeroed so every field not set here starts at zero; then EMF+ records
    // and the SVG delimiter are turned on.
    std::memset(&options, 0, sizeof options);
    options.emfplus = true;
    options.svgDelimiter = true;
    // emf2svg takes a non-const buffer, so it gets a detached copy and `data` is never written.
    QByteArray copy = data;
    char* svg = nullptr;
    size_t svgLen = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &svg, &svgLen, &options);
    const QByteArray svgData = (ok && svg) ? QByteArray(svg, qsizetype(svgLen)) : QByteArray();
    // The SVG text is copied into svgData first, so the library's buffer can be freed on every
    // path, also when conversion failed and svg stayed null.
    std::free(svg);
    QSvgRenderer renderer(svgData);
    const QSize size = renderer.defaultSize();
    // A failed conversion leaves svgData empty, which the first test catches; a default size of,
    // say, 12000 x 800 fails the MaxSide test.
    if (svgData.isEmpty() || !renderer.isValid() || size.isEmpty() || size.width() > MaxSide || size.height() > MaxSide) {
        error = QStringLiteral("ungültiger EMF-Inhalt");
        return false;
    }
    out = QImage(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    return true;
}

bool MetafileCodec::CanDecodeWmf()
{
#ifdef KADRELLO_HAVE_LIBWMF
    return true;
#else
    return false;
#endif
}

bool MetafileCodec::DecodeWmf(const QByteArray& data, QImage& out, QString& error)
{
#ifdef KADRELLO_HAVE_LIBWMF
    wmfAPI* api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        error = QStringLiteral("WMF-Bibliothek nicht verfügbar");
        return false;
    }
    QByteArray copy = data;
    wmfD_Rect bbox;
    unsigned int w = 0, h = 0;
    // Each step runs only when the one before it succeeded; the display size is taken at 96 dpi in
    // both directions.
    bool ok = wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None
              && wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &w, &h, 96, 96) == wmf_E_None
              && w > 0 && h > 0 && w <= MaxSide && h <= MaxSide;
    if (ok) {
        wmf_gd_t* gd = WMF_GD_GetData(api);
        gd->type = wmf_gd_image;
        gd->bbox = bbox;
        gd->width = w;
        gd->height = h;
        ok = wmf_play(api, 0, &bbox) == wmf_E_None && gd->gd_image;
        if (ok) {
            // gd true-colour pixels: 7-bit alpha (0 opaque) above 0xRRGGBB.
            const int* px = wmf_gd_image_pixels(gd->gd_image);
            out = QImage(int(w), int(h), QImage::Format_RGB32);
            for (int y = 0; y < int(h); ++y) {
                auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
                for (int x = 0; x < int(w); ++x) {
                    const int v = px[qsizetype(y) * w + x];
                    // Maps the 7-bit gd alpha onto 0..255 opacity: 0 gives 255, 127 gives 0 and 64
                    // gives 127.
                    const int a = 255 - ((v >> 24) & 0x7F) * 255 / 127;
                    const QRgb c = QRgb(v) & 0xFFFFFF;
                    // Over white, as the metafile would appear on paper.
                    auto mix = [&](int ch) { return (ch * a + 255 * (255 - a)) / 255; };
                    // A pure black pixel at opacity 128 becomes (0 * 128 + 255 * 127) / 255 = 127
                    // in each channel.
                    line[x] = qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
                }
            }
        }
    }
    wmf_api_destroy(api);
    if (!ok)
        error = QStringLiteral("ungültiger WMF-Inhalt");
    return ok;
#else
    (void)data;
    (void)out;
    error = QStringLiteral("unsupported");
    return false;
#endif
}
