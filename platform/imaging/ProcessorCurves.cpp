/*
 * Builds a 256-entry lookup table from curve points with a monotone cubic Hermite curve. The
 * points are clamped to 0..255 and sorted by input, and a repeated input keeps its last point.
 * Tangents are then computed and limited, and each input 0..255 is evaluated on its piece and
 * rounded. Inputs left of the first point or right of the last take that point's output, so the
 * curve is flat there.
 */
#include "platform/imaging/Processor.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace proc {

Lut CurveLut(const std::vector<QPoint>& points)
{
    // Ordered by input, a repeated input keeping its last point, all on 0..255.
    std::map<int, int> byInput;
    for (const QPoint& p : points)
        byInput[std::clamp(p.x(), 0, 255)] = std::clamp(p.y(), 0, 255);
    Lut lut{};
    // With no points the table is the identity, e.g. lut[100] = 100.
    if (byInput.empty()) {
        for (int v = 0; v < 256; ++v)
            lut[v] = quint8(v);
        return lut;
    }
    std::vector<double> x, y;
    for (const auto& [in, out] : byInput)
        x.push_back(in), y.push_back(out);
    const size_t n = x.size();

    // Fritsch-Carlson tangents: secant means, zero at local extrema, and limited so
    // each piece stays monotone (no overshoot past its end points).
    std::vector<double> delta(n > 1 ? n - 1 : 0), m(n, 0.0);
    // Map keys are unique and ascending, so each x[k + 1] - x[k] is at least 1 and never divides
    // by zero.
    for (size_t k = 0; k + 1 < n; ++k)
        delta[k] = (y[k + 1] - y[k]) / (x[k + 1] - x[k]);
    if (n > 1) {
        m[0] = delta[0];
        m[n - 1] = delta[n - 2];
        for (size_t k = 1; k + 1 < n; ++k)
            m[k] = delta[k - 1] * delta[k] <= 0 ? 0 : (delta[k - 1] + delta[k]) / 2;
        for (size_t k = 0; k + 1 < n; ++k) {
            if (delta[k] == 0) {
                m[k] = m[k + 1] = 0;
                continue;
            }
            // Keeping a² + b² within 9 keeps the piece monotone. For a = b = 3, r = 18 and t = 3 /
            // √18 ≈ 0.707, so both tangents become about 2.12 times the secant.
            const double a = m[k] / delta[k], b = m[k + 1] / delta[k];
            const double r = a * a + b * b;
            if (r > 9) {
                const double t = 3 / std::sqrt(r);
                m[k] = t * a * delta[k];
                m[k + 1] = t * b * delta[k];
            }
        }
    }
    // Inputs only rise, so the piece index only moves forward across the whole table.
    size_t k = 0;
    for (int v = 0; v < 256; ++v) {
        double out;
        // A single point gives n = 1, and every input lands in one of the two flat branches, so
        // the empty tangent arrays are never read.
        if (v <= x.front())
            out = y.front();
        else if (v >= x.back())
            out = y.back();
        else {
            // Here x.front() < v < x.back(), so the search stops with x[k] < v <= x[k + 1] and k +
            // 1 stays below n.
            while (x[k + 1] < v)
                ++k;
            const double hk = x[k + 1] - x[k], t = (v - x[k]) / hk;
            const double t2 = t * t, t3 = t2 * t;
            // At t = 0.5 the weights are 0.5 on y[k], 0.125·hk on m[k], 0.5 on y[k + 1] and
            // -0.125·hk on m[k + 1].
            out = (2 * t3 - 3 * t2 + 1) * y[k] + (t3 - 2 * t2 + t) * hk * m[k] + (-2 * t3 + 3 * t2) * y[k + 1] +
                  (t3 - t2) * hk * m[k + 1];
        }
        lut[v] = quint8(std::clamp(int(std::lround(out)), 0, 255));
    }
    return lut;
}

} // namespace proc
