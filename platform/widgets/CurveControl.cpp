/*
 * An editable tone-curve widget, fixed at 400 x 400, mapping curve values 0..255 onto its pixels
 * with y pointing up. It paints an optional histogram of the source picture, a diagonal, a cursor
 * cross, the curve as read from proc::CurveLut and its control points. A press grabs a point
 * within GrabRadius or adds one; dragging keeps it between its neighbours' inputs and dragging it
 * out of the area removes it when the curve allows. Every curve change goes through Changed(),
 * which repaints, calls OnChange and schedules a throttled preview writing ApplyCurveTables from
 * source into previewTarget, then calls the repaint callback.
 */
#include "platform/widgets/CurveControl.h"

#include "platform/imagefiles/CurvePresetFile.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr double PointRadius = 4;
constexpr double GrabRadius = 6;
} // namespace

CurveControl::CurveControl(QWidget* parent) : QWidget(parent)
{
    setFixedSize(400, 400);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Kurve"));
    previewTimer.setSingleShot(true);
    connect(&previewTimer, &QTimer::timeout, this, [this] { FlushPreview(); });
}

void CurveControl::SetChannel(int value)
{
    // The drag is dropped because dragIndex points into the previous channel's points.
    channel = std::clamp(value, 0, CurveSet::Channels - 1);
    dragIndex = -1;
    update();
}

void CurveControl::SetCurves(const CurveSet& value)
{
    curves = value;
    Changed();
}

void CurveControl::ResetAllCurves()
{
    curves.ResetAll();
    Changed();
}

void CurveControl::ResetChannelCurve(int ch)
{
    curves.ResetChannel(ch);
    Changed();
}

void CurveControl::AssignSource(const Picture& picture)
{
    source = picture;
    // Counts every second row and column, a quarter of the pixels; the combined bucket is the
    // plain average, so (255, 0, 0) lands in bucket 85.
    for (auto& h : histogram)
        h.fill(0);
    const QImage& img = source.Image();
    for (int y = 0; y < img.height(); y += 2) { // every second row and column is enough to draw it
        const auto* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); x += 2) {
            const QRgb v = p[x];
            ++histogram[ieccRed][size_t(qRed(v))];
            ++histogram[ieccGreen][size_t(qGreen(v))];
            ++histogram[ieccBlue][size_t(qBlue(v))];
            ++histogram[ieccRGB][size_t((qRed(v) + qGreen(v) + qBlue(v)) / 3)];
        }
    }
    update();
}

void CurveControl::SetPreviewTarget(Picture* target, std::function<void()> repaint)
{
    previewTarget = target;
    previewRepaint = std::move(repaint);
    // Switching targets drops any pending preview so nothing meant for the old target is written.
    previewPending = false;
    previewTimer.stop();
}

void CurveControl::Changed()
{
    update();
    SchedulePreview();
    if (OnChange)
        OnChange();
}

void CurveControl::SchedulePreview()
{
    if (!previewTarget)
        return;
    // While the timer runs, further changes only set the pending flag and collapse into its one
    // apply.
    previewPending = true;
    if (previewTimer.isActive())
        return;
    // A preview 5 ms ago waits FrameMs minus 5 ms; one older than FrameMs, or none yet, fires at 0
    // ms on the next turn of the event loop.
    const qint64 since = sinceLastPreview.isValid() ? sinceLastPreview.elapsed() : FrameMs;
    previewTimer.start(int(std::max<qint64>(0, FrameMs - since)));
}

void CurveControl::FlushPreview()
{
    previewTimer.stop();
    // With nothing pending this does nothing, so direct calls are harmless.
    if (!previewTarget || !previewPending)
        return;
    previewPending = false;
    // Always starts from the untouched source with the tables of all channels.
    ApplyCurveTables(source, *previewTarget, curves.Tables());
    ++previewCount;
    sinceLastPreview.start();
    if (previewRepaint)
        previewRepaint();
}

void CurveControl::SaveCurveToFile(const QString& fileName) const { CurvePresetFile::Save(fileName, curves); }

void CurveControl::LoadCurveFromFile(const QString& fileName)
{
    ResetAllCurves();
    SetCurves(CurvePresetFile::Load(fileName));
}

QPointF CurveControl::ToScreen(QPoint value) const
{
    // With a width of 400, sx is 399/255, so value 0 lands on pixel 0 and 255 on pixel 399; y is
    // flipped so 255 is at the top.
    const double sx = (width() - 1) / 255.0, sy = (height() - 1) / 255.0;
    return {value.x() * sx, (255 - value.y()) * sy};
}

QPoint CurveControl::ToValue(QPointF screen) const
{
    const double sx = (width() - 1) / 255.0, sy = (height() - 1) / 255.0;
    // Rounds and clamps to 0..255, so positions past the area map onto its edge.
    return {std::clamp(int(std::lround(screen.x() / sx)), 0, 255),
            std::clamp(255 - int(std::lround(screen.y() / sy)), 0, 255)};
}

int CurveControl::PointAt(QPointF screen) const
{
    const CurveSet::Points& points = curves.Curve(channel);
    // The first point in list order within GrabRadius wins.
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF d = ToScreen(points[i]) - screen;
        if (d.x() * d.x() + d.y() * d.y() <= GrabRadius * GrabRadius)
            return int(i);
    }
    return -1;
}

void CurveControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double w = width() - 1, h = height() - 1;
    if (ShowHistogram) {
        const auto& hist = histogram[size_t(channel)];
        // Scaled to the highest inner bar: clipped whites or blacks would flatten the rest.
        const int peak = std::max(1, *std::max_element(hist.begin() + 1, hist.end() - 1));
        static const QColor tint[4] = {QColor(200, 200, 200), QColor(240, 190, 190), QColor(185, 225, 185),
                                       QColor(190, 200, 240)};
        p.setPen(Qt::NoPen);
        p.setBrush(tint[channel]);
        for (int v = 0; v < 256; ++v) {
            const double x0 = v * w / 256, x1 = (v + 1) * w / 256;
            // Bars taller than the peak, such as clipped ends, are cut at full height.
            const double bar = std::min(h, h * hist[size_t(v)] / peak);
            p.drawRect(QRectF(x0, h - bar, x1 - x0, bar));
        }
    }
    p.setBrush(Qt::NoBrush);
    if (ShowDiagonal) {
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        p.drawLine(QPointF(0, h), QPointF(w, 0));
    }
    if (ShowCursorSight && rect().contains(mouse)) {
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
        p.drawLine(QPointF(mouse.x(), 0), QPointF(mouse.x(), h));
        p.drawLine(QPointF(0, mouse.y()), QPointF(w, mouse.y()));
    }
    // The curve, from the table the photo gets.
    static const QColor line[4] = {Qt::black, QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 210)};
    p.setRenderHint(QPainter::Antialiasing);
    const proc::Lut lut = proc::CurveLut(curves.Curve(channel));
    QPainterPath path(ToScreen(QPoint(0, lut[0])));
    for (int v = 1; v < 256; ++v)
        path.lineTo(ToScreen(QPoint(v, lut[size_t(v)])));
    p.setPen(QPen(line[channel], 1.5));
    p.drawPath(path);
    p.setPen(QPen(PointColor, 1.5));
    p.setBrush(PointFill.isValid() ? QBrush(PointFill) : QBrush(Qt::NoBrush));
    for (const QPoint& pt : curves.Curve(channel))
        p.drawEllipse(ToScreen(pt), PointRadius, PointRadius);
    if (ShowFrame) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(90, 90, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CurveControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    dragIndex = PointAt(pos);
    if (dragIndex < 0) {
        // A new point becomes the dragged one; a negative answer means it could not be added, so
        // the press only beeps and changes nothing.
        dragIndex = curves.AddPoint(channel, ToValue(pos));
        if (dragIndex < 0) {
            QApplication::beep();
            return;
        }
        Changed();
    }
}

void CurveControl::mouseMoveEvent(QMouseEvent* event)
{
    mouse = event->position().toPoint();
    if (dragIndex >= 0 && (event->buttons() & Qt::LeftButton)) {
        // When RemovePoint refuses, the drag goes on and ToValue pins the point to the edge.
        if (!rect().contains(mouse)) {
            // Dragged out of the area: gone, unless it is an end point, which stays at the edge.
            if (curves.RemovePoint(channel, dragIndex)) {
                dragIndex = -1;
                Changed();
                return;
            }
        }
        const CurveSet::Points& points = curves.Curve(channel);
        QPoint v = ToValue(event->position());
        // The input stays between the neighbours' inputs.
        const int lo = dragIndex > 0 ? points[size_t(dragIndex) - 1].x() + 1 : 0;
        const int hi = size_t(dragIndex) + 1 < points.size() ? points[size_t(dragIndex) + 1].x() - 1 : 255;
        v.setX(std::clamp(v.x(), lo, hi));
        // Changed runs only when the point actually moved and MovePoint accepted it.
        if (v != points[size_t(dragIndex)] && curves.MovePoint(channel, dragIndex, v))
            Changed();
    }
    // Repaints on every move, dragging or not, so the cursor cross follows the mouse.
    update();
}

void CurveControl::mouseReleaseEvent(QMouseEvent*) { dragIndex = -1; }

void CurveControl::leaveEvent(QEvent*)
{
    // (-1, -1) lies outside the area, so the cursor cross is no longer drawn.
    mouse = QPoint(-1, -1);
    update();
}
