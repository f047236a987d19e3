#pragma once

#include <QPointF>
#include <QRect>
#include <Qt>

class LayeredView;

// The photo view's mouse gestures: a press on a resize handle, a layer's body or the
// empty ground starts resizing, moving (or turning) that layer, or nothing; a press
// while scrolling is on scrolls instead. Moves follow the gesture; the release ends
// it and reports it through the view's OnLayerNotify, once.
class ViewMouse
{
public:
    explicit ViewMouse(LayeredView& view) : view(view) { }

    void Down(int x, int y, Qt::MouseButton button, bool altHeld);
    void Move(int x, int y, bool altHeld);
    void Up(int x, int y);
    int CursorAt(int x, int y) const;
    bool IsDragging() const { return state != State::Idle; }

    // Handle radius in screen pixels.
    static constexpr double Grip = 5;

private:
    enum class State { Idle, Scrolling, Moving, Resizing, Rotating };

    // The handle (0..7) of the current layer under (x, y), or -1.
    int HandleAt(QPointF p) const;
    // The topmost visible, selectable layer under (x, y), or -1.
    int LayerAt(QPointF p) const;
    void Resize(QPointF p, bool keepAspect);

    LayeredView& view;
    State state = State::Idle;
    bool changed = false;
    int layer = -1;
    int handle = -1;
    QPointF start; // screen point of the press
    QPoint startScroll;
    QRect startRect; // the layer's rectangle at the press, bitmap pixels
    double startAngle = 0;
};
