#pragma once

#include "platform/view/ViewIO.h"
#include "platform/view/ViewLayer.h"
#include "platform/view/ViewMouse.h"
#include "platform/view/ViewProcessor.h"
#include "platform/view/ViewTypes.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <array>
#include <functional>
#include <vector>

// The photo view without a window: layers, the current layer, zoom and scroll, the
// undo list (through Proc), file parameters (through IO), cursors and the mouse
// interaction. The widget paints it and feeds it input; tests drive it directly.
// Screen coordinates are the widget's client coordinates; bitmap coordinates are
// pixels of layer 0.
class LayeredView
{
public:
    LayeredView();
    LayeredView(const LayeredView&) = delete;
    LayeredView& operator=(const LayeredView&) = delete;

    ViewProcessor Proc;
    ViewIO IO;

    // --- layers
    int LayersCount() const { return static_cast<int>(layers.size()); }
    ViewLayer& Layers(int index) { return layers.at(static_cast<size_t>(index)); }
    const ViewLayer& Layers(int index) const { return layers.at(static_cast<size_t>(index)); }
    // Adds an image layer and makes it current; returns its index. Position -1, -1
    // puts it at the photo's top-left; size 0, 0 lets it follow its picture.
    int LayersAdd(int posX = -1, int posY = -1, int width = 0, int height = 0);
    // Removes layer `index`; nothing when it does not exist. Layer 0 stays while it is the only one.
    void LayersRemove(int index);
    // Removes every layer but layer 0; with clearLayer0 also empties layer 0.
    void LayersClear(bool clearLayer0);
    int LayersCurrent() const { return current; }
    // Choosing a layer that does not exist changes nothing.
    void SetLayersCurrent(int index);
    // Empties the view: layer 0 alone and empty, zoom 100 %.
    void Clear();

    // The current layer's picture; Bitmap() is the same pixels as a drawable bitmap.
    LayerBitmap& IEBitmap() { return Layers(current).Bitmap; }
    const LayerBitmap& IEBitmap() const { return Layers(current).Bitmap; }
    LayerBitmap& Bitmap() { return IEBitmap(); }

    // --- look
    QColor Background = Qt::white;
    BackgroundStyles BackgroundStyle = iebsSoftShadow;
    bool LayersDrawBox = false;
    bool PixelGrid = false;

    // --- zoom and scroll
    bool AutoFit = false;
    bool AutoStretch = false;
    bool AutoShrink = false;
    double Zoom() const { return zoom; }
    void SetZoom(double percent);
    // Zooms keeping the bitmap point under (sx, sy) in place.
    void ZoomAt(double percent, double sx, double sy);
    int ViewX() const { return viewX; }
    int ViewY() const { return viewY; }
    void SetViewXY(int x, int y);
    void SetClientSize(int width, int height);
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }
    // The zoom at which the layers fill the client area.
    double FitZoom() const;

    // Recomputes the layers' extent, applies the fit options and repaints.
    void Update();
    // Fits the layers to the client area with one Update; later resizes keep the zoom.
    void FitOnce();
    void LockUpdate() { ++updateLocks; }
    void UnlockUpdate();
    void LockPaint() { ++paintLocks; }
    void UnlockPaint();
    bool IsPaintLocked() const { return paintLocks > 0; }
    // Asks the widget to repaint, unless painting is locked.
    void Repaint() const;
    std::function<void()> OnRepaint;

    // --- coordinates
    int XScr2Bmp(int x, bool currentLayer = false) const;
    int YScr2Bmp(int y, bool currentLayer = false) const;
    double XBmp2Scr(double x) const;
    double YBmp2Scr(double y) const;
    QPointF Scr2Bmp(QPointF screen) const;
    QPointF Bmp2Scr(QPointF bitmap) const;
    // A layer's corners on screen, turned with it: top-left, top-right, bottom-right, bottom-left.
    std::array<QPointF, 4> LayerCorners(int index) const;
    // The eight resize handles on screen: corners and edge middles, clockwise from top-left.
    std::array<QPointF, 8> LayerHandles(int index) const;
    QRectF Extent() const { return extent; }

    // --- cursors and mouse
    int Cursor() const { return cursor; }
    void SetCursor(int id);
    std::function<void()> OnCursorChanged;
    bool AutoCursors = true;
    bool ForceALTkey = false;
    MouseInteractLayersSet MouseInteractLayers() const { return layersSet; }
    MouseInteractGeneralSet MouseInteractGeneral() const { return generalSet; }
    // Setting one set takes the conflicting items out of the other: layer
    // interaction and scrolling by drag never hold at once.
    void SetMouseInteractLayers(MouseInteractLayersSet set);
    void SetMouseInteractGeneral(MouseInteractGeneralSet set);
    std::function<void(int layer, LayerEvent event)> OnLayerNotify;

    // Input, in screen coordinates; see ViewMouse.
    void MouseDown(int x, int y, Qt::MouseButton button, bool altHeld = false) { mouse.Down(x, y, button, altHeld); }
    void MouseMove(int x, int y, bool altHeld = false) { mouse.Move(x, y, altHeld); }
    void MouseUp(int x, int y) { mouse.Up(x, y); }
    // The cursor to show at (x, y): the view's own or, with AutoCursors, a move or resize cursor.
    int CursorAt(int x, int y) const { return mouse.CursorAt(x, y); }
    bool IsDragging() const { return mouse.IsDragging(); }

private:
    double Scale() const { return zoom / 100.0; }
    QPointF Origin() const;
    void ClampScroll();

    std::vector<ViewLayer> layers;
    int current = 0;
    int cursor = ViewCursor::CrossHair;
    double zoom = 100;
    int viewX = 0, viewY = 0;
    int clientWidth = 0, clientHeight = 0;
    QRectF extent;
    int updateLocks = 0;
    int paintLocks = 0;
    MouseInteractLayersSet layersSet;
    MouseInteractGeneralSet generalSet;
    ViewMouse mouse;
};
