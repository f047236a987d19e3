/*
 * Draws shapes on the picture's image: rectangles, ellipses, fills and wide lines go through an
 * unantialiased QPainter, while one-pixel lines are written pixel by pixel. Draw sorts the two
 * corners into a box and serves Rectangle, Ellipse and FillRect. The brush is rebuilt from the
 * current colour and style on every call, and hatch tiles take their pattern from HatchAt.
 */
#include "platform/imaging/Canvas.h"

#include <QPainter>

namespace {

QBrush MakeBrush(QColor color, Canvas::BrushStyle style)
{
    if (style == Canvas::BrushStyle::Solid)
        return QBrush(color);
    if (style == Canvas::BrushStyle::Clear)
        return Qt::NoBrush;
    // Hatches are an 8 x 8 texture with transparent gaps, so the picture shows through.
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (Canvas::HatchAt(style, x, y))
                tile.setPixelColor(x, y, color);
    return QBrush(tile);
}

} // namespace

bool Canvas::HatchAt(BrushStyle style, int x, int y)
{
    const int mx = x & 7, my = y & 7;
    // Masking with 7 keeps mx and my in 0..7 even for negative coordinates, so the pattern repeats
    // cleanly across the origin. For example, (3, 4) gives mx + my = 7, which puts it on a "/"
    // line.
    const bool h = my == 0, v = mx == 0, f = ((mx - my) & 7) == 0, b = ((mx + my) & 7) == 7;
    switch (style) {
    case BrushStyle::Horizontal: return h;
    case BrushStyle::Vertical: return v;
    case BrushStyle::FDiagonal: return f;
    case BrushStyle::BDiagonal: return b;
    case BrushStyle::Cross: return h || v;
    case BrushStyle::DiagCross: return f || b;
    case BrushStyle::Solid: return true;
    case BrushStyle::Clear: return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

void Canvas::Draw(Shape shape, int x1, int y1, int x2, int y2, bool outline)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    // A box with zero width or height draws nothing, for example when x1 == x2.
    if (r <= l || b <= t || pic.IsEmpty())
        return;
    QPainter p(&pic.Image());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(MakeBrush(brushColor, brushStyle));
    if (!outline) {
        p.setPen(Qt::NoPen);
        // fillRect covers exactly columns l..r-1 and rows t..b-1.
        p.fillRect(QRect(l, t, r - l, b - t), p.brush());
        return;
    }
    // A pen width below 1 is raised to 1.
    p.setPen(QPen(penColor, std::max(1, penWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Qt's unantialiased outline of QRect(l, t, w, h) runs through pixels l and l + w.
    const QRect box(l, t, r - l - 1, b - t - 1);
    if (shape == Shape::Rect)
        p.drawRect(box);
    else
        p.drawEllipse(box);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) { Draw(Shape::Rect, x1, y1, x2, y2, true); }
void Canvas::Ellipse(int x1, int y1, int x2, int y2) { Draw(Shape::Ellipse, x1, y1, x2, y2, true); }
void Canvas::FillRect(int x1, int y1, int x2, int y2) { Draw(Shape::Rect, x1, y1, x2, y2, false); }

void Canvas::Line(int x1, int y1, int x2, int y2)
{
    if (pic.IsEmpty() || (x1 == x2 && y1 == y2))
        return;
    // Wide lines use flat caps, so they do not reach past their end points.
    if (penWidth > 1) {
        QPainter p(&pic.Image());
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(penColor, penWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(x1, y1, x2, y2);
        return;
    }
    // Bresenham, the end point left out as line drawing on a canvas does.
    QImage& img = pic.Image();
    const QRgb colour = penColor.rgb();
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    // The loop stops on reaching (x2, y2) without plotting it. Pixels off the image are skipped
    // but still stepped through, so a clipped line keeps the same path.
    for (int x = x1, y = y1; x != x2 || y != y2;) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = colour;
        // e2 decides whether to step in x, in y, or in both (a diagonal step).
        const int e2 = 2 * err;
        if (e2 >= dy)
            err += dy, x += sx;
        if (e2 <= dx)
            err += dx, y += sy;
    }
}
