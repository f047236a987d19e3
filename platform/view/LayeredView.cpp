/*
 * Holds the view's state without a window: layers with entry 0 always present, the current index,
 * zoom, scroll and client size. Update recomputes the extent from layer 0 and the visible layers,
 * applies the fit options, clamps the scroll and repaints through OnRepaint. LayersAdd and
 * LayersRemove leave that step to the caller. Nested locks defer Update and repaints until the
 * last unlock.
 */
#include "platform/view/LayeredView.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {
constexpr double MinZoom = 0.5;  // per cent
constexpr double MaxZoom = 6400; // per cent

ViewLayer BackgroundLayer()
{
    ViewLayer l;
    // Layer 0 is the photo: not picked up by the mouse, no box.
    l.Selectable = false;
    l.VisibleBox = false;
    return l;
}
} // namespace

LayeredView::LayeredView() : Proc(*this), IO(*this), mouse(*this) { layers.push_back(BackgroundLayer()); }

int LayeredView::LayersAdd(int posX, int posY, int width, int height)
{
    ViewLayer l(LayerBitmap(1, 1, Qt::white));
    // Only a position with both coordinates negative moves to 0; a single negative one stays, so
    // (-1, 20) keeps -1. The layer starts as a 1×1 white bitmap.
    l.PosX = posX < 0 && posY < 0 ? 0 : posX;
    l.PosY = posX < 0 && posY < 0 ? 0 : posY;
    l.SetWidth(width);
    l.SetHeight(height);
    layers.push_back(std::move(l));
    current = LayersCount() - 1;
    return current;
}

void LayeredView::LayersRemove(int index)
{
    if (index < 0 || index >= LayersCount() || LayersCount() == 1)
        return;
    layers.erase(layers.begin() + index);
    // Keeps the same layer current when one before it goes, and steps back when the current layer
    // was the last. Example: with current 2 of three, removing 1 or removing 2 both make it 1.
    if (current > index || current >= LayersCount())
        current = std::max(0, current - 1);
}

void LayeredView::LayersClear(bool clearLayer0)
{
    layers.resize(1);
    if (clearLayer0)
        layers[0] = BackgroundLayer();
    current = 0;
}

void LayeredView::SetLayersCurrent(int index)
{
    if (index >= 0 && index < LayersCount())
        current = index;
}

void LayeredView::Clear()
{
    LayersClear(true);
    zoom = 100;
    viewX = viewY = 0;
    Update();
}

void LayeredView::SetZoom(double percent)
{
    zoom = std::clamp(percent, MinZoom, MaxZoom);
    ClampScroll();
    Repaint();
}

void LayeredView::ZoomAt(double percent, double sx, double sy)
{
    // Fixes the bitmap point under the cursor, finds where it lands at the new zoom with no
    // scroll, then scrolls by the difference. Example, for a picture larger than the client: point
    // 100 under sx 100 at 100 % lands at 200 at 200 %, so viewX becomes 100.
    const QPointF fixed = Scr2Bmp(QPointF(sx, sy));
    zoom = std::clamp(percent, MinZoom, MaxZoom);
    viewX = viewY = 0;
    const QPointF now = Bmp2Scr(fixed);
    viewX = static_cast<int>(std::lround(now.x() - sx));
    viewY = static_cast<int>(std::lround(now.y() - sy));
    ClampScroll();
    Repaint();
}

void LayeredView::SetViewXY(int x, int y)
{
    viewX = x;
    viewY = y;
    ClampScroll();
    Repaint();
}

void LayeredView::SetClientSize(int width, int height)
{
    clientWidth = std::max(0, width);
    clientHeight = std::max(0, height);
    Update();
}

double LayeredView::FitZoom() const
{
    if (extent.isEmpty() || clientWidth <= 0 || clientHeight <= 0)
        return 100;
    // Example: client 800×600 and extent 1600×800 give min(0.5, 0.75) × 100 = 50 %.
    return std::min(clientWidth / extent.width(), clientHeight / extent.height()) * 100.0;
}

void LayeredView::FitOnce()
{
    AutoFit = true;
    Update();
    AutoFit = false;
}

void LayeredView::Update()
{
    if (updateLocks > 0)
        return;
    // The extent is layer 0 with every visible layer: a layer placed off the photo stays reachable.
    QRectF e(0, 0, layers[0].Width(), layers[0].Height());
    for (size_t i = 1; i < layers.size(); ++i)
        if (layers[i].Visible)
            e = e.isEmpty() ? QRectF(layers[i].Rect()) : e.united(QRectF(layers[i].Rect()));
    extent = e;
    const double fit = FitZoom();
    // AutoShrink only lowers the zoom, and only below 100 %; AutoStretch only raises it above 100
    // %. Example: fit 50 at zoom 100 shrinks to 50, while fit 80 at zoom 60 changes nothing.
    if (AutoFit || (AutoShrink && fit < zoom && fit < 100) || (AutoStretch && fit > zoom && fit > 100)) {
        zoom = std::clamp(fit, MinZoom, MaxZoom);
        viewX = viewY = 0;
    }
    ClampScroll();
    Repaint();
}

void LayeredView::UnlockUpdate()
{
    if (updateLocks > 0 && --updateLocks == 0)
        Update();
}

void LayeredView::UnlockPaint()
{
    if (paintLocks > 0 && --paintLocks == 0)
        Update();
}

void LayeredView::Repaint() const
{
    if (paintLocks == 0 && OnRepaint)
        OnRepaint();
}

void LayeredView::ClampScroll()
{
    // Example: an extent 1000 wide at 150 % is 1500 pixels, so in a client 800 wide viewX ranges
    // from 0 to 700.
    const int maxX = std::max(0, static_cast<int>(std::ceil(extent.width() * Scale())) - clientWidth);
    const int maxY = std::max(0, static_cast<int>(std::ceil(extent.height() * Scale())) - clientHeight);
    viewX = std::clamp(viewX, 0, maxX);
    viewY = std::clamp(viewY, 0, maxY);
}

QPointF LayeredView::Origin() const
{
    // A picture smaller than the client area is centred in it.
    const double offX = std::max(0.0, (clientWidth - extent.width() * Scale()) / 2);
    const double offY = std::max(0.0, (clientHeight - extent.height() * Scale()) / 2);
    return {std::floor(offX) - viewX, std::floor(offY) - viewY};
}

// Both directions subtract the extent's top-left, which is negative when a visible layer sits left
// of or above the photo.
QPointF LayeredView::Bmp2Scr(QPointF b) const { return Origin() + (b - extent.topLeft()) * Scale(); }

QPointF LayeredView::Scr2Bmp(QPointF s) const { return (s - Origin()) / Scale() + extent.topLeft(); }

double LayeredView::XBmp2Scr(double x) const { return Bmp2Scr({x, 0}).x(); }
double LayeredView::YBmp2Scr(double y) const { return Bmp2Scr({0, y}).y(); }

int LayeredView::XScr2Bmp(int x, bool currentLayer) const
{
    double b = Scr2Bmp({double(x), 0}).x();
    if (currentLayer) {
        const ViewLayer& l = Layers(current);
        // Moves into the current layer's own pixels, which may be drawn stretched. A layer at PosX
        // 100, shown 200 wide with a 400-wide bitmap, maps bitmap x 150 to (150 - 100) × 2 = 100.
        // The max with 1 avoids dividing by zero.
        b = (b - l.PosX) * (l.Bitmap.Width() / std::max(1.0, double(l.Width())));
    }
    return static_cast<int>(std::floor(b));
}

int LayeredView::YScr2Bmp(int y, bool currentLayer) const
{
    double b = Scr2Bmp({0, double(y)}).y();
    if (currentLayer) {
        const ViewLayer& l = Layers(current);
        b = (b - l.PosY) * (l.Bitmap.Height() / std::max(1.0, double(l.Height())));
    }
    return static_cast<int>(std::floor(b));
}

std::array<QPointF, 4> LayeredView::LayerCorners(int index) const
{
    const ViewLayer& l = Layers(index);
    const QRectF r(Bmp2Scr(QPointF(l.PosX, l.PosY)), QSizeF(l.Width(), l.Height()) * Scale());
    QTransform t;
    if (l.Rotate != 0) {
        // Positive angles turn counter-clockwise on screen.
        t.translate(r.center().x(), r.center().y());
        // Qt's rotate turns clockwise in y-down coordinates, hence the negated angle.
        t.rotate(-l.Rotate);
        t.translate(-r.center().x(), -r.center().y());
    }
    return {t.map(r.topLeft()), t.map(r.topRight()), t.map(r.bottomRight()), t.map(r.bottomLeft())};
}

std::array<QPointF, 8> LayeredView::LayerHandles(int index) const
{
    const auto c = LayerCorners(index);
    return {c[0], (c[0] + c[1]) / 2, c[1], (c[1] + c[2]) / 2, c[2], (c[2] + c[3]) / 2, c[3], (c[3] + c[0]) / 2};
}

void LayeredView::SetMouseInteractLayers(MouseInteractLayersSet set)
{
    layersSet = set;
    if (set)
        generalSet &= ~MouseInteractGeneralSet(miScroll);
}

void LayeredView::SetMouseInteractGeneral(MouseInteractGeneralSet set)
{
    generalSet = set;
    if (set & miScroll)
        layersSet = {};
}

void LayeredView::SetCursor(int id)
{
    cursor = id;
    if (OnCursorChanged)
        OnCursorChanged();
}
