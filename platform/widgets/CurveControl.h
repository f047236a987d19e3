#pragma once

#include "platform/imaging/CurveSet.h"
#include "platform/imaging/Picture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

// The colour-curve control: 400 x 400, the frame, the histogram of the shown channel
// behind its curve, the diagonal, cross lines following the mouse and the curve's
// points. A click adds a point, a drag moves it, dragging it out of the area removes
// it (never the first or the last); an edit the curves refuse beeps. The curve is
// drawn from the same tables the photo gets (proc::CurveLut).
//
// With a preview target, every change writes the source picture through the curves
// into the target: tables once per change, rows in bands on every core, and changes
// that come faster than a frame folded into one.
class CurveControl : public QWidget
{
    Q_OBJECT
public:
    explicit CurveControl(QWidget* parent = nullptr);

    // Display options.
    bool ShowFrame = true;
    bool ShowHistogram = true;
    bool ShowDiagonal = true;
    bool ShowCursorSight = true;
    QColor PointColor = Qt::red;
    // An invalid colour draws hollow points.
    QColor PointFill;

    int Channel() const { return channel; }
    void SetChannel(int value);

    const CurveSet& Curves() const { return curves; }
    void SetCurves(const CurveSet& value);
    void ResetAllCurves();
    void ResetChannelCurve(int channel);

    // Keeps a copy of `picture` as the source of the histogram and the preview.
    void AssignSource(const Picture& picture);
    const Picture& Source() const { return source; }
    // The picture the preview writes into and what repaints it; nullptr ends the preview.
    void SetPreviewTarget(Picture* target, std::function<void()> repaint = {});
    // Writes a pending change into the target now.
    void FlushPreview();
    // How many times the preview was written (for the benchmark and the tests).
    int PreviewCount() const { return previewCount; }

    // The preset file of the curves; errors raise Error. Loading resets first, so a
    // refused file leaves every curve at identity.
    void SaveCurveToFile(const QString& fileName) const;
    void LoadCurveFromFile(const QString& fileName);

    // Called after every change of the curves.
    std::function<void()> OnChange;

    // Area coordinates of a curve value and back.
    QPointF ToScreen(QPoint value) const;
    QPoint ToValue(QPointF screen) const;

    // The shortest time between two preview writes while changes keep coming.
    static constexpr int FrameMs = 16;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Changed();
    void SchedulePreview();
    int PointAt(QPointF screen) const;

    CurveSet curves;
    int channel = ieccRGB;
    Picture source;
    std::array<std::array<int, 256>, 4> histogram{};
    Picture* previewTarget = nullptr;
    std::function<void()> previewRepaint;
    QTimer previewTimer;
    QElapsedTimer sinceLastPreview;
    bool previewPending = false;
    int previewCount = 0;
    int dragIndex = -1;
    QPoint mouse{-1, -1};
};
