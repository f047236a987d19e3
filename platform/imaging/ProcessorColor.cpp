/*
 * Colour operations that read or rewrite every pixel in parallel row bands: greyscale, white
 * balance, automatic gain and offset, colour-keyed transparency, channel averages and tone curves.
 * Writing passes go through ForEachRow. Auto white and gain/offset first count histograms with
 * SumRows, derive one 256-entry table per channel and then run ApplyLuts, which keeps alpha.
 * SumRows gives each band its own total and merges it under a mutex, so bands never share a
 * counter while counting.
 */
#include "platform/imaging/ParallelRows.h"
#include "platform/imaging/ProcessorKernels.h"

#include <QMutex>

#include <cmath>

// Colour operations: per-pixel passes over the scanlines, most of them through one
// lookup table per channel.

namespace proc {
namespace {

// Runs f(QRgb* row, int width) over every row of the picture, in parallel.
template <class F>
void ForEachRow(Picture& pic, F f)
{
    QImage& img = pic.Image();
    const int w = img.width();
    uchar* bits = img.bits(); // detaches once, before the threads start
    const qsizetype stride = img.bytesPerLine();
    ParallelRows(img.height(), w, [&](int y0, int yEnd) {
        for (int y = y0; y < yEnd; ++y)
            f(reinterpret_cast<QRgb*>(bits + y * stride), w);
    });
}

// Sums add(total, row, width) over every row: each band into its own total, which is
// merged into the result once, when the band is done.
template <class Total, class Add>
Total SumRows(const Picture& pic, Add add)
{
    const QImage& img = pic.Image();
    const int w = img.width();
    const uchar* bits = img.constBits();
    const qsizetype stride = img.bytesPerLine();
    Total total{};
    QMutex lock;
    ParallelRows(img.height(), w, [&](int y0, int yEnd) {
        Total band{};
        for (int y = y0; y < yEnd; ++y)
            add(band, reinterpret_cast<const QRgb*>(bits + y * stride), w);
        // Only the merge is locked, once per band; the per-pixel counting runs without the lock.
        QMutexLocker guard(&lock);
        total += band;
    });
    return total;
}

void ApplyLuts(Picture& pic, const Lut& r, const Lut& g, const Lut& b)
{
    if (pic.IsEmpty())
        return;
    ForEachRow(pic, [&](QRgb* p, int w) {
        for (int x = 0; x < w; ++x) {
            const QRgb v = p[x];
            // Red, green and blue each go through their own table; the top byte, alpha, is masked
            // through unchanged.
            p[x] =
                (v & 0xff000000u) | (uint(r[(v >> 16) & 0xff]) << 16) | (uint(g[(v >> 8) & 0xff]) << 8) | b[v & 0xff];
        }
    });
}

struct Histogram
{
    std::array<std::array<qint64, 256>, 3> Counts{};
    // Read-only view of one channel's 256 counts; the counting lambda writes Counts directly.
    const std::array<qint64, 256>& operator[](int channel) const { return Counts[size_t(channel)]; }
    Histogram& operator+=(const Histogram& other)
    {
        for (size_t c = 0; c < 3; ++c)
            for (size_t i = 0; i < 256; ++i)
                Counts[c][i] += other.Counts[c][i];
        return *this;
    }
};

Histogram Histograms(const Picture& pic)
{
    return SumRows<Histogram>(pic, [](Histogram& h, const QRgb* p, int w) {
        for (int x = 0; x < w; ++x) {
            ++h.Counts[0][qRed(p[x])];
            ++h.Counts[1][qGreen(p[x])];
            ++h.Counts[2][qBlue(p[x])];
        }
    });
}

struct ChannelSums
{
    quint64 R = 0, G = 0, B = 0;
    ChannelSums& operator+=(const ChannelSums& other)
    {
        R += other.R, G += other.G, B += other.B;
        return *this;
    }
};

// Maps lo..hi linearly onto 0..255, clamped outside.
Lut Stretch(int lo, int hi)
{
    Lut t{};
    // An empty or inverted range gives the identity; for lo = 20 and hi = 220, v = 120 maps to
    // lround(127.5) = 128.
    for (int v = 0; v < 256; ++v)
        t[v] = hi <= lo ? quint8(v) : quint8(std::clamp(int(std::lround((v - lo) * 255.0 / (hi - lo))), 0, 255));
    return t;
}

} // namespace

void ConvertToGray(Picture& pic)
{
    if (pic.IsEmpty())
        return;
    ForEachRow(pic, [](QRgb* p, int w) {
        for (int x = 0; x < w; ++x) {
            const QRgb v = p[x];
            // 0.299, 0.587 and 0.114 in 1/65536, summing to exactly 65536.
            const uint y =
                (19595u * ((v >> 16) & 0xff) + 38470u * ((v >> 8) & 0xff) + 7471u * (v & 0xff) + 32768u) >> 16;
            // Adding 32768 before the shift rounds to nearest, so white (255, 255, 255) stays 255.
            p[x] = (v & 0xff000000u) | (y << 16) | (y << 8) | y;
        }
    });
}

void WhiteBalance_AutoWhite(Picture& pic)
{
    if (pic.IsEmpty())
        return;
    const Histogram hist = Histograms(pic);
    const qint64 pixels = qint64(pic.Width()) * pic.Height();
    // 0.5 % of the pixels, truncated: 10000 pixels allow 50, and fewer than 200 pixels allow none,
    // so the brightest used value then becomes the level.
    const qint64 highlights = pixels / 200;
    Lut luts[3];
    for (int c = 0; c < 3; ++c) {
        int level = 255;
        // Walks down from 255, summing counts until more than `highlights` pixels lie at or above
        // the level; with 30 pixels at 255 and 40 at 254 out of 10000, it stops at 254. A channel
        // that never passes stops at 0, and Stretch(0, 0) leaves it unchanged.
        for (qint64 above = 0; level > 0; --level) {
            above += hist[c][level];
            if (above > highlights)
                break;
        }
        luts[c] = Stretch(0, level);
    }
    ApplyLuts(pic, luts[0], luts[1], luts[2]);
}

void WhiteBalance_WhiteAt(Picture& pic, int x, int y)
{
    if (x < 0 || y < 0 || x >= pic.Width() || y >= pic.Height())
        return;
    const QRgb white = pic.Image().pixel(x, y);
    const int ch[3] = {qRed(white), qGreen(white), qBlue(white)};
    const int level = std::max({ch[0], ch[1], ch[2]});
    if (level == 0)
        return;
    Lut luts[3];
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            luts[c][v] = quint8(std::min(255, int(std::lround(double(v) * level / std::max(ch[c], 1)))));
    ApplyLuts(pic, luts[0], luts[1], luts[2]);
}

void AdjustGainOffset(Picture& pic)
{
    if (pic.IsEmpty())
        return;
    const Histogram hist = Histograms(pic);
    Lut luts[3];
    for (int c = 0; c < 3; ++c) {
        int lo = 0, hi = 255;
        // lo and hi are the first and last used values; a channel with a single value gets lo ==
        // hi and stays unchanged.
        while (lo < 255 && hist[c][lo] == 0)
            ++lo;
        while (hi > 0 && hist[c][hi] == 0)
            --hi;
        luts[c] = Stretch(lo, hi);
    }
    ApplyLuts(pic, luts[0], luts[1], luts[2]);
}

void SetTransparentColors(Picture& pic, QRgb minColor, QRgb maxColor, int alpha)
{
    if (pic.IsEmpty())
        return;
    // The conversion comes first, so ForEachRow writes into an ARGB32 buffer.
    if (!pic.HasAlpha())
        pic.SetImage(pic.Image().convertToFormat(QImage::Format_ARGB32));
    const uint a = uint(std::clamp(alpha, 0, 255)) << 24;
    const int r0 = qRed(minColor), g0 = qGreen(minColor), b0 = qBlue(minColor);
    const int r1 = qRed(maxColor), g1 = qGreen(maxColor), b1 = qBlue(maxColor);
    ForEachRow(pic, [&](QRgb* p, int w) {
        for (int x = 0; x < w; ++x) {
            const int r = qRed(p[x]), g = qGreen(p[x]), b = qBlue(p[x]);
            // The bounds are inclusive per channel, so minColor == maxColor matches exactly that
            // colour.
            if (r >= r0 && r <= r1 && g >= g0 && g <= g1 && b >= b0 && b <= b1)
                p[x] = (p[x] & 0x00ffffffu) | a;
        }
    });
}

QRgb CalcAverageRGB(const Picture& pic)
{
    if (pic.IsEmpty())
        return qRgb(0, 0, 0);
    const ChannelSums sum = SumRows<ChannelSums>(pic, [](ChannelSums& s, const QRgb* p, int w) {
        for (int x = 0; x < w; ++x) {
            const QRgb v = p[x];
            s.R += (v >> 16) & 0xff;
            s.G += (v >> 8) & 0xff;
            s.B += v & 0xff;
        }
    });
    const quint64 n = quint64(pic.Width()) * quint64(pic.Height());
    return qRgb(int(sum.R / n), int(sum.G / n), int(sum.B / n));
}

void ApplyCurves(Picture& pic, const Lut& red, const Lut& green, const Lut& blue, const Lut& all)
{
    Lut r{}, g{}, b{};
    // The two tables are composed once into one per channel, so each pixel takes a single lookup
    // per channel.
    for (int v = 0; v < 256; ++v) {
        r[v] = all[red[v]];
        g[v] = all[green[v]];
        b[v] = all[blue[v]];
    }
    ApplyLuts(pic, r, g, b);
}

} // namespace proc
