/*
 * Decodes and encodes JPEG 2000 through OpenJPEG, in both directions over an in-memory QByteArray
 * whose callbacks move one offset. Decoding reads the header and rejects implausible sizes before
 * any pixel buffer is decoded. It then decodes strictly and maps each component to 8 bits in a
 * 32-bit QImage, taking the ICC profile and, for a JP2 file, the capture or display resolution.
 * Encoding writes a lossy single-layer JP2 using all cores, then splices a resolution box into the
 * header box. Errors report the first OpenJPEG message, or a German fallback when there was none.
 */
#include "platform/imagefiles/Jpeg2000Codec.h"

#include "platform/imagefiles/ByteOrder.h"

#include <QThread>

#include <openjpeg.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {
constexpr qint64 MaxPixels = 400'000'000; // above this a header is taken as corrupt
constexpr int LazyCodeBlocks = 1; // code-block style bit 0 (selective arithmetic-coding bypass); no name in openjpeg.h

// The state shared by the stream callbacks: the array they read or grow, and the offset of the
// next byte.
struct MemoryStream
{
    QByteArray* data;
    qsizetype pos = 0;
};

// Copies up to n bytes from the offset; (OPJ_SIZE_T)-1 at the end tells OpenJPEG that the stream
// is exhausted.
OPJ_SIZE_T ReadFn(void* buffer, OPJ_SIZE_T n, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    const qsizetype left = s->data->size() - s->pos;
    if (left <= 0)
        return OPJ_SIZE_T(-1);
    const qsizetype take = qMin<qsizetype>(left, qsizetype(n));
    std::memcpy(buffer, s->data->constData() + s->pos, size_t(take));
    s->pos += take;
    return OPJ_SIZE_T(take);
}
OPJ_SIZE_T WriteFn(void* buffer, OPJ_SIZE_T n, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    // Writes past the end grow the array, so the output size need not be known in advance.
    if (s->pos + qsizetype(n) > s->data->size())
        s->data->resize(s->pos + qsizetype(n));
    std::memcpy(s->data->data() + s->pos, buffer, n);
    s->pos += qsizetype(n);
    return n;
}
OPJ_OFF_T SkipFn(OPJ_OFF_T n, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    s->pos += qsizetype(n);
    return n;
}
OPJ_BOOL SeekFn(OPJ_OFF_T n, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    s->pos = qsizetype(n);
    return OPJ_TRUE;
}

// Keeps only the first message of a decode or encode, so later messages do not overwrite it.
void ErrorFn(const char* msg, void* user)
{
    auto* e = static_cast<QString*>(user);
    if (e->isEmpty())
        *e = QString::fromLocal8Bit(msg).trimmed();
}
void QuietFn(const char*, void*) { }

struct CodecDeleter
{
    void operator()(opj_codec_t* c) const { opj_destroy_codec(c); }
};
struct StreamDeleter
{
    void operator()(opj_stream_t* s) const { opj_stream_destroy(s); }
};
struct ImageDeleter
{
    void operator()(opj_image_t* i) const { opj_image_destroy(i); }
};

std::unique_ptr<opj_stream_t, StreamDeleter> MakeStream(MemoryStream& m, bool input)
{
    // Data moves in 64 KiB chunks.
    std::unique_ptr<opj_stream_t, StreamDeleter> s(opj_stream_create(1 << 16, input ? OPJ_TRUE : OPJ_FALSE));
    opj_stream_set_user_data(s.get(), &m, nullptr);
    opj_stream_set_read_function(s.get(), ReadFn);
    opj_stream_set_write_function(s.get(), WriteFn);
    opj_stream_set_skip_function(s.get(), SkipFn);
    opj_stream_set_seek_function(s.get(), SeekFn);
    // An input stream is told the array's full length, so OpenJPEG knows where the data ends.
    if (input)
        opj_stream_set_user_data_length(s.get(), OPJ_UINT64(m.data->size()));
    return s;
}

using byteorder::Be32;

// Finds the box `type` among the boxes in [from, to); returns its content range.
bool FindBox(const QByteArray& d, qsizetype from, qsizetype to, const char* type, qsizetype& begin, qsizetype& end)
{
    qsizetype pos = from;
    while (pos + 8 <= to) {
        // The length counts the box's own header. 1 means a 64-bit length follows the type; 0
        // means the box runs to the end of the range.
        quint64 len = Be32(d, pos);
        qsizetype head = 8;
        if (len == 1 && pos + 16 <= to) {
            len = quint64(Be32(d, pos + 8)) << 32 | Be32(d, pos + 12);
            head = 16;
        } else if (len == 0) {
            len = quint64(to - pos);
        }
        // A length shorter than its header, or one reaching past `to`, ends the search, because
        // the next box could not be located.
        if (len < quint64(head) || len > quint64(to - pos))
            return false;
        if (d.mid(pos + 4, 4) == type) {
            begin = pos + head;
            end = pos + qsizetype(len);
            return true;
        }
        pos += qsizetype(len);
    }
    return false;
}

// Resolution boxes hold pixels per metre as num / den * 10^exp for each direction.
void ReadResolution(const QByteArray& d, int& dpiX, int& dpiY)
{
    qsizetype hb, he, rb, re, b, e;
    // The res box is a child of the jp2h header box. Its capture resolution (resc) is preferred
    // over the display one (resd).
    if (!FindBox(d, 0, d.size(), "jp2h", hb, he) || !FindBox(d, hb, he, "res ", rb, re))
        return;
    if (!FindBox(d, rb, re, "resc", b, e) && !FindBox(d, rb, re, "resd", b, e))
        return;
    // The box needs two 16-bit num/den pairs, vertical first, plus two exponent bytes: 10 bytes.
    if (e - b < 10)
        return;
    auto u16 = [&](qsizetype i) {
        return int(static_cast<unsigned char>(d[i])) << 8 | static_cast<unsigned char>(d[i + 1]);
    };
    auto value = [&](int num, int den, int exp) {
        // Pixels per metre times 0.0254 gives dpi. For example, num 15000, den 127, exp 2 gives
        // 11811 ppm, which is 300 dpi. A zero denominator gives 0, which Resolution in ImageIO
        // rejects as no value.
        return den == 0 ? 0 : int(std::lround(double(num) / den * std::pow(10.0, exp) * 0.0254));
    };
    dpiY = value(u16(b), u16(b + 2), static_cast<signed char>(d[b + 8]));
    dpiX = value(u16(b + 4), u16(b + 6), static_cast<signed char>(d[b + 9]));
}

QByteArray ResolutionBox(int dpiX, int dpiY)
{
    auto put16 = [](QByteArray& a, int v) { a.append(char(v >> 8)).append(char(v & 0xFF)); };
    // Pixels per metre = dpi * 10000 / 254 = (dpi * 50 / 127) * 10^2, exact in 16-bit
    // fractions; above 1310 dpi the numerator needs one more power of ten.
    const bool large = dpiX * 50 > 0xFFFF || dpiY * 50 > 0xFFFF;
    // At 300 dpi this stores 15000/127 * 10^2 = 11811 ppm. At 1400 dpi, 70000 would not fit in 16
    // bits, so it stores 7000/127 * 10^3 = 55118 ppm instead.
    const int factor = large ? 5 : 50;
    const char exponent = large ? 3 : 2;
    QByteArray resc;
    put16(resc, dpiY * factor);
    put16(resc, 127);
    put16(resc, dpiX * factor);
    put16(resc, 127);
    resc.append(exponent).append(exponent);
    QByteArray box;
    auto putBox = [&](QByteArray& into, const char* type, const QByteArray& content) {
        // A box length counts its 8-byte header and is written big-endian as two 16-bit halves.
        const int len = 8 + int(content.size());
        put16(into, len >> 16);
        put16(into, len & 0xFFFF);
        into.append(type, 4).append(content);
    };
    QByteArray inner;
    putBox(inner, "resc", resc);
    // The resc box is nested inside a res box, which is where ReadResolution looks for it.
    putBox(box, "res ", inner);
    return box;
}

// Scales a sample to 0..255. Signed values are first shifted up by half their range; deeper
// samples lose their low bits and shallower ones are stretched. For example, 12-bit 4095 >> 4 =
// 255, 1-bit 1 * 255 / 1 = 255, and signed 8-bit -128 becomes 0.
int To8(int v, int prec, bool sgnd)
{
    if (sgnd)
        v += 1 << (prec - 1);
    if (prec > 8)
        v >>= prec - 8;
    else if (prec < 8)
        v = v * 255 / ((1 << prec) - 1);
    return qBound(0, v, 255);
}
} // namespace

bool Jpeg2000Codec::IsJp2(const QByteArray& d)
{
    return d.startsWith(QByteArray("\x00\x00\x00\x0C\x6A\x50\x20\x20\x0D\x0A\x87\x0A", 12));
}

bool Jpeg2000Codec::IsCodestream(const QByteArray& d) { return d.startsWith(QByteArray("\xFF\x4F\xFF\x51", 4)); }

bool Jpeg2000Codec::Decode(const QByteArray& data, Decoded& out, QString& error)
{
    // MemoryStream holds a non-const pointer, so the stream reads from a copy.
    QByteArray copy = data;
    MemoryStream mem{&copy};
    auto stream = MakeStream(mem, true);
    std::unique_ptr<opj_codec_t, CodecDeleter> codec(
        opj_create_decompress(IsJp2(data) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    QString opjError;
    opj_set_error_handler(codec.get(), ErrorFn, &opjError);
    opj_set_warning_handler(codec.get(), QuietFn, nullptr);
    opj_set_info_handler(codec.get(), QuietFn, nullptr);
    opj_dparameters_t params;
    opj_set_default_decoder_parameters(&params);
    opj_image_t* raw = nullptr;
    // Strict mode makes a cut-off codestream fail instead of yielding a partly decoded picture.
    if (!opj_setup_decoder(codec.get(), &params) || !opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE) ||
        !opj_codec_set_threads(codec.get(), QThread::idealThreadCount()) ||
        !opj_read_header(stream.get(), codec.get(), &raw)) {
        opj_image_destroy(raw);
        error = opjError.isEmpty() ? QStringLiteral("ungültiger Kopf") : opjError;
        return false;
    }
    std::unique_ptr<opj_image_t, ImageDeleter> img(raw);
    const qint64 w = qint64(img->x1) - img->x0, h = qint64(img->y1) - img->y0;
    // The size comes from the header alone, checked before opj_decode fills the component buffers.
    if (w <= 0 || h <= 0 || w * h > MaxPixels || img->numcomps == 0) {
        error = QStringLiteral("ungültige Bildgröße");
        return false;
    }
    if (!opj_decode(codec.get(), stream.get(), img.get()) || !opj_end_decompress(codec.get(), stream.get())) {
        error = opjError.isEmpty() ? QStringLiteral("Bilddaten unvollständig") : opjError;
        return false;
    }
    const int nc = int(img->numcomps);
    // Each component needs data, a depth To8 can scale, and nonzero sampling and size, because
    // sample divides by dx and dy and clamps to w - 1 and h - 1.
    for (int c = 0; c < nc; ++c)
        if (!img->comps[c].data || img->comps[c].prec < 1 || img->comps[c].prec > 16 || img->comps[c].dx == 0 ||
            img->comps[c].dy == 0 || img->comps[c].w == 0 || img->comps[c].h == 0) {
            error = QStringLiteral("ungültige Komponente");
            return false;
        }
    // One component is grey, and two are grey plus alpha. Three or more are colour, with the
    // fourth as alpha; any beyond four are ignored.
    const bool colour = nc >= 3;
    const bool alpha = nc == 2 || nc >= 4;
    const bool sycc = img->color_space == OPJ_CLRSPC_SYCC;
    QImage image(int(w), int(h), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    auto sample = [&](int c, int x, int y) {
        const opj_image_comp_t& k = img->comps[c];
        // Subsampled components are read at x / dx and y / dy and clamped to their size, so a
        // chroma plane at half resolution covers two pixels per sample.
        const int cx = qMin(int(x / int(k.dx)), int(k.w) - 1), cy = qMin(int(y / int(k.dy)), int(k.h) - 1);
        return To8(k.data[qsizetype(cy) * k.w + cx], int(k.prec), k.sgnd != 0);
    };
    for (int y = 0; y < int(h); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < int(w); ++x) {
            int r = sample(0, x, y), g = r, b = r;
            if (colour) {
                g = sample(1, x, y);
                b = sample(2, x, y);
                if (sycc) {
                    // SYCC becomes RGB after each channel is reduced to 8 bits, using the
                    // full-range YCbCr coefficients also used by JFIF.
                    const double Y = r, cb = g - 128.0, cr = b - 128.0;
                    r = qBound(0, int(std::lround(Y + 1.402 * cr)), 255);
                    g = qBound(0, int(std::lround(Y - 0.344136 * cb - 0.714136 * cr)), 255);
                    b = qBound(0, int(std::lround(Y + 1.772 * cb)), 255);
                }
            }
            const int a = alpha ? sample(nc == 2 ? 1 : 3, x, y) : 255;
            line[x] = qRgba(r, g, b, a);
        }
    }
    out.Image = image;
    if (img->icc_profile_buf && img->icc_profile_len > 0)
        out.Icc = QByteArray(reinterpret_cast<const char*>(img->icc_profile_buf), int(img->icc_profile_len));
    // A bare codestream has no boxes, so only a JP2 file can state a resolution.
    if (IsJp2(data))
        ReadResolution(data, out.DpiX, out.DpiY);
    return true;
}

QByteArray Jpeg2000Codec::Encode(const QImage& source, int dpiX, int dpiY, QString& error)
{
    // The encoder reads 8-bit channels straight from ARGB32 or RGB32 pixels.
    const QImage image =
        source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int nc = image.hasAlphaChannel() ? 4 : 3;
    // All four entries are filled, but opj_image_create reads only the first nc of them.
    opj_image_cmptparm_t parms[4];
    std::memset(parms, 0, sizeof parms);
    for (auto& p : parms) {
        p.dx = p.dy = 1;
        p.w = OPJ_UINT32(image.width());
        p.h = OPJ_UINT32(image.height());
        p.prec = 8;
    }
    std::unique_ptr<opj_image_t, ImageDeleter> img(opj_image_create(OPJ_UINT32(nc), parms, OPJ_CLRSPC_SRGB));
    if (!img) {
        error = QStringLiteral("kein Speicher");
        return {};
    }
    img->x1 = OPJ_UINT32(image.width());
    img->y1 = OPJ_UINT32(image.height());
    // The fourth component is flagged as opacity rather than a fourth colour.
    if (nc == 4)
        img->comps[3].alpha = 1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const qsizetype row = qsizetype(y) * image.width();
        for (int x = 0; x < image.width(); ++x) {
            img->comps[0].data[row + x] = qRed(line[x]);
            img->comps[1].data[row + x] = qGreen(line[x]);
            img->comps[2].data[row + x] = qBlue(line[x]);
            if (nc == 4)
                img->comps[3].data[row + x] = qAlpha(line[x]);
        }
    }
    opj_cparameters_t params;
    opj_set_default_encoder_parameters(&params);
    // The irreversible wavelet makes the output lossy. tcp_mct applies the colour transform to the
    // first three components.
    params.irreversible = 1;
    params.tcp_numlayers = 1;
    params.tcp_mct = 1;
    // One layer that keeps every coded pass (rate 0): the loss is the irreversible
    // wavelet's quantisation alone, about 51 dB PSNR on a photo, at about half the raw
    // size. A byte rate or a distortion target would cut passes off after a search of
    // 128 steps on one thread, which costs more than coding the passes on every core.
    params.cp_disto_alloc = 1;
    params.tcp_rates[0] = 0;
    // Raw (bypassed) coding of the lower bit planes: the arithmetic coder, most of the
    // time, then runs only on the few upper planes, at almost no cost in size.
    params.mode = LazyCodeBlocks;
    // Fewer resolution levels for small pictures: each level halves the smallest side.
    while (params.numresolution > 1 && (std::min(image.width(), image.height()) >> (params.numresolution - 1)) < 8)
        --params.numresolution;
    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_compress(OPJ_CODEC_JP2));
    QString opjError;
    opj_set_error_handler(codec.get(), ErrorFn, &opjError);
    opj_set_warning_handler(codec.get(), QuietFn, nullptr);
    opj_set_info_handler(codec.get(), QuietFn, nullptr);
    QByteArray out;
    MemoryStream mem{&out};
    auto stream = MakeStream(mem, false);
    const bool setUp = opj_setup_encoder(codec.get(), &params, img.get());
    // The code blocks are coded on every core; by a library built without threads, on one.
    if (setUp)
        opj_codec_set_threads(codec.get(), QThread::idealThreadCount());
    if (!setUp || !opj_start_compress(codec.get(), img.get(), stream.get()) || !opj_encode(codec.get(), stream.get()) ||
        !opj_end_compress(codec.get(), stream.get())) {
        error = opjError.isEmpty() ? QStringLiteral("Kodierung fehlgeschlagen") : opjError;
        return {};
    }
    // The stream points at `out`, so it is released before the array is edited.
    stream.reset();
    // OpenJPEG writes no resolution: add the box at the end of the header box.
    qsizetype hb, he;
    // A res box is added only when both resolutions are positive and the header box is found;
    // otherwise the file has none.
    if (dpiX > 0 && dpiY > 0 && FindBox(out, 0, out.size(), "jp2h", hb, he)) {
        const QByteArray res = ResolutionBox(dpiX, dpiY);
        // hb - 8 is the box's start when its length uses the 4-byte form. The length grows by the
        // 26-byte res box, so a 45-byte box becomes 71.
        const quint32 newLen = quint32(he - (hb - 8)) + quint32(res.size());
        out.insert(he, res);
        // The new length is written big-endian over the box's first four bytes.
        for (int i = 0; i < 4; ++i)
            out[hb - 8 + i] = char((newLen >> (24 - 8 * i)) & 0xFF);
    }
    return out;
}
