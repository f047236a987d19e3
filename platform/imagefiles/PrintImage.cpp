#include "platform/imagefiles/PrintImage.h"

#include "platform/base/Error.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

void PrintImage(QPagedPaintDevice& device, const Picture& pic)
{
    // A printer may refuse zero margins (its unprintable border); the picture is still
    // centred on the whole sheet below.
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("Der Druck konnte nicht gestartet werden."));
    if (pic.IsEmpty())
        return;
    // Without this hint Qt's PDF output stores the picture as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const int resX = device.logicalDpiX(), resY = device.logicalDpiY();
    const double dpiX = pic.DpiX() > 1 ? pic.DpiX() : resX;
    const double dpiY = pic.DpiY() > 1 ? pic.DpiY() : resY;
    const QSizeF size(pic.Width() / dpiX * resX, pic.Height() / dpiY * resY);
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRectPixels(resX);
    const QPointF origin = layout.paintRectPixels(resX).topLeft(); // painter (0, 0) on the paper
    const QPointF topLeft((paper.width() - size.width()) / 2 - origin.x(),
                          (paper.height() - size.height()) / 2 - origin.y());
    painter.drawImage(QRectF(topLeft, size), pic.Image());
    // The job goes to the print system here; a refused job must not pass for printed.
    if (!painter.end())
        throw Error(QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden."));
}
