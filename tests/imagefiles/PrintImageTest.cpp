#include "tests/imagefiles/ImageFilesTestSupport.h"

#include "platform/imagefiles/PrintImage.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::RunToolText;

TEST(PrintImage, PdfHoldsThePictureLosslessAtItsPhysicalSizeCentred)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    Picture pic(600, 300, Qt::red); // 2 x 1 inches at 300 dpi
    for (int x = 0; x < 600; ++x)
        pic.Image().setPixel(x, x % 300, qRgb(0, 0, 255)); // detail a JPEG would smear
    pic.SetDpi(300);
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        PrintImage(writer, pic);
    }

    // "page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio"
    const QStringList lines = RunToolText("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    const QStringList f = lines[2].simplified().split(' ');
    EXPECT_EQ(f[3], "600");
    EXPECT_EQ(f[4], "300");
    EXPECT_EQ(f[8], "image"); // Flate, not "jpeg"
    EXPECT_EQ(f[12], "300");
    EXPECT_EQ(f[13], "300");

    // Rendered at 50 dpi the picture is 100 x 50 pixels in the middle of the A4 page.
    RunToolText("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, dir.filePath("page")});
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGreen(page.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    EXPECT_NEAR(box.width(), 100, 1);
    EXPECT_NEAR(box.height(), 50, 1);
    EXPECT_NEAR(box.center().x(), page.width() / 2.0, 1.5);
    EXPECT_NEAR(box.center().y(), page.height() / 2.0, 1.5);
}

TEST(PrintImage, ResolutionOfOneOrLessCountsAsTheDevices)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    Picture pic(120, 60, Qt::blue);
    pic.SetDpi(1);
    {
        QPdfWriter writer(pdf);
        writer.setResolution(120);
        PrintImage(writer, pic);
    }
    const QStringList lines = RunToolText("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].simplified().split(' ')[12], "120");
}
