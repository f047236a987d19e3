// A sheet made from a 35 x 45 mm template printed through a real CUPS queue: the PDF
// that the queue writes must hold one photo at 35 x 45 mm, centred on A4, lossless.
#include "tests/main/PrintFixture.h"

#include "engine/PictureCount.h"
#include "platform/imaging/Processor.h"
#include "platform/printing/Printer.h"
#include "platform/printing/SystemPrinter.h"
#include "tests/support/PdfQueue.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace {

constexpr int CutWidth = 827; // the template's rectangle on the photo
constexpr int CutHeight = 1063;
constexpr int Gap = 25;

// A photo cut to the template, given the resolution that makes it 35 mm wide, the gap
// and the tiling of picture count `countIndex`: the steps the sheet goes through.
Picture MakeSheet(int countIndex)
{
    Picture photo(1000, 1300);
    QPainter painter(&photo.Image());
    for (int y = 0; y < 1300; ++y)
        painter.fillRect(0, y, 1000, 1, QColor(40 + y % 200, 90, 200 - y % 150));
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(QRect(80, 100, CutWidth, CutHeight).adjusted(2, 2, -2, -2));
    painter.end();
    proc::Crop(photo, 80, 100, CutWidth, CutHeight, Qt::white);
    photo.SetDpi(qRound(CutWidth / (35 / 25.4)));
    const PictureCountLayout layout = *PictureCount(countIndex);
    if (layout.GapAdded)
        proc::ImageResize(photo, CutWidth + Gap, CutHeight + Gap, proc::HAlign::Center, proc::VAlign::Center,
                          Qt::white);
    proc::MakeTile(photo, layout.Columns, layout.Rows);
    return photo;
}

struct Count
{
    int index;
    const char* name;
};

class TrueSizePrint : public PrintFixture, public ::testing::WithParamInterface<Count>
{
protected:
    void SetUp() override
    {
        if (const QString why = PdfQueue::Missing(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        PrintFixture::SetUp();
        previous = SetPrinterObject(&printer);
        installed = true;
        // The profile: the queue with A4 portrait.
        printer.SetPrinter(PdfQueue::Name(), {});
        CurrentPrinter().setPageSize(QPageSize(QPageSize::A4));
        CurrentPrinter().setPageOrientation(QPageLayout::Portrait);
        Data->SavePrintProfile(QStringLiteral("A4 hoch"));
        sheet = MakeSheet(GetParam().index);
        ShowSheet(sheet);
    }
    void TearDown() override
    {
        if (installed)
            SetPrinterObject(previous);
        PrintFixture::TearDown();
    }

    // Prints the sheet of a photo named `title`.jpg and checks the PDF that the queue
    // wrote: the job carries the photo's file name as its title, which also names the file.
    void PrintAndCheck(const QString& title)
    {
        const QString photo = title + QStringLiteral(".jpg");
        Data->OrgFileName = QStringLiteral("/home/anna/Fotos/") + photo;
        W().acPrintImageExecute(nullptr);
        const QString pdf = PdfQueue::WaitForPdf(photo);
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_TRUE(PdfQueue::FinishedJobTitles().contains(photo)) << "a job titled " << photo.toStdString();
        CheckPdf(pdf);
    }

    void CheckPdf(const QString& pdf)
    {
        // One A4 page (the PDF writer rounds its size to whole points).
        const QString info = testsupport::RunToolText(QStringLiteral("pdfinfo"), {pdf});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        EXPECT_EQ(pages.captured(1), QStringLiteral("1")) << info.toStdString();
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_NEAR(size.captured(1).toDouble(), 595.28, 0.5);
        EXPECT_NEAR(size.captured(2).toDouble(), 841.89, 0.5);

        // "page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio"
        const QStringList lines = testsupport::RunToolText(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                      .split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
        const QStringList f = lines[2].simplified().split(u' ');
        ASSERT_EQ(f.value(3).toInt(), sheet.Width());
        ASSERT_EQ(f.value(4).toInt(), sheet.Height());
        EXPECT_EQ(f.value(8), QStringLiteral("image")) << "embedded without JPEG";
        const double ppiX = f.value(12).toDouble(), ppiY = f.value(13).toDouble();
        const Count count = GetParam();
        // One photo at the resolution the sheet was placed with.
        const double photoW = CutWidth / ppiX * 25.4;
        const double photoH = CutHeight / ppiY * 25.4;
        EXPECT_NEAR(photoW, 35.0, 0.05) << count.name;
        EXPECT_NEAR(photoH, 45.0, 0.05) << count.name;

        // The pixels as they went in.
        const QString prefix = pdf + QStringLiteral("-img");
        testsupport::RunToolText(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
        const QImage placed(prefix + QStringLiteral("-000.png"));
        QFile::remove(prefix + QStringLiteral("-000.png"));
        ASSERT_EQ(placed.size(), sheet.Image().size());
        EXPECT_EQ(placed.convertToFormat(QImage::Format_RGB32), sheet.Image().convertToFormat(QImage::Format_RGB32))
            << "lossless";

        // Centred: the drawn area's middle is the page's middle, rendered at 100 dpi.
        const QString page = pdf + QStringLiteral("-page");
        testsupport::RunToolText(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                  QStringLiteral("-singlefile"), pdf, page});
        const QImage rendered(page + QStringLiteral(".png"));
        QFile::remove(page + QStringLiteral(".png"));
        ASSERT_FALSE(rendered.isNull());
        QRect box;
        for (int y = 0; y < rendered.height(); ++y) {
            const auto* row =
                reinterpret_cast<const QRgb*>(rendered.convertToFormat(QImage::Format_RGB32).constScanLine(y));
            for (int x = 0; x < rendered.width(); ++x)
                if (qGray(row[x]) < 240)
                    box |= QRect(x, y, 1, 1);
        }
        // And the drawn area is as wide and high as the photos with the gaps between them.
        const PictureCountLayout layout = *PictureCount(count.index);
        const int gap = layout.GapAdded ? Gap : 0;
        EXPECT_NEAR(box.width(), (sheet.Width() - gap) / ppiX * 100, 1.5) << count.name;
        EXPECT_NEAR(box.height(), (sheet.Height() - gap) / ppiY * 100, 1.5) << count.name;
        EXPECT_NEAR(box.center().x() + 0.5, rendered.width() / 2.0, 1.0) << count.name;
        EXPECT_NEAR(box.center().y() + 0.5, rendered.height() / 2.0, 1.0) << count.name;
    }

    QString Title(const char* how) const
    {
        return QStringLiteral("kadrello_%1_%2_%3").arg(GetParam().name, how).arg(QCoreApplication::applicationPid());
    }

    SystemPrinter printer;
    PrinterObject* previous = nullptr;
    bool installed = false;
    Picture sheet;
};

TEST_P(TrueSizePrint, WithTheStoredA4Profile)
{
    // Another paper and orientation chosen since; the profile brings back A4 portrait.
    CurrentPrinter().setPageSize(QPageSize(QPageSize::A5));
    CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
    AnswerChooser(QStringLiteral("A4 hoch"));
    PrintAndCheck(Title("profil"));
}

TEST_P(TrueSizePrint, WithoutAProfile)
{
    AnswerChooser(mrNo);
    dialogs.PrinterSetupAnswers = {true}; // the queue with A4 portrait confirmed
    PrintAndCheck(Title("ohne"));
}

INSTANTIATE_TEST_SUITE_P(Sheets, TrueSizePrint, ::testing::Values(Count{0, "2x4"}, Count{6, "1x1"}, Count{7, "3x3"}),
                         [](const auto& p) { return "Count" + std::to_string(p.param.index); });

} // namespace
