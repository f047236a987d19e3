#include "engine/MaskRender.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

// Coordinates beyond this are no drawing of a photo template; leaving them out keeps
// the geometry below clear of integer overflow.
constexpr qint32 FarOut = 1 << 28;

// The element's box from its two corners; right and bottom edges are exclusive.
QRect Box(const TMask& m)
{
    for (qint32 v : {m.X1, m.X2, m.Y1, m.Y2})
        if (v > FarOut || v < -FarOut)
            return {};
    const int left = std::min(m.X1, m.X2);
    const int top = std::min(m.Y1, m.Y2);
    return QRect(left, top, int(qAbs(m.Width())), int(qAbs(m.Height())));
}

void DrawElement(QPainter& p, const TMask& m, int maxPen)
{
    const QRect box = Box(m);
    if (box.isEmpty())
        return;
    const QColor color = ColorFromWord(m.BrushColor);
    p.setPen(QPen(color, std::clamp(m.PenWidth, 0, maxPen), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QBrush(color, MaskBrushStyle(m.BrushStyle)));
    // A one-pixel outline of QRect(x, y, w - 1, h - 1) covers exactly the w x h box.
    const QRect outline = box.adjusted(0, 0, -1, -1);
    switch (m.DrawType) {
    case TDrawType::Rec: p.drawRect(outline); break;
    case TDrawType::Elli: p.drawEllipse(outline); break;
    }
}

} // namespace

Qt::BrushStyle MaskBrushStyle(qint32 brushStyle)
{
    switch (brushStyle & 0xFF) {
    case 1: return Qt::NoBrush;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

QImage RenderMask(const QList<TMask>& elements)
{
    if (elements.isEmpty())
        return {};
    const TMask& frame = elements.first();
    if (frame.Width() <= 0 || frame.Height() <= 0 || frame.Width() > std::numeric_limits<int>::max() ||
        frame.Height() > std::numeric_limits<int>::max())
        return {};
    QImage img(int(frame.Width()), int(frame.Height()), QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return {};
    img.fill(Qt::transparent);

    // Wider pens than this cover the whole picture anyway.
    const int maxPen = 2 * std::max(img.width(), img.height()) + 2;
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const TMask& m = elements[i];
            DrawElement(p, m, maxPen);
            if (i == 0)
                p.fillRect(QRect(QPoint(m.X2, m.Y2), QPoint(m.X1 - 1, m.Y1 - 1)),
                           QBrush(ColorFromWord(m.BrushColor), MaskBrushStyle(m.BrushStyle)));
        }
    }

    img.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == 0xFFFFFFFFu)
                line[x] = 0x00FFFFFFu;
    }
    return img;
}
