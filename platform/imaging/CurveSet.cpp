/*
 * Keeps one control-point curve per channel, with each point on the 0..255 scale and x strictly
 * increasing. SetCurve replaces a whole curve only when it passes IsValidCurve; the point editors
 * check each change and refuse it rather than break the order. Tables turns the curves into three
 * per-channel lookup tables, which ApplyCurveTables then maps over a picture into a target.
 */
#include "platform/imaging/CurveSet.h"

#include "platform/imaging/ParallelRows.h"

namespace {
// The identity curve is a straight line from (0, 0) to (255, 255).
const CurveSet::Points Identity{QPoint(0, 0), QPoint(255, 255)};

bool OnScale(QPoint p) { return p.x() >= 0 && p.x() <= 255 && p.y() >= 0 && p.y() <= 255; }
} // namespace

CurveSet::CurveSet() { ResetAll(); }

bool CurveSet::IsValidCurve(const Points& points)
{
    if (points.size() < size_t(MinPoints) || points.size() > size_t(MaxPoints))
        return false;
    for (size_t i = 0; i < points.size(); ++i) {
        // A point sharing its x with the previous one is rejected along with a point out of order.
        if (!OnScale(points[i]) || (i > 0 && points[i].x() <= points[i - 1].x()))
            return false;
    }
    return true;
}

bool CurveSet::SetCurve(int channel, Points points)
{
    // A refused curve leaves the current one unchanged.
    if (channel < 0 || channel >= Channels || !IsValidCurve(points))
        return false;
    curves[size_t(channel)] = std::move(points);
    return true;
}

void CurveSet::ResetChannel(int channel)
{
    if (channel >= 0 && channel < Channels)
        curves[size_t(channel)] = Identity;
}

void CurveSet::ResetAll() { curves.fill(Identity); }

bool CurveSet::IsIdentity() const
{
    for (const Points& c : curves)
        if (c != Identity)
            return false;
    return true;
}

int CurveSet::AddPoint(int channel, QPoint p)
{
    if (channel < 0 || channel >= Channels || !OnScale(p))
        return -1;
    Points& c = curves[size_t(channel)];
    if (c.size() >= size_t(MaxPoints))
        return -1;
    size_t at = 0;
    // Finds the first point whose x is not smaller than the new one's. Adding (128, 100) to the
    // identity curve stops at 1 and returns 1.
    while (at < c.size() && c[at].x() < p.x())
        ++at;
    // A point with an x already on the curve is refused, and the curve stays unchanged.
    if (at < c.size() && c[at].x() == p.x())
        return -1;
    c.insert(c.begin() + qsizetype(at), p);
    return int(at);
}

bool CurveSet::MovePoint(int channel, int index, QPoint p)
{
    if (channel < 0 || channel >= Channels || !OnScale(p))
        return false;
    Points& c = curves[size_t(channel)];
    if (index < 0 || size_t(index) >= c.size())
        return false;
    // A point may not reach or pass a neighbour's x, so the order holds. The first and last points
    // are bounded on one side only.
    if ((index > 0 && p.x() <= c[size_t(index) - 1].x()) ||
        (size_t(index) + 1 < c.size() && p.x() >= c[size_t(index) + 1].x()))
        return false;
    c[size_t(index)] = p;
    return true;
}

bool CurveSet::RemovePoint(int channel, int index)
{
    if (channel < 0 || channel >= Channels)
        return false;
    Points& c = curves[size_t(channel)];
    // The first and last points are never removed, so at least two points remain.
    if (index <= 0 || size_t(index) + 1 >= c.size())
        return false;
    c.erase(c.begin() + index);
    return true;
}

std::array<proc::Lut, 3> CurveSet::Tables() const
{
    // Each channel's own curve is applied first, then the ieccRGB curve is applied to its result.
    const proc::Lut all = proc::CurveLut(curves[ieccRGB]);
    std::array<proc::Lut, 3> t{};
    for (int c = 0; c < 3; ++c) {
        const proc::Lut own = proc::CurveLut(curves[size_t(c) + 1]);
        for (int v = 0; v < 256; ++v)
            t[size_t(c)][size_t(v)] = all[own[size_t(v)]];
    }
    return t;
}

void ApplyCurveTables(const Picture& source, Picture& target, const std::array<proc::Lut, 3>& tables)
{
    const QImage& in = source.Image();
    // An empty source leaves the target untouched.
    if (source.IsEmpty())
        return;
    QImage& out = target.Image();
    // The target is reallocated only when its size or format differs. Its new contents do not
    // matter, since every pixel is written below.
    if (out.size() != in.size() || out.format() != in.format())
        target.SetImage(QImage(in.size(), in.format()));
    // Pointers taken once, before the threads start: no detach inside a band.
    const uchar* src = in.constBits();
    uchar* dst = target.Image().bits();
    const qsizetype srcStride = in.bytesPerLine();
    const qsizetype dstStride = target.Image().bytesPerLine();
    const int w = in.width();
    const proc::Lut &r = tables[0], &g = tables[1], &b = tables[2];
    proc::ParallelRows(in.height(), w, [&](int y0, int yEnd) {
        for (int y = y0; y < yEnd; ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(src + y * srcStride);
            auto* d = reinterpret_cast<QRgb*>(dst + y * dstStride);
            for (int x = 0; x < w; ++x) {
                const QRgb v = s[x];
                // Alpha is copied from the source, and red, green and blue each go through their
                // own table.
                d[x] = (v & 0xff000000u) | (uint(r[(v >> 16) & 0xff]) << 16) | (uint(g[(v >> 8) & 0xff]) << 8) |
                       b[v & 0xff];
            }
        }
    });
}
