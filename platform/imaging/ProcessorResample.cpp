#include "platform/imaging/ParallelRows.h"
#include "platform/imaging/ProcessorKernels.h"
#include "platform/base/Error.h"

#include <cmath>
#include <vector>

// Separable resampling: a horizontal pass into 16-bit intermediates, then a vertical
// pass. Each target pixel has its own taps, so reductions by any factor filter over
// every source pixel they cover.

namespace proc {
namespace {

constexpr int WeightBits = 14;
constexpr int MidShift = 8; // intermediates keep 6 bits below the 8-bit value
// How much wider than the scale factor a reducing kernel is. The cubic's response
// falls off slowly past the new Nyquist limit; a little extra width takes detail
// just beyond it down to a few percent, so it cannot fold back as moire.
constexpr double Widening = 1.15;

struct Taps
{
    int first = 0;
    std::vector<int> weights; // sum exactly 1 << WeightBits
};

double Kernel(Filter f, double x)
{
    x = std::abs(x);
    if (f == Filter::Fast)
        return x < 1 ? 1 - x : 0;
    return CatmullRom(x);
}

// The taps of every target position along one axis. When reducing, the kernel is
// stretched by the factor, which makes it a low-pass at the new sampling rate.
std::vector<Taps> MakeTaps(int in, int out, Filter f)
{
    const double scale = double(out) / in;
    const double stretch = scale < 1 ? Widening / scale : 1;
    const double support = (f == Filter::Fast ? 1.0 : 2.0) * stretch;
    std::vector<Taps> taps(out);
    std::vector<double> w;
    for (int o = 0; o < out; ++o) {
        const double centre = (o + 0.5) / scale - 0.5;
        const int lo = int(std::floor(centre - support)) + 1, hi = int(std::floor(centre + support));
        w.clear();
        double sum = 0;
        for (int i = lo; i <= hi; ++i)
            sum += w.emplace_back(Kernel(f, (i - centre) / stretch));
        Taps& t = taps[o];
        // Taps past the edge repeat the edge pixel: fold their weight onto it.
        t.first = std::clamp(lo, 0, in - 1);
        const int last = std::clamp(hi, 0, in - 1);
        t.weights.assign(last - t.first + 1, 0);
        std::vector<double> folded(t.weights.size(), 0.0);
        for (int i = lo; i <= hi; ++i)
            folded[std::clamp(i, 0, in - 1) - t.first] += w[i - lo] / sum;
        int total = 0;
        int peak = 0;
        for (size_t k = 0; k < folded.size(); ++k) {
            total += t.weights[k] = int(std::lround(folded[k] * (1 << WeightBits)));
            if (t.weights[k] > t.weights[peak])
                peak = int(k);
        }
        t.weights[peak] += (1 << WeightBits) - total;
    }
    return taps;
}

} // namespace

void Resample(Picture& pic, int width, int height, Filter filter, bool keepAspect)
{
    if (width <= 0 || height <= 0)
        throw Error(QStringLiteral("Ungültige Bildgröße %1 x %2.").arg(width).arg(height));
    if (pic.IsEmpty())
        return;
    const QImage src = pic.Image();
    const int w = src.width(), h = src.height();
    if (keepAspect) {
        const double scale = std::min(double(width) / w, double(height) / h);
        width = std::max(1, int(std::lround(w * scale)));
        height = std::max(1, int(std::lround(h * scale)));
    }
    if (width == w && height == h)
        return;

    const std::vector<Taps> tx = MakeTaps(w, width, filter), ty = MakeTaps(h, height, filter);
    std::vector<qint16> mid(size_t(width) * h * 4);
    ParallelRows(h, w, [&](int y0, int yEnd) {
        for (int y = y0; y < yEnd; ++y) {
            const uchar* s = src.constScanLine(y);
            qint16* m = mid.data() + size_t(y) * width * 4;
            for (int x = 0; x < width; ++x, m += 4) {
                const Taps& t = tx[x];
                const uchar* p = s + t.first * 4;
                int acc[4] = {0, 0, 0, 0};
                const int n = int(t.weights.size());
                for (int k = 0; k < n; ++k, p += 4) {
                    const int wk = t.weights[k];
                    for (int c = 0; c < 4; ++c)
                        acc[c] += wk * p[c];
                }
                for (int c = 0; c < 4; ++c)
                    m[c] = qint16((acc[c] + (1 << (MidShift - 1))) >> MidShift);
            }
        }
    });

    QImage out = NewImage(width, height, pic.HasAlpha());
    constexpr int shift = 2 * WeightBits - MidShift;
    uchar* bits = out.bits(); // detaches once, before the threads start
    const qsizetype stride = out.bytesPerLine();
    ParallelRows(height, qint64(width) * 8, [&](int y0, int yEnd) {
        std::vector<int> acc(size_t(width) * 4);
        for (int y = y0; y < yEnd; ++y) {
            const Taps& t = ty[y];
            std::fill(acc.begin(), acc.end(), 1 << (shift - 1));
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const int wk = t.weights[k];
                const qint16* m = mid.data() + size_t(t.first + k) * width * 4;
                for (int i = 0; i < width * 4; ++i)
                    acc[i] += wk * m[i];
            }
            uchar* d = bits + y * stride;
            for (int i = 0; i < width * 4; ++i)
                d[i] = uchar(Clamp255(acc[i] >> shift));
        }
    });
    pic.SetImage(std::move(out));
}

} // namespace proc
