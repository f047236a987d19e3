/*
 * Builds the view's cursors from their ids: the three custom shapes are drawn into 32 x 32
 * transparent pixmaps on first use and kept in function statics, the others map to Qt's standard
 * cursors, and any unknown id gives the arrow.
 */
#include "platform/view/widget/CursorShapes.h"

#include "platform/view/ViewTypes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
constexpr int Size = 32;

QPixmap Canvas()
{
    QPixmap pm(Size, Size);
    pm.fill(Qt::transparent);
    return pm;
}

// Thin cross-hair with a small square at its centre; black lines edged in white so
// they show on dark and light photos alike.
QCursor CrossHair()
{
    QPixmap pm = Canvas();
    QPainter p(&pm);
    const int c = Size / 2;
    // The wide white pass first, then the thin black one on top, so each black line sits in a
    // white edge; lines stop 4 pixels short of the centre to leave room for the square.
    for (const QColor& colour : {QColor(Qt::white), QColor(Qt::black)}) {
        const int w = colour == Qt::white ? 3 : 1;
        p.setPen(QPen(colour, w, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c, 2, c, c - 4);
        p.drawLine(c, c + 4, c, Size - 2);
        p.drawLine(2, c, c - 4, c);
        p.drawLine(c + 4, c, Size - 2, c);
        p.setBrush(Qt::NoBrush);
        p.drawRect(c - 2, c - 2, 4, 4);
    }
    p.end();
    // The hot spot is the centre of the cross.
    return QCursor(pm, c, c);
}

QCursor OpenHand()
{
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 14, 15, 13), 5, 5); // palm
    for (int i = 0; i < 4; ++i) {                     // fingers
        QPainterPath finger;
        finger.addRoundedRect(QRectF(8 + i * 4, 5 + (i == 0 || i == 3 ? 3 : 0), 3.5, 13), 1.7, 1.7);
        // Uniting fingers, palm and thumb into one path lets the outline be drawn once, without
        // seams inside the hand.
        hand = hand.united(finger);
    }
    QTransform thumb;
    thumb.translate(7, 17);
    thumb.rotate(-40);
    QPainterPath t;
    t.addRoundedRect(QRectF(-2, -8, 3.5, 10), 1.7, 1.7);
    hand = hand.united(thumb.map(t));
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.end();
    return QCursor(pm, 15, 15);
}

// A dropper pointing to the lower left; the hot spot is its tip.
QCursor Pipette()
{
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the tip and the axes turn so the shaft runs up and to the right; the
    // polygon's (0, 0) is the tip, matching the hot spot.
    p.translate(1, Size - 2);
    p.rotate(-45);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(6, -2), QPointF(22, -2), QPointF(22, 2), QPointF(6, 2)}));
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(22, -4.5, 9, 9), 2.5, 2.5);
    p.end();
    return QCursor(pm, 1, Size - 2);
}
} // namespace

QCursor CursorShape(int id)
{
    switch (id) {
    case ViewCursor::CrossHair: {
        static const QCursor c = CrossHair();
        return c;
    }
    case ViewCursor::OpenHand: {
        static const QCursor c = OpenHand();
        return c;
    }
    case ViewCursor::Pipette: {
        static const QCursor c = Pipette();
        return c;
    }
    case ViewCursor::crHourGlass: return Qt::WaitCursor;
    case ViewCursor::crSizeNESW: return Qt::SizeBDiagCursor;
    case ViewCursor::crSizeNS: return Qt::SizeVerCursor;
    case ViewCursor::crSizeNWSE: return Qt::SizeFDiagCursor;
    case ViewCursor::crSizeWE: return Qt::SizeHorCursor;
    case ViewCursor::crSizeAll: return Qt::SizeAllCursor;
    // Ids without a shape, crDefault and crArrow among them, fall back to the arrow.
    default: return Qt::ArrowCursor;
    }
}
