/*
 * Turns mouse presses, moves and releases into scrolling, moving, resizing or turning the view's
 * layers. Down picks the gesture from the interaction flags and what lies under the press, and
 * records the start point, rectangle and angle. Move rebuilds the layer from those start values
 * and the total offset, not step by step, so rounding does not build up. Up returns to Idle and
 * reports the gesture only after a Move. CursorAt reuses the hit tests.
 */
#include "platform/view/ViewMouse.h"

#include "platform/view/LayeredView.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
// Which edges a handle moves; handles run clockwise from the top-left corner.
bool MovesLeft(int h) { return h == 0 || h == 6 || h == 7; }
bool MovesRight(int h) { return h == 2 || h == 3 || h == 4; }
bool MovesTop(int h) { return h == 0 || h == 1 || h == 2; }
bool MovesBottom(int h) { return h == 4 || h == 5 || h == 6; }

// Example: with the centre at (100, 100), the point (150, 100) gives 0 degrees and (100, 50),
// above the centre, gives 90.
double AngleOf(QPointF centre, QPointF p)
{
    // Screen y grows downwards; angles grow counter-clockwise as on paper.
    return std::atan2(centre.y() - p.y(), p.x() - centre.x()) * 180.0 / M_PI;
}
} // namespace

int ViewMouse::HandleAt(QPointF p) const
{
    const int cur = view.LayersCurrent();
    const ViewLayer& l = view.Layers(cur);
    // No handle counts while the layer is hidden or unselectable, or while neither resizing nor
    // turning is allowed, so the press falls through to LayerAt.
    if (!l.Visible || !l.Selectable || !(view.MouseInteractLayers() & (mlResizeLayers | mlRotateLayers)))
        return -1;
    const auto handles = view.LayerHandles(cur);
    for (int i = 0; i < 8; ++i)
        if (QLineF(handles[static_cast<size_t>(i)], p).length() <= Grip)
            return i;
    return -1;
}

int ViewMouse::LayerAt(QPointF p) const
{
    // Scans from the last layer down, the one drawn on top, so overlapping layers yield the
    // topmost.
    for (int i = view.LayersCount() - 1; i >= 0; --i) {
        const ViewLayer& l = view.Layers(i);
        if (!l.Visible || !l.Selectable)
            continue;
        const auto c = view.LayerCorners(i);
        if (QPolygonF({c[0], c[1], c[2], c[3]}).containsPoint(p, Qt::OddEvenFill))
            return i;
    }
    return -1;
}

void ViewMouse::Down(int x, int y, Qt::MouseButton button, bool)
{
    // Only a left press from Idle starts a gesture; a press during a drag is ignored.
    if (button != Qt::LeftButton || state != State::Idle)
        return;
    start = QPointF(x, y);
    changed = false;
    if (view.MouseInteractGeneral() & miScroll) {
        state = State::Scrolling;
        startScroll = QPoint(view.ViewX(), view.ViewY());
        return;
    }
    const auto set = view.MouseInteractLayers();
    handle = HandleAt(start);
    // A handle belongs to the current layer; otherwise the layer under the press becomes current.
    layer = handle >= 0 ? view.LayersCurrent() : LayerAt(start);
    if (layer < 0)
        return;
    view.SetLayersCurrent(layer);
    const ViewLayer& l = view.Layers(layer);
    startRect = l.Rect();
    startAngle = l.Rotate;
    // On a handle, resizing wins when allowed, else turning. When no flag fits, state stays Idle
    // and the press only selects; it is reported here because Up reports nothing without a move.
    if (handle >= 0)
        state = (set & mlResizeLayers) ? State::Resizing : State::Rotating;
    else if (set & mlMoveLayers)
        state = State::Moving;
    else if (set & mlRotateLayers)
        state = State::Rotating;
    if (state == State::Idle && view.OnLayerNotify)
        view.OnLayerNotify(layer, ielSelected);
}

void ViewMouse::Move(int x, int y, bool altHeld)
{
    const QPointF p(x, y);
    const double scale = view.Zoom() / 100.0;
    switch (state) {
    case State::Idle: return;
    case State::Scrolling:
        view.SetViewXY(startScroll.x() - static_cast<int>(p.x() - start.x()),
                       startScroll.y() - static_cast<int>(p.y() - start.y()));
        break;
    case State::Moving: {
        ViewLayer& l = view.Layers(layer);
        // Screen offsets are divided by the zoom: at zoom 200 a drag of 10 screen pixels moves the
        // layer 5 pixels.
        l.PosX = startRect.x() + static_cast<int>(std::lround((p.x() - start.x()) / scale));
        l.PosY = startRect.y() + static_cast<int>(std::lround((p.y() - start.y()) / scale));
        break;
    }
    case State::Resizing: Resize(p, altHeld || view.ForceALTkey); break;
    case State::Rotating: {
        const auto c = view.LayerCorners(layer);
        const QPointF centre = (c[0] + c[2]) / 2;
        double a = startAngle + AngleOf(centre, p) - AngleOf(centre, start);
        // fmod keeps the angle between -360 and 360, with the sign of the sum.
        a = std::fmod(a, 360.0);
        view.Layers(layer).Rotate = a;
        break;
    }
    }
    changed = true;
    view.Repaint();
}

void ViewMouse::Resize(QPointF p, bool keepAspect)
{
    const double scale = view.Zoom() / 100.0;
    const double dx = (p.x() - start.x()) / scale;
    const double dy = (p.y() - start.y()) / scale;
    double left = startRect.x(), top = startRect.y();
    double right = left + startRect.width(), bottom = top + startRect.height();
    // Each moved edge stays at least one pixel from its opposite, so width and height never fall
    // below 1.
    if (MovesLeft(handle))
        left = std::min(left + dx, right - 1);
    if (MovesRight(handle))
        right = std::max(right + dx, left + 1);
    if (MovesTop(handle))
        top = std::min(top + dy, bottom - 1);
    if (MovesBottom(handle))
        bottom = std::max(bottom + dy, top + 1);
    double w = right - left, h = bottom - top;
    if (keepAspect && startRect.width() > 0 && startRect.height() > 0) {
        const double aspect = double(startRect.width()) / startRect.height();
        const bool horizontal = MovesLeft(handle) || MovesRight(handle);
        const bool vertical = MovesTop(handle) || MovesBottom(handle);
        // A corner follows the larger change; an edge handle drags the other side along.
        if (horizontal && (!vertical || w / startRect.width() >= h / startRect.height()))
            h = std::max(1.0, w / aspect);
        else
            w = std::max(1.0, h * aspect);
        // Left and top are recomputed from the fixed right and bottom, so the opposite corner
        // stays put.
        if (MovesLeft(handle))
            left = right - w;
        if (MovesTop(handle))
            top = bottom - h;
    }
    ViewLayer& l = view.Layers(layer);
    l.PosX = static_cast<int>(std::lround(left));
    l.PosY = static_cast<int>(std::lround(top));
    l.SetWidth(static_cast<int>(std::lround(w)));
    l.SetHeight(static_cast<int>(std::lround(h)));
}

void ViewMouse::Up(int, int)
{
    const State ended = state;
    state = State::Idle;
    if (!changed || layer < 0 || !view.OnLayerNotify)
        return;
    if (ended == State::Moving)
        view.OnLayerNotify(layer, ielMoved);
    else if (ended == State::Resizing)
        view.OnLayerNotify(layer, ielResized);
    else if (ended == State::Rotating)
        view.OnLayerNotify(layer, ielRotated);
}

int ViewMouse::CursorAt(int x, int y) const
{
    if (!view.AutoCursors || (view.MouseInteractGeneral() & miScroll))
        return view.Cursor();
    const QPointF p(x, y);
    const auto set = view.MouseInteractLayers();
    const int h = HandleAt(p);
    if (h >= 0 && (set & mlResizeLayers)) {
        static constexpr int shapes[8] = {ViewCursor::crSizeNWSE, ViewCursor::crSizeNS,   ViewCursor::crSizeNESW,
                                          ViewCursor::crSizeWE,   ViewCursor::crSizeNWSE, ViewCursor::crSizeNS,
                                          ViewCursor::crSizeNESW, ViewCursor::crSizeWE};
        return shapes[h];
    }
    // A handle with resizing off, or a layer body, shows the four-way cursor when moving or
    // turning is allowed.
    if ((h >= 0 || LayerAt(p) >= 0) && (set & (mlMoveLayers | mlRotateLayers)))
        return ViewCursor::crSizeAll;
    return view.Cursor();
}
