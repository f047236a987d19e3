/*
 * Implements the pixel-moving geometry operations on a Picture: cropping, canvas enlargement,
 * tiling and whole quarter turns. Each builds a fresh buffer with NewImage, fills it band by band
 * through ParallelRows and only then hands it to the picture with SetImage, so the old pixels stay
 * readable throughout. Crop and ImageResize share Place, which copies a source at an offset and
 * fills the uncovered area with one colour.
 */
#include "platform/imaging/Processor.h"

#include "platform/imaging/ParallelRows.h"
#include "platform/imaging/ProcessorKernels.h"
#include "platform/base/Error.h"

#include <climits>
#include <cmath>
#include <cstring>

// Geometry that moves whole pixels: cropping, canvas enlargement, tiling and the
// exact quarter turns. Free angles are in ProcessorRotate.cpp.

namespace proc {

namespace {

void CheckSize(int w, int h)
{
    if (w <= 0 || h <= 0)
        throw Error(QStringLiteral("Ungültige Bildgröße %1 x %2.").arg(w).arg(h));
}

// Fills `out` with `fill` and copies `src` to (dx, dy), clipped; rows in parallel.
void Place(QImage& out, const QImage& src, int dx, int dy, QRgb fill)
{
    const int w = out.width();
    // x0..x1 is the span of output columns the source covers; for dx = -10, a 100-pixel-wide
    // source and a 50-pixel-wide output, x0 = 0 and x1 = 50, read from source column 10 onwards.
    const int x0 = std::max(0, dx), x1 = std::min(w, dx + src.width());
    uchar* bits = out.bits(); // detaches once, before the threads start
    const qsizetype stride = out.bytesPerLine();
    ParallelRows(out.height(), w, [&](int y0, int yEnd) {
        for (int y = y0; y < yEnd; ++y) {
            auto* d = reinterpret_cast<QRgb*>(bits + y * stride);
            const int sy = y - dy;
            // Rows above or below the source, or an empty column span, get only the fill.
            if (sy < 0 || sy >= src.height() || x0 >= x1) {
                std::fill(d, d + w, fill);
                continue;
            }
            std::fill(d, d + x0, fill);
            std::memcpy(d + x0, reinterpret_cast<const QRgb*>(src.constScanLine(sy)) + (x0 - dx), size_t(x1 - x0) * 4);
            std::fill(d + x1, d + w, fill);
        }
    });
}

} // namespace

void Crop(Picture& pic, int x, int y, int w, int h, QColor background)
{
    CheckSize(w, h);
    const QImage& src = pic.Image();
    QImage out = NewImage(w, h, pic.HasAlpha());
    // Placing the source at (-x, -y) puts picture pixel (x, y) at the output's origin.
    Place(out, src, -x, -y, background.rgb());
    pic.SetImage(std::move(out));
}

void ImageResize(Picture& pic, int newWidth, int newHeight, HAlign h, VAlign v, QColor background, int fillAlpha)
{
    CheckSize(newWidth, newHeight);
    const QImage& src = pic.Image();
    fillAlpha = std::clamp(fillAlpha, 0, 255);
    const bool alpha = pic.HasAlpha() || fillAlpha < 255;
    // When only the fill is translucent, the source is converted to ARGB32 so it matches the
    // ARGB32 output that Place copies it into byte for byte.
    const QImage in = alpha && !pic.HasAlpha() ? src.convertToFormat(QImage::Format_ARGB32) : src;
    // Floor division, so an odd gap leaves its extra pixel right and below, also when shrinking.
    auto half = [](int gap) { return gap >= 0 ? gap / 2 : -((-gap + 1) / 2); };
    const int gapX = newWidth - in.width(), gapY = newHeight - in.height();
    // half rounds towards minus infinity: a gap of 5 gives 2 and a gap of -5 gives -3.
    const int dx = h == HAlign::Left ? 0 : h == HAlign::Right ? gapX : half(gapX);
    const int dy = v == VAlign::Top ? 0 : v == VAlign::Bottom ? gapY : half(gapY);
    QImage out = NewImage(newWidth, newHeight, alpha);
    Place(out, in, dx, dy, qRgba(background.red(), background.green(), background.blue(), fillAlpha));
    pic.SetImage(std::move(out));
}

void MakeTile(Picture& pic, int columns, int rows)
{
    if (columns <= 0 || rows <= 0)
        throw Error(QStringLiteral("Ungültige Anzahl %1 x %2.").arg(columns).arg(rows));
    const QImage src = pic.Image();
    const int w = src.width(), h = src.height();
    // Keeps each side times 4 bytes within int; a 20000-pixel-wide picture in 30000 columns
    // exceeds INT_MAX / 4 and is refused.
    if (qint64(w) * columns > INT_MAX / 4 || qint64(h) * rows > INT_MAX / 4)
        throw Error(QStringLiteral("Das Bild ist zu groß zum Vervielfältigen."));
    QImage out = NewImage(w * columns, h * rows, pic.HasAlpha());
    const size_t rowBytes = size_t(w) * 4;
    uchar* bits = out.bits(); // detaches once, before the threads start
    const qsizetype stride = out.bytesPerLine();
    ParallelRows(out.height(), out.width(), [&](int y0, int yEnd) {
        for (int y = y0; y < yEnd; ++y) {
            // Output row y repeats source row y % h; with h = 100, row 250 takes source row 50.
            const uchar* s = src.constScanLine(y % h);
            uchar* d = bits + y * stride;
            for (int i = 0; i < columns; ++i)
                std::memcpy(d + i * rowBytes, s, rowBytes);
        }
    });
    pic.SetImage(std::move(out));
}

void RotateQuarter(Picture& pic, int quarters)
{
    // Brings any count into 0..3: -1 becomes 3 and 5 becomes 1.
    quarters = ((quarters % 4) + 4) % 4;
    if (quarters == 0 || pic.IsEmpty())
        return;
    const QImage src = pic.Image();
    const int w = src.width(), h = src.height();
    // One and three quarters swap width and height; a half turn keeps them.
    const bool swap = quarters != 2;
    QImage out = NewImage(swap ? h : w, swap ? w : h, pic.HasAlpha());
    const int ow = out.width();
    const auto* s = reinterpret_cast<const QRgb*>(src.constBits());
    const qsizetype sStride = src.bytesPerLine() / 4;
    // Square blocks keep both the reads and the writes in cache.
    constexpr int B = 64;
    uchar* bits = out.bits(); // detaches once, before the threads start
    const qsizetype stride = out.bytesPerLine();
    ParallelRows(out.height(), ow, [&](int y0, int yEnd) {
        // Within a band, rows and columns are walked in B x B tiles.
        for (int by = y0; by < yEnd; by += B) {
            const int byEnd = std::min(yEnd, by + B);
            for (int bx = 0; bx < ow; bx += B) {
                const int bxEnd = std::min(ow, bx + B);
                for (int y = by; y < byEnd; ++y) {
                    auto* d = reinterpret_cast<QRgb*>(bits + y * stride);
                    if (quarters == 1) { // counter-clockwise: out(x, y) = in(w - 1 - y, x)
                        const QRgb* col = s + (w - 1 - y);
                        for (int x = bx; x < bxEnd; ++x)
                            d[x] = col[x * sStride];
                    } else if (quarters == 3) { // clockwise: out(x, y) = in(y, h - 1 - x)
                        const QRgb* col = s + y;
                        for (int x = bx; x < bxEnd; ++x)
                            d[x] = col[(h - 1 - x) * sStride];
                    } else { // half turn: out(x, y) = in(w - 1 - x, h - 1 - y)
                        const QRgb* row = s + (h - 1 - y) * sStride + (w - 1);
                        for (int x = bx; x < bxEnd; ++x)
                            d[x] = row[-x];
                    }
                }
            }
        }
    });
    pic.SetImage(std::move(out));
}

void Rotate(Picture& pic, double angle, bool antialias, Filter filter, QColor background)
{
    if (!std::isfinite(angle))
        throw Error(QStringLiteral("Ungültiger Drehwinkel."));
    const double turns = angle / 90.0;
    // A whole number of quarter turns takes the exact path; std::fmod keeps the sign, so -270
    // degrees gives -3, which RotateQuarter turns into 1, and 3600 gives 0.
    if (turns == std::floor(turns)) {
        RotateQuarter(pic, int(std::fmod(turns, 4.0)));
        return;
    }
    RotateFree(pic, angle, antialias, filter, background);
}

} // namespace proc
