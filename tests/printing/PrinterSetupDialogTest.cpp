/*
 * Tests the printer set-up dialog with an empty queue list and with a real PDF print queue. The
 * dialog is built on a QPrinter and a queue list, its combo boxes and labels are read directly,
 * and accept() or reject() decides whether the choices reach the printer. The queue fixture skips
 * when PdfQueue::Missing() gives a reason; otherwise it resets the shared current printer to that
 * queue's defaults. The last test opens the dialog through the WidgetDialogs seam and closes it
 * from a zero-delay timer.
 */
#include "platform/printing/PrinterSetupDialog.h"

#include "platform/printing/Printer.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/widgets/WidgetDialogs.h"
#include "tests/support/PdfQueue.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Collects the text of every row of a combo box in row order, so a test can compare or search the
// whole list; an empty box gives an empty list.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// With no queues the OK button is disabled, but accept() is called directly to bypass the button;
// the unchanged printer name shows that even then nothing is written back.
TEST(PrinterSetupDialog, WithoutQueuesNothingCanBeConfirmed)
{
    QPrinter printer;
    const QString before = printer.printerName();
    PrinterSetupDialog dialog(printer, {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckereinrichtung"));
    EXPECT_FALSE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(dialog.buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    dialog.accept();
    EXPECT_EQ(printer.printerName(), before);
}

class PrinterSetupDialogQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A non-empty string from Missing() is the reason the PDF queue cannot be used; the test
        // is skipped rather than failed.
        if (const QString why = PdfQueue::Missing(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // An empty settings block restores the queue's defaults (A4, portrait, no job options), so
        // paper or orientation left by an earlier test cannot leak in; the later check for A4
        // after a cancel relies on this.
        SystemPrinter().SetPrinter(PdfQueue::Name(), {});
    }
    // The dialog is built on this same object, so whatever accept() writes is read back through
    // P().
    QPrinter& P() { return CurrentPrinter(); }
};

TEST_F(PrinterSetupDialogQueue, ShowsTheQueuesWithTheirStateAndTheCurrentOneChosen)
{
    PrinterSetupDialog dialog(P(), PrintQueues());
    // The row is looked up by its item data, the bare queue name, because the visible text carries
    // a state suffix and findText would not match it.
    const int row = dialog.cbPrinter->findData(PdfQueue::Name());
    ASSERT_GE(row, 0);
    EXPECT_EQ(dialog.cbPrinter->currentIndex(), row);
    // Other tests may be printing through the same queue at this moment.
    const QString shown = dialog.cbPrinter->itemText(row);
    EXPECT_TRUE(shown == PdfQueue::Name() + QStringLiteral(" (Bereit)") ||
                shown == PdfQueue::Name() + QStringLiteral(" (Druckt)"))
        << shown.toStdString();
    // The labels show the queue's make-and-model and device URI, the same values
    // SystemPrinter::Driver() and Port() report.
    EXPECT_EQ(dialog.lblModel->text(), QStringLiteral("Generic CUPS-PDF Printer (w/ options)"));
    EXPECT_EQ(dialog.lblPort->text(), QStringLiteral("cups-pdf:/kadrello"));
    EXPECT_TRUE(Items(dialog.cbPaper).contains(QStringLiteral("A4")));
    EXPECT_EQ(dialog.cbPaper->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(Items(dialog.cbOrientation), (QStringList{QStringLiteral("Hochformat"), QStringLiteral("Querformat")}));
    // Every combo box must carry an accessible name; the object name in the failure message tells
    // which one lacks it.
    for (const QComboBox* box : dialog.findChildren<QComboBox*>())
        EXPECT_FALSE(box->accessibleName().isEmpty()) << box->objectName().toStdString();
}

TEST_F(PrinterSetupDialogQueue, ConfirmingMakesTheChoiceTheCurrentPrinters)
{
    {
        PrinterSetupDialog dialog(P(), PrintQueues());
        dialog.cbPaper->setCurrentIndex(dialog.cbPaper->findText(QStringLiteral("A5")));
        dialog.cbOrientation->setCurrentIndex(1);
        // The rejected dialog lives in its own scope and is destroyed before the check, so A4 on
        // the printer shows that reject() wrote nothing.
        dialog.reject();
    }
    EXPECT_EQ(P().pageLayout().pageSize().id(), QPageSize::A4) << "cancelled";

    PrinterSetupDialog dialog(P(), PrintQueues());
    // Stops the test if A5 is not offered, since findText would return -1 and setCurrentIndex(-1)
    // would only clear the paper choice.
    ASSERT_GE(dialog.cbPaper->findText(QStringLiteral("A5")), 0);
    dialog.cbPaper->setCurrentIndex(dialog.cbPaper->findText(QStringLiteral("A5")));
    dialog.cbOrientation->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(P().printerName(), PdfQueue::Name());
    EXPECT_EQ(P().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(P().pageLayout().orientation(), QPageLayout::Landscape);
    // The test chose no colour mode, yet after accept() the printer's job options hold a colour
    // entry.
    EXPECT_TRUE(JobOptions(P()).contains(QStringLiteral("print-color-mode=color")));
}

TEST_F(PrinterSetupDialogQueue, TheSeamOpensThisDialogAndNotAPrintDialog)
{
    WidgetDialogs dialogs;
    QString shown;
    // The dialog is modal, so PrinterSetup() blocks in its own event loop; this zero-delay timer
    // fires inside that loop, records the title if the active modal widget is a
    // PrinterSetupDialog, and clicks Cancel so the call returns.
    QTimer::singleShot(0, [&shown] {
        if (auto* d = qobject_cast<PrinterSetupDialog*>(QApplication::activeModalWidget())) {
            shown = d->windowTitle();
            d->buttons->button(QDialogButtonBox::Cancel)->click();
        }
    });
    // A cancelled set-up returns false; if some other dialog type were active, the cast fails,
    // nothing is recorded and the title check fails.
    EXPECT_FALSE(dialogs.PrinterSetup());
    EXPECT_EQ(shown, QStringLiteral("Druckereinrichtung"));
}

} // namespace
