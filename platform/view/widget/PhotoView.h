#pragma once

#include "platform/view/LayeredView.h"
#include "platform/view/ViewRenderer.h"

#include <QTimer>
#include <QWidget>

#include <functional>

// The photo view's window: paints its LayeredView, zooms with the wheel (fast while
// the zoom changes, smooth once it rests), keeps the model's client size, shows the
// model's cursors and passes mouse input to the model. Key and mouse-down events
// also go to the owner through the On... handlers.
class PhotoView : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoView(QWidget* parent = nullptr);

    LayeredView& View() { return view; }
    const LayeredView& View() const { return view; }

    // Key is the Qt key code; repeats of a held key are passed on, releases only when
    // the key really goes up.
    std::function<void(int key)> OnKeyDown;
    std::function<void(int key)> OnKeyUp;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;

    // Delay after the last zoom step before the smooth pass.
    static constexpr int QualityDelayMs = 250;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ShowCursorAt(QPoint p);

    LayeredView view;
    ViewRenderer::Cache cache;
    QTimer qualityTimer;
    bool quality = true;
    bool paintFailed = false; // reported; quiet until a paint succeeds again
};
