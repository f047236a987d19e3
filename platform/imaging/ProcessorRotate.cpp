#include "platform/imaging/ParallelRows.h"
#include "platform/imaging/ProcessorKernels.h"

#include <array>
#include <cmath>
#include <cstring>

// Free rotation by inverse mapping: every target pixel centre is turned back into the
// source and sampled there. Positions in fixed point (1/65536 pixel).

namespace proc {
namespace {

constexpr int PosBits = 16;
constexpr int PhaseBits = 8; // 256 filter phases per pixel
using CubicTable = std::array<std::array<float, 4>, 1 << PhaseBits>;

// Catmull-Rom, sharp enough that a turn and its inverse keep fine detail.
CubicTable MakeCubicTable()
{
    CubicTable t{};
    for (int p = 0; p < (1 << PhaseBits); ++p) {
        const double f = (p + 0.5) / (1 << PhaseBits);
        const double w[4] = {CatmullRom(1 + f), CatmullRom(f), CatmullRom(1 - f), CatmullRom(2 - f)};
        for (int i = 0; i < 4; ++i)
            t[p][i] = float(w[i]);
    }
    return t;
}

const CubicTable& Cubic()
{
    static const CubicTable table = MakeCubicTable();
    return table;
}

struct Source
{
    const uchar* bits;
    qsizetype stride;
    int w, h;
    QRgb background;

    const uchar* At(int x, int y) const { return bits + y * stride + x * 4; }
    // A pixel, or the background outside the picture, which blends the edges into it.
    QRgb Safe(int x, int y) const
    {
        return unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h) ? *reinterpret_cast<const QRgb*>(At(x, y))
                                                                      : background;
    }
};

// Four channels at once (GCC vector extensions; plain code where the target has no
// SIMD). Floats, because 32-bit integer lanes have no fast multiply in baseline SSE2.
using V4f = float __attribute__((vector_size(16)));
using V4i = int __attribute__((vector_size(16)));
using V4u8 = uchar __attribute__((vector_size(4)));

// Adds w * pixel to acc. Vectors travel by reference only: passing them by value has
// no fixed ABI on targets without SIMD registers.
inline void Madd(V4f& acc, float w, const uchar* p)
{
    V4u8 v;
    std::memcpy(&v, p, 4);
    acc += w * __builtin_convertvector(__builtin_convertvector(v, V4i), V4f);
}
inline void Madd(V4f& acc, float w, QRgb v) { Madd(acc, w, reinterpret_cast<const uchar*>(&v)); }

inline QRgb Bicubic(const Source& s, const CubicTable& cubic, qint64 fx, qint64 fy, bool inside)
{
    const int ix = int(fx >> PosBits), iy = int(fy >> PosBits);
    const auto& wx = cubic[(fx >> (PosBits - PhaseBits)) & ((1 << PhaseBits) - 1)];
    const auto& wy = cubic[(fy >> (PosBits - PhaseBits)) & ((1 << PhaseBits) - 1)];
    V4f acc = {0.5f, 0.5f, 0.5f, 0.5f}; // rounds on the truncation below
    for (int j = 0; j < 4; ++j) {
        V4f row = {0, 0, 0, 0};
        if (inside) {
            const uchar* p = s.At(ix - 1, iy - 1 + j);
            for (int i = 0; i < 4; ++i)
                Madd(row, wx[i], p + 4 * i);
        } else {
            for (int i = 0; i < 4; ++i)
                Madd(row, wx[i], s.Safe(ix - 1 + i, iy - 1 + j));
        }
        acc += wy[j] * row;
    }
    acc = acc < 0.0f ? 0.0f : acc;
    acc = acc > 255.0f ? 255.0f : acc;
    const V4u8 b = __builtin_convertvector(__builtin_convertvector(acc, V4i), V4u8);
    QRgb out;
    std::memcpy(&out, &b, 4);
    return out;
}

inline QRgb Bilinear(const Source& s, qint64 fx, qint64 fy, bool inside)
{
    const int ix = int(fx >> PosBits), iy = int(fy >> PosBits);
    const int ax = int((fx >> (PosBits - 8)) & 255), ay = int((fy >> (PosBits - 8)) & 255);
    QRgb q[4];
    if (inside) {
        q[0] = *reinterpret_cast<const QRgb*>(s.At(ix, iy));
        q[1] = *reinterpret_cast<const QRgb*>(s.At(ix + 1, iy));
        q[2] = *reinterpret_cast<const QRgb*>(s.At(ix, iy + 1));
        q[3] = *reinterpret_cast<const QRgb*>(s.At(ix + 1, iy + 1));
    } else {
        q[0] = s.Safe(ix, iy), q[1] = s.Safe(ix + 1, iy), q[2] = s.Safe(ix, iy + 1), q[3] = s.Safe(ix + 1, iy + 1);
    }
    const int w[4] = {(256 - ax) * (256 - ay), ax * (256 - ay), (256 - ax) * ay, ax * ay};
    QRgb out;
    auto* o = reinterpret_cast<uchar*>(&out);
    for (int c = 0; c < 4; ++c) {
        int v = 1 << 15;
        for (int k = 0; k < 4; ++k)
            v += w[k] * reinterpret_cast<const uchar*>(&q[k])[c];
        o[c] = uchar(v >> 16);
    }
    return out;
}

// The smallest size of the given parity that holds `extent`, so the centres of
// source and target pixels keep whole-pixel offsets.
int GrownSize(double extent, int parityOf)
{
    int n = int(std::ceil(extent - 1e-6));
    if ((n - parityOf) % 2 != 0)
        ++n;
    return std::max(n, 1);
}

} // namespace

void RotateFree(Picture& pic, double angle, bool antialias, Filter filter, QColor background)
{
    if (pic.IsEmpty())
        return;
    const QImage src = pic.Image();
    const int w = src.width(), h = src.height();
    const double rad = angle * M_PI / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const int ow = GrownSize(w * std::abs(c) + h * std::abs(s), w);
    const int oh = GrownSize(w * std::abs(s) + h * std::abs(c), h);
    QImage out = NewImage(ow, oh, pic.HasAlpha());

    const QRgb bg = qRgba(background.red(), background.green(), background.blue(), 255);
    const Source source{src.constBits(), src.bytesPerLine(), w, h, bg};
    const bool cubic = antialias && filter == Filter::Bicubic;
    const CubicTable& cubicTable = Cubic();
    const bool linear = antialias && filter == Filter::Fast;
    // Taps reach this far left/up and right/down of the sample's integer position.
    const int before = cubic ? 1 : 0, after = cubic ? 2 : linear ? 1 : 0;
    constexpr double one = 1 << PosBits;
    // Nearest sampling rounds by starting half a pixel further on.
    const double nearest = antialias ? 0.0 : 0.5;

    uchar* bits = out.bits(); // detaches once, before the threads start
    const qsizetype stride = out.bytesPerLine();
    ParallelRows(oh, ow, [&](int y0, int yEnd) {
        for (int y = y0; y < yEnd; ++y) {
            auto* d = reinterpret_cast<QRgb*>(bits + y * stride);
            const double dy = y + 0.5 - oh / 2.0;
            const double dx0 = 0.5 - ow / 2.0;
            // Source position of this row's first pixel; each step right adds (c, s).
            const double sx0 = dx0 * c - dy * s + w / 2.0 - 0.5 + nearest;
            const double sy0 = dx0 * s + dy * c + h / 2.0 - 0.5 + nearest;
            qint64 fx = std::llround(sx0 * one), fy = std::llround(sy0 * one);
            const qint64 stepX = std::llround(c * one), stepY = std::llround(s * one);
            for (int x = 0; x < ow; ++x, fx += stepX, fy += stepY) {
                const int ix = int(fx >> PosBits), iy = int(fy >> PosBits);
                if (ix < -after - 1 || iy < -after - 1 || ix > w + before || iy > h + before) {
                    d[x] = bg;
                    continue;
                }
                const bool inside = ix >= before && iy >= before && ix < w - after && iy < h - after;
                if (cubic)
                    d[x] = Bicubic(source, cubicTable, fx, fy, inside);
                else if (linear)
                    d[x] = Bilinear(source, fx, fy, inside);
                else
                    d[x] = source.Safe(ix, iy);
            }
        }
    });
    pic.SetImage(std::move(out));
}

} // namespace proc
