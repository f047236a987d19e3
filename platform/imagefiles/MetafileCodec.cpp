#include "platform/imagefiles/MetafileCodec.h"

#include "platform/imagefiles/ByteOrder.h"
#include "platform/imagefiles/IptcText.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/ipa.h>
#include <libwmf/svg.h>
}

namespace {
constexpr int MaxSide = 10000; // a frame larger than this is taken as corrupt

using byteorder::Le32;

// An EMF's size at 96 dpi from its frame (rclFrame, in 0.01 mm): its physical size.
// The drawing itself is in device units, which need not be square (a 1280 x 800
// screen of 320 x 240 mm), so its bounds in device units would stretch the picture.
// Empty when the frame is no use.
QSize EmfFrameSize(const QByteArray& d)
{
    constexpr double HundredthsMmPerInch = 2540.0;
    const auto side = [&](int from, int to) {
        const qint64 extent = std::abs(qint64(qint32(Le32(d, to))) - qint64(qint32(Le32(d, from))));
        return int(std::lround(extent * 96.0 / HundredthsMmPerInch));
    };
    const QSize size(side(24, 32), side(28, 36));
    return size.width() > 0 && size.height() > 0 && size.width() <= MaxSide && size.height() <= MaxSide ? size
                                                                                                        : QSize();
}
// Draws an SVG document at its own size onto `out`, or onto a new white picture when
// `out` is null.
bool Render(const QByteArray& svg, QImage& out)
{
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (svg.isEmpty() || !renderer.isValid() || size.isEmpty() || size.width() > MaxSide || size.height() > MaxSide)
        return false;
    if (out.isNull()) {
        out = QImage(size, QImage::Format_RGB32);
        out.fill(Qt::white);
    }
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(out.size())));
    return true;
}

// The SVG's root element with only its text elements, their content turned from the
// metafile's 8-bit Windows-1252 (libwmf copies it unescaped) into escaped UTF-8.
QByteArray OnlyText(const QByteArray& svg)
{
    const qsizetype root = svg.indexOf("<svg");
    const qsizetype rootEnd = root < 0 ? -1 : svg.indexOf('>', root);
    if (rootEnd < 0)
        return {};
    QByteArray out = svg.left(rootEnd + 1);
    qsizetype pos = rootEnd;
    while (true) {
        const qsizetype open = svg.indexOf("<text", pos);
        const qsizetype start = open < 0 ? -1 : svg.indexOf('>', open);
        const qsizetype end = start < 0 ? -1 : svg.indexOf("</text>", start);
        if (end < 0)
            break;
        out += svg.mid(open, start + 1 - open);
        out += IptcText::FromWindows1252(svg.mid(start + 1, end - start - 1)).toHtmlEscaped().toUtf8();
        out += "</text>";
        pos = end;
    }
    return out + "</svg>";
}

void NoText(wmfAPI*, wmfDrawText_t*) { }

// Plays the metafile through libwmf's raster device (without text) or its SVG device.
bool PlayWmf(const QByteArray& data, bool asSvg, QImage* raster, QByteArray* svg)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = asSvg ? wmf_svg_function : wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return false;
    }
    QByteArray copy = data;
    wmfD_Rect bbox;
    unsigned int w = 0, h = 0;
    bool ok = wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None &&
              wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &w, &h, 96, 96) == wmf_E_None && w > 0 &&
              h > 0 && w <= MaxSide && h <= MaxSide;
    if (ok && asSvg) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->bbox = bbox;
        device->width = w;
        device->height = h;
        ok = wmf_play(api, 0, &bbox) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &text, &length);
        if (ok && text)
            *svg = QByteArray(text, qsizetype(length));
    } else if (ok) {
        static_cast<wmfFunctionReference*>(api->function_reference)->draw_text = NoText;
        // PNG into memory rather than a gd image: libwmf frees its image only after
        // writing it out, and has no call to free an image handed to the caller.
        QByteArray png;
        wmf_gd_t* device = WMF_GD_GetData(api);
        device->type = wmf_gd_png;
        device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
        device->sink.context = &png;
        device->sink.function = [](void* context, char* buffer, int length) {
            static_cast<QByteArray*>(context)->append(buffer, length);
            return length;
        };
        device->bbox = bbox;
        device->width = w;
        device->height = h;
        ok = wmf_play(api, 0, &bbox) == wmf_E_None;
        QImage img;
        ok = ok && img.loadFromData(png, "PNG");
        if (ok) {
            // Transparent parts are shown over white.
            QImage opaque(img.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            QPainter(&opaque).drawImage(0, 0, img);
            *raster = opaque;
        }
    }
    wmf_api_destroy(api);
    return ok;
}
} // namespace

bool MetafileCodec::IsEmf(const QByteArray& d) { return d.size() >= 88 && Le32(d, 0) == 1 && d.mid(40, 4) == " EMF"; }

bool MetafileCodec::IsWmf(const QByteArray& d)
{
    if (d.size() < 18)
        return false;
    if (Le32(d, 0) == 0x9AC6CDD7) // placeable header
        return true;
    // Plain header: type 1 (memory) or 2 (disk), header size 9 words, version 0x100 or 0x300.
    const int type = static_cast<unsigned char>(d[0]) | static_cast<unsigned char>(d[1]) << 8;
    return (type == 1 || type == 2) && d[2] == 9 && d[3] == 0 && d[5] <= 3;
}

bool MetafileCodec::DecodeEmf(const QByteArray& data, QImage& out, QString& error)
{
    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    options.emfplus = true;
    options.svgDelimiter = true;
    QByteArray copy = data;
    char* svg = nullptr;
    size_t svgLen = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &svg, &svgLen, &options);
    const QByteArray svgData = (ok && svg) ? QByteArray(svg, qsizetype(svgLen)) : QByteArray();
    std::free(svg);
    out = QImage();
    if (const QSize frame = EmfFrameSize(data); frame.isValid()) {
        out = QImage(frame, QImage::Format_RGB32);
        out.fill(Qt::white);
    }
    if (!Render(svgData, out)) {
        out = QImage();
        error = QStringLiteral("ungültiger EMF-Inhalt");
        return false;
    }
    return true;
}

bool MetafileCodec::DecodeWmf(const QByteArray& data, QImage& out, QString& error)
{
    // libwmf's raster device draws the graphics with their exact colours but drops every
    // character above 0x7F; its SVG device keeps the text but rounds colours to named
    // ones. So the raster is drawn without text and the SVG's text is laid over it.
    QImage raster;
    QByteArray svg;
    if (!PlayWmf(data, false, &raster, nullptr)) {
        error = QStringLiteral("ungültiger WMF-Inhalt");
        return false;
    }
    // The SVG device refuses a picture whose measured extent is empty (text alone of
    // characters libwmf cannot measure); the raster then stands without its text.
    if (PlayWmf(data, true, nullptr, &svg))
        Render(OnlyText(svg), raster);
    out = raster;
    return true;
}
