/*
 * Builds a one-page PDF in memory from the picture's physical size in millimetres: A4 portrait
 * when it fits, A4 landscape when only that fits, otherwise a page of exactly the picture's size;
 * PrintImage then draws it centred on a QPdfWriter writing into a byte buffer.
 */
#include "platform/imagefiles/PdfPage.h"

#include "platform/imagefiles/PrintImage.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

namespace {
constexpr int DeviceDpi = 1200;
}

QByteArray PdfPage::Encode(const QImage& image, int dpiX, int dpiY, const QString& title)
{
    // For example, 2480 pixels at 300 dpi give 8.27 inches, about 209.97 mm, which fits A4's 210
    // mm width.
    const QSizeF inches(double(image.width()) / dpiX, double(image.height()) / dpiY);
    const QSizeF pictureMm = inches * 25.4;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    QPageSize page(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    auto fits = [&](QSizeF paper) {
        return pictureMm.width() <= paper.width() && pictureMm.height() <= paper.height();
    };
    if (!fits(a4)) {
        if (fits(a4.transposed()))
            orientation = QPageLayout::Landscape;
        else
            page = QPageSize(pictureMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Kadrello"));
        pdf.setResolution(DeviceDpi);
        pdf.setPageLayout(QPageLayout(page, orientation, QMarginsF(0, 0, 0, 0)));
        // The page holds the picture as a print of it would: its physical size, centred.
        PrintImage(pdf, Picture(image, dpiX, dpiY));
    }
    return bytes;
}
