/*
 * Hosts a LayeredView model in a Qt widget: Qt input events go to the model, the model calls back
 * through OnRepaint and OnCursorChanged, and painting is handed to ViewRenderer with a cache kept
 * across paints. Each wheel step clears the quality flag, and a single-shot timer sets it again
 * once the wheel rests, so quick zooming draws the fast way and one later paint draws the smooth
 * way. The owner's handlers are run through RunGuarded.
 */
#include "platform/view/widget/PhotoView.h"

#include "platform/base/ErrorBox.h"
#include "platform/view/widget/CursorShapes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {
// Zoom factor per wheel notch: two notches multiply the zoom by 1.5625, one notch back by 0.8.
constexpr double WheelStep = 1.25;
}

PhotoView::PhotoView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a pressed button arrive too, so the cursor follows what lies under the
    // pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    qualityTimer.setSingleShot(true);
    qualityTimer.setInterval(QualityDelayMs);
    // Every wheel step restarts the timer, so the smooth pass comes QualityDelayMs after the last
    // step.
    connect(&qualityTimer, &QTimer::timeout, this, [this] {
        quality = true;
        update();
    });
    view.OnRepaint = [this] { update(); };
    // The model works in widget coordinates, so the global pointer position is mapped first.
    view.OnCursorChanged = [this] { ShowCursorAt(mapFromGlobal(QCursor::pos())); };
    setCursor(CursorShape(view.Cursor()));
}

void PhotoView::paintEvent(QPaintEvent*)
{
    if (view.IsPaintLocked())
        return;
    QPainter p(this);
    try {
        ViewRenderer::Paint(p, view, quality, &cache);
        paintFailed = false;
    } catch (...) {
        // The failed paint may have left a transform or opacity set; both are reset so the fill
        // covers the whole widget.
        p.resetTransform();
        p.setOpacity(1);
        p.fillRect(rect(), view.Background);
        // Reported once, after the paint event: a box shown inside it would be painted
        // over, and every repaint would open another one.
        if (!paintFailed) {
            paintFailed = true;
            QTimer::singleShot(
                0, this, [error = std::current_exception()] { RunGuarded([&] { std::rethrow_exception(error); }); });
        }
    }
}

void PhotoView::resizeEvent(QResizeEvent*) { view.SetClientSize(width(), height()); }

void PhotoView::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    view.MouseDown(p.x(), p.y(), e->button(), e->modifiers() & Qt::AltModifier);
    if (OnMouseDown)
        RunGuarded([&] { OnMouseDown(e->button(), p.x(), p.y()); });
    ShowCursorAt(p);
}

void PhotoView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    view.MouseMove(p.x(), p.y(), e->modifiers() & Qt::AltModifier);
    // While dragging, the cursor stays as it is.
    if (!view.IsDragging())
        ShowCursorAt(p);
}

void PhotoView::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        view.MouseUp(p.x(), p.y());
    ShowCursorAt(p);
}

void PhotoView::wheelEvent(QWheelEvent* e)
{
    // One notch is 120 units; smaller deltas truncate to 0 and are ignored.
    const int steps = e->angleDelta().y() / 120;
    if (steps == 0)
        return;
    view.AutoFit = false;
    quality = false;
    qualityTimer.start();
    view.ZoomAt(view.Zoom() * std::pow(WheelStep, steps), e->position().x(), e->position().y());
}

void PhotoView::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyDown)
        RunGuarded([&] { OnKeyDown(e->key()); });
    // The base class ignores the event, so the key can still reach the parent.
    QWidget::keyPressEvent(e);
}

void PhotoView::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat() && OnKeyUp)
        RunGuarded([&] { OnKeyUp(e->key()); });
    QWidget::keyReleaseEvent(e);
}

void PhotoView::ShowCursorAt(QPoint p) { setCursor(CursorShape(view.CursorAt(p.x(), p.y()))); }
