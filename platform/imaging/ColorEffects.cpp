/*
 * Builds per-picture lookup tables from the colour settings, then maps every pixel through them in
 * parallel row bands. The luma histogram is read only when Equalize is above zero, since the
 * equalization shifts depend on the picture. MakeColorEffectTables must run before
 * ApplyColorEffect, which only reads the tables.
 */
#include "platform/imaging/ColorEffects.h"

#include "platform/imaging/ParallelRows.h"

#include <QMutex>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest level, then clamps to 0..255.
int Clamp255(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

// Luma histogram, bands counted apart and summed under a lock.
std::array<qint64, 256> LumaHistogram(const Picture& pic)
{
    std::array<qint64, 256> total{};
    const QImage& img = pic.Image();
    const uchar* bits = img.constBits();
    const qsizetype stride = img.bytesPerLine();
    const int w = img.width();
    // Each band counts into its own array and takes the lock once to add its counts, not once per
    // pixel.
    QMutex lock;
    proc::ParallelRows(img.height(), w, [&](int y0, int yEnd) {
        std::array<qint64, 256> local{};
        for (int y = y0; y < yEnd; ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(bits + y * stride);
            for (int x = 0; x < w; ++x)
                ++local[size_t(Luma(p[x]))];
        }
        QMutexLocker guard(&lock);
        for (size_t i = 0; i < 256; ++i)
            total[i] += local[i];
    });
    return total;
}

double HueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

} // namespace

int Luma(QRgb v)
{
    // 0.299, 0.587 and 0.114 in 1/65536, as the grey conversion uses.
    return int((19595u * uint(qRed(v)) + 38470u * uint(qGreen(v)) + 7471u * uint(qBlue(v)) + 32768u) >> 16);
}

ColorEffectTables MakeColorEffectTables(const Picture& pic, const ColorEffectSettings& s)
{
    ColorEffectTables t;
    // The factor runs from 0 to 2. At -100 every level collapses to 127.5 plus the brightness
    // lift, for example 128 with no lift.
    const double factor = (100.0 + std::clamp(s.Contrast, -100, 100)) / 100.0;
    const double lift = std::clamp(s.Brightness, -100, 100) * 255.0 / 100.0;
    const int offsets[3] = {s.Red, s.Green, s.Blue};
    for (int v = 0; v < 256; ++v) {
        // With a contrast of 50 the factor is 1.5: level 200 becomes (72.5 * 1.5) + 127.5 =
        // 236.25, which rounds to 236.
        t.Contrast[size_t(v)] = quint8(Clamp255((v - 127.5) * factor + 127.5 + lift));
        for (int c = 0; c < 3; ++c)
            t.Offset[size_t(c)][size_t(v)] = quint8(std::clamp(v + std::clamp(offsets[c], -255, 255), 0, 255));
    }
    // The flag lets ApplyColorEffect skip the HSL round trip when all three HSL values are zero.
    t.Hsl = s.Hue != 0 || s.Saturation != 0 || s.Lightness != 0;
    t.Hue = s.Hue;
    t.Saturation = s.Saturation;
    t.Lightness = s.Lightness;

    const int strength = std::clamp(s.Equalize, 0, 100);
    if (strength > 0 && !pic.IsEmpty()) {
        // Classic equalization: the cumulative histogram, its first used level mapped
        // to 0 and the total to 255; the shift is that share of the way there.
        const auto hist = LumaHistogram(pic);
        // cdfMin stays 0 through the empty levels and becomes the cumulative count at the first
        // used level.
        qint64 cdf = 0, cdfMin = 0;
        const qint64 n = qint64(pic.Width()) * pic.Height();
        for (size_t v = 0; v < 256; ++v) {
            cdf += hist[v];
            if (cdfMin == 0)
                cdfMin = cdf;
            // A picture of a single level gives n == cdfMin; it keeps its levels, which avoids
            // dividing by zero. Example: four pixels at levels 10, 10, 20 and 30. Level 10 maps to
            // 0, level 20 to 1 * 255 / 2 = 127.5, and level 30 to 255. At strength 50 the shift
            // for level 20 is lround(107.5 * 0.5) = 54.
            const double target = n == cdfMin ? double(v) : double(cdf - cdfMin) * 255.0 / double(n - cdfMin);
            t.EqualizeShift[v] = int(std::lround((target - double(v)) * strength / 100.0));
        }
    }
    return t;
}

QRgb AdjustHsl(QRgb pixel, int hue, int saturation, int lightness)
{
    const double r = qRed(pixel) / 255.0, g = qGreen(pixel) / 255.0, b = qBlue(pixel) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // A grey pixel (d == 0) keeps hue and saturation at 0.
    double h = 0, s = 0, l = (mx + mn) / 2;
    const double d = mx - mn;
    if (d > 0) {
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        if (mx == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // Adding 1.0 keeps the argument of fmod non-negative. For example, h = 0.1 with hue -180 gives
    // 0.1 - 0.5 + 1 = 0.6.
    h = std::fmod(h + std::clamp(hue, -180, 180) / 360.0 + 1.0, 1.0);
    s = std::clamp(s * (100.0 + std::clamp(saturation, -100, 100)) / 100.0, 0.0, 1.0);
    const double lv = std::clamp(lightness, -100, 100) / 100.0;
    // For example, l = 0.4 with lightness 50 moves to 0.4 + 0.6 * 0.5 = 0.7.
    l = lv >= 0 ? l + (1 - l) * lv : l * (1 + lv);
    double ro = l, go = l, bo = l;
    // With saturation 0 all three channels equal the lightness.
    if (s > 0) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        ro = HueToChannel(p, q, h + 1.0 / 3);
        go = HueToChannel(p, q, h);
        bo = HueToChannel(p, q, h - 1.0 / 3);
    }
    return qRgba(Clamp255(ro * 255), Clamp255(go * 255), Clamp255(bo * 255), qAlpha(pixel));
}

QRgb ApplyColorEffect(QRgb pixel, const ColorEffectTables& t)
{
    // The shift comes from the incoming pixel's luma, and the same shift moves all three channels.
    const int shift = t.EqualizeShift[size_t(Luma(pixel))];
    int r = std::clamp(qRed(pixel) + shift, 0, 255);
    int g = std::clamp(qGreen(pixel) + shift, 0, 255);
    int b = std::clamp(qBlue(pixel) + shift, 0, 255);
    r = t.Contrast[size_t(r)];
    g = t.Contrast[size_t(g)];
    b = t.Contrast[size_t(b)];
    QRgb v = qRgba(r, g, b, qAlpha(pixel));
    if (t.Hsl)
        v = AdjustHsl(v, t.Hue, t.Saturation, t.Lightness);
    // Alpha is taken from the original pixel, so no step can change it.
    return qRgba(t.Offset[0][size_t(qRed(v))], t.Offset[1][size_t(qGreen(v))], t.Offset[2][size_t(qBlue(v))],
                 qAlpha(pixel));
}

void ApplyColorEffects(Picture& pic, const ColorEffectSettings& settings)
{
    // Neutral settings return before the tables are built, so no histogram is read.
    if (settings.IsNeutral() || pic.IsEmpty())
        return;
    const ColorEffectTables tables = MakeColorEffectTables(pic, settings);
    QImage& img = pic.Image();
    uchar* bits = img.bits(); // detaches once, before the threads start
    const qsizetype stride = img.bytesPerLine();
    const int w = img.width();
    // Bands write disjoint rows, and the tables are only read, so the bands share them without a
    // lock.
    proc::ParallelRows(img.height(), w, [&](int y0, int yEnd) {
        for (int y = y0; y < yEnd; ++y) {
            auto* p = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < w; ++x)
                p[x] = ApplyColorEffect(p[x], tables);
        }
    });
}
