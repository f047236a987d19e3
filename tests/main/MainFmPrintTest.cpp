/*
 * Tests the main window's print command end to end. A fake printer offers one queue, the real
 * printer writes a PDF into the temporary home, and scripted dialogs answer the print-profile
 * chooser, the printer set-up and any other modal window in the order the test queued them. Each
 * test runs an action. It then reads the PDF back with the pdfimages and pdfinfo command-line
 * tools to check the printed picture's pixel size and resolution, or checks that no file was
 * written. SetUp calls the base set-up before it touches the printer or shows the sheet.
 */
#include "tests/main/PrintFixture.h"

#include "engine/PrinterSetup.h"
#include "platform/base/Action.h"
#include "platform/base/Error.h"
#include "platform/base/IniFile.h"
#include "platform/printing/Printer.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/PdfQueue.h"
#include "ui/dialogs/ImgSearch.h"
#include "ui/settings/EinstellungenFm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Printing to a PDF file; the print profiles select on a fake printer.
class MainFmPrintTest : public PrintFixture
{
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // The fake printer offers a single queue, selected by that name. Its device block "stored"
        // is what a profile saved later captures, so a test can change the block and still see the
        // saved one selected.
        printer.Queues = {QStringLiteral("Kadrello_PDF")};
        printer.device = QStringLiteral("Kadrello_PDF");
        printer.block = QByteArray("stored");
        // The real printer writes PDF on A4 to the fixture's file, so tests can inspect the output
        // without a print spooler.
        CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
        CurrentPrinter().setOutputFileName(pdf);
        CurrentPrinter().setPageSize(QPageSize(QPageSize::A4));
        // Tests read the 600 back as the image width and the 300 as its resolution in the PDF.
        Picture sheet(600, 300, Qt::darkBlue); // 2 x 1 inches
        sheet.SetDpi(300);
        ShowSheet(sheet);
    }
    // "page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio"
    QStringList ImageOfThePdf()
    {
        // pdfimages -list prints two header lines and then one line per image, so exactly three
        // lines means exactly one picture on the page.
        const QStringList lines = testsupport::RunToolText(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                      .split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 3);
        // simplified() collapses the column padding so single spaces split the fields: index 3 is
        // the width, 4 the height and 12 the x resolution. On any other line count an empty list
        // is returned, so the callers' size checks fail instead of indexing past the end.
        return lines.size() == 3 ? lines[2].simplified().split(u' ') : QStringList();
    }

    FakePrinter printer;
    // Initialised after the base fixture whose home it uses, since base classes are constructed
    // before members.
    QString pdf = home.Root() + QStringLiteral("/druck.pdf");
};

// First round: cancelling the chooser ends the command before the printer set-up, so only one
// modal call is recorded. Second round: choosing no profile (mrNo) brings the set-up, and
// declining it leaves no PDF and shows no message.
TEST_F(MainFmPrintTest, CancellingTheChooserOrTheSetUpPrintsNothing)
{
    AnswerChooser(mrCancel);
    W().acPrintImageExecute(nullptr);
    EXPECT_EQ(dialogs.Kinds(), QStringList{QStringLiteral("ShowModal")});
    EXPECT_EQ(dialogs.Calls[0].Text, QStringLiteral("BeforPrintDlgFm"));

    AnswerChooser(mrNo);
    dialogs.PrinterSetupAnswers = {false};
    W().acPrintImageExecute(nullptr);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(MainFmPrintTest, WithoutProfileTheConfirmedSetUpPrintsTheSheetAtItsSize)
{
    // Only the file name, without its folder, becomes the job title checked below.
    Data->OrgFileName = QStringLiteral("/home/anna/Fotos/Max.Muster.jpg");
    AnswerChooser(mrNo);
    dialogs.PrinterSetupAnswers = {true};
    W().acPrintImageExecute(nullptr);
    EXPECT_EQ(dialogs.Kinds(), (QStringList{QStringLiteral("ShowModal"), QStringLiteral("PrinterSetup")}));
    const QStringList image = ImageOfThePdf();
    // Sixteen fields per pdfimages line: 600 pixels wide at 300 ppi keeps the sheet's own size.
    // Without a profile, the fake printer is never asked to select.
    ASSERT_EQ(image.size(), 16);
    EXPECT_EQ(image[3], QStringLiteral("600"));
    EXPECT_EQ(image[12], QStringLiteral("300"));
    EXPECT_TRUE(printer.Selections.isEmpty());
    // The job's title is the photo's file name.
    EXPECT_TRUE(testsupport::RunToolText(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("(?m)^Title:\\s+Max\\.Muster\\.jpg$"))));
}

TEST_F(MainFmPrintTest, WithProfileItsPrinterIsSelectedBeforePrinting)
{
    // The profile is saved while the block is still "stored". Changing the block afterwards shows
    // that the selection uses the saved block, not the printer's current one.
    Data->SavePrintProfile(QStringLiteral("Passbild"));
    printer.block = QByteArray("changed since");
    AnswerChooser(QStringLiteral("Passbild"));
    W().acPrintImageExecute(nullptr);
    ASSERT_EQ(printer.Selections.size(), 1);
    EXPECT_EQ(printer.Selections[0].DeviceMode, QByteArray("stored"));
    // value() yields an empty string if the list is short, so this fails without indexing out of
    // range.
    EXPECT_EQ(ImageOfThePdf().value(12), QStringLiteral("300"));
}

TEST_F(MainFmPrintTest, ProfileThatFailsToLoadPrintsNothingAndIsShown)
{
    Data->SavePrintProfile(QStringLiteral("Kaputt"));
    // The profile's own file name is looked up in the profile index, and that file is then
    // overwritten with a bare header naming the PDF queue.
    const QString file = IniFile(Data->SaveDir + QStringLiteral("/Printerprofiles42.ini"))
                             .ReadString(QStringLiteral("Kaputt"), QStringLiteral("Profile"), QString());
    QFile damaged(Data->SaveDir + u'/' + file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(TPrinterSetup::EncodeHeader({QStringLiteral("Kadrello_PDF"), {}, {}, 500}));
    damaged.close();

    AnswerChooser(QStringLiteral("Kaputt"));
    // Run through Execute, as the user does, rather than calling the handler directly.
    W().acPrintImage->Execute();
    // The recorded dialog kinds are printed on failure to show what came instead of the error.
    EXPECT_EQ(dialogs.Errors.size(), 1) << dialogs.Kinds().join(u',').toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// With "print after cropping" ticked, an archived picture reopened from the archive
// window is printed at once: the whole sheet tiled from it, at its resolution, under the
// usual cursor.
TEST_F(MainFmPrintTest, ReopeningAnArchivedPicturePrintsItsSheetAtOnce)
{
    const QString archive = home.Root() + QStringLiteral("/Archiv");
    ASSERT_TRUE(QDir().mkpath(archive));
    LayeredView archived;
    // 150 x 200 pixels stored at 300 dpi; the printed sheet must keep that resolution.
    archived.IEBitmap() = LayerBitmap(Picture(150, 200, QColor(10, 120, 200)));
    archived.IO.Params.SetDpi(300);
    Data->SaveImageToArchiv(archived, archive, QStringLiteral("Eins"), QStringLiteral("Eins"));
    W().EinstellungenFm->ImageDestinationDir->setText(archive);
    W().EinstellungenFm->PrintAfterCrop->setChecked(true);
    // With this count the sheet is two copies across and two down: 300 x 400 pixels.
    W().dxBarComboFormat->setCurrentIndex(2); // "2 x 2"
    // Both flags start cleared, so reopening the archived picture must set the sheet state itself.
    W().IsLoad = W().IsCrop = false;

    TfmImgSearch search;
    // Modal answers are used in the order queued. The archive window opened by acSearchArchiv
    // comes first and answers by triggering its own print command.
    dialogs.ModalAnswers.push_back([&search](QDialog&) {
        search.acPrintImg->trigger();
        return search.result();
    });
    // Starts true, so the check below also fails if the chooser is never shown.
    bool busyAtChooser = true;
    dialogs.ModalAnswers.push_back([&busyAtChooser](QDialog& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("BeforPrintDlgFm"));
        // Records whether a busy cursor is still overridden while the chooser waits for the user.
        busyAtChooser = QGuiApplication::overrideCursor() != nullptr;
        return int(mrNo);
    });
    dialogs.PrinterSetupAnswers = {true};
    W().acSearchArchiv->Execute();

    EXPECT_TRUE(W().IsCrop);
    // Both queued answers were consumed, so the archive window and the chooser each came once.
    EXPECT_TRUE(dialogs.ModalAnswers.empty()) << "the print-profile chooser came";
    EXPECT_FALSE(busyAtChooser);
    const QStringList image = ImageOfThePdf();
    ASSERT_EQ(image.size(), 16);
    EXPECT_EQ(image[3], QStringLiteral("300")) << "2 x 150 pixels wide";
    EXPECT_EQ(image[4], QStringLiteral("400"));
    EXPECT_EQ(image[12], QStringLiteral("300")) << "at the archived resolution";
}

TEST_F(MainFmPrintTest, PrinterCommandsOpenTheSetUpAndTheManager)
{
    // The set-up is declined and the manager confirmed. The record shows the set-up first, then
    // the manager as a modal window named PrintProfilDlg.
    dialogs.PrinterSetupAnswers = {false};
    W().acPrinSetup->Execute();
    dialogs.ModalAnswers.push_back([](QDialog&) { return int(mrOk); });
    W().acPrinterProfilDlg->Execute();
    EXPECT_EQ(dialogs.Kinds(), (QStringList{QStringLiteral("PrinterSetup"), QStringLiteral("ShowModal")}));
    EXPECT_EQ(dialogs.Calls[1].Text, QStringLiteral("PrintProfilDlg"));
}

} // namespace
