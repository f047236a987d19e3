/*
 * Tests the print-profile chooser TBeforPrintDlgFm through ShowEx, with its real modal loop. The
 * scripted dialogs hand the window to a lambda that runs exec() and plays the user from a
 * zero-delay timer. The fixture saves three profiles, and through Settings each test picks whether
 * printing follows cropping and which profile index is the default. The results checked are mrYes
 * for printing with the selected profile, mrNo for printing without one and mrCancel for closing.
 */
#include "ui/dialogs/BeforPrintDlgFm.h"

#include "engine/Data.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class BeforPrintDlgFmTest : public ::testing::Test
{
protected:
    // The Settings callbacks read the fixture fields on each call, so a test can change
    // printAfterCrop and profileIndex between two ShowEx calls.
    BeforPrintDlgFmTest()
    {
        printer.Queues = {QStringLiteral("Kadrello_PDF")};
        printer.device = QStringLiteral("Kadrello_PDF");
        for (const char* name : {"Eins", "Zwei", "Drei"})
            data.SavePrintProfile(QString::fromLatin1(name));
        fm.Settings.PrintAfterCrop = [this] { return printAfterCrop; };
        fm.Settings.PrintProfileIndex = [this] { return profileIndex; };
    }

    // ShowEx with the chooser's real modal loop; `whileOpen` runs once it is shown and
    // plays the user (it may do nothing and let the timer answer).
    int ShowEx(std::function<void(TBeforPrintDlgFm&)> whileOpen = {})
    {
        // The zero-delay timer fires only once exec has started its event loop, so whileOpen acts
        // on a shown chooser. A Rejected result from exec, as Escape gives, becomes mrCancel;
        // every other result passes through.
        dialogs.ModalAnswers.push_back([whileOpen](QDialog& window) {
            auto& chooser = static_cast<TBeforPrintDlgFm&>(window);
            if (whileOpen)
                QTimer::singleShot(0, &chooser, [&chooser, whileOpen] { whileOpen(chooser); });
            const int result = chooser.exec();
            return result == QDialog::Rejected ? int(mrCancel) : result;
        });
        return fm.ShowEx();
    }

    // Members are constructed in this order, so the temporary home, the scripted dialogs and the
    // fake printer exist before TData and the chooser are built.
    TempHome home;
    ScriptedDialogs dialogs;
    FakePrinter printer;
    TData data;
    TBeforPrintDlgFm fm{nullptr};
    bool printAfterCrop = false;
    // -1 means no default profile. The tests also use 3, one past the three saved profiles, as
    // another case without a usable default.
    int profileIndex = -1;
};

TEST_F(BeforPrintDlgFmTest, Form)
{
    // No button may take focus with Tab, and the 500 ms timer must not run before ShowEx.
    EXPECT_EQ(BeforPrintDlgFm, &fm);
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("Print Profiles"));
    EXPECT_EQ(fm.size(), QSize(321, 225));
    EXPECT_FALSE(fm.lbProfiles->accessibleName().isEmpty());
    for (QPushButton* b : {fm.btnProfile, fm.btnNoProfile, fm.Button1})
        EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus) << b->text().toStdString();
    EXPECT_FALSE(fm.Timer->isActive());
    EXPECT_EQ(fm.Timer->interval(), 500);
}

// With automatic printing on and default index 2, the third profile "Drei" must be selected as
// soon as the chooser shows. The chooser must then answer mrYes without any click, show no message
// and leave the timer stopped.
TEST_F(BeforPrintDlgFmTest, DefaultProfileAtPositionTwoIsPrintedByItself)
{
    printAfterCrop = true;
    profileIndex = 2;
    bool selectedAtOnce = false;
    EXPECT_EQ(ShowEx([&](TBeforPrintDlgFm& w) { selectedAtOnce = w.SelectedProfile() == w.lbProfiles->item(2); }),
              int(mrYes));
    EXPECT_TRUE(selectedAtOnce);
    ASSERT_TRUE(fm.SelectedProfile());
    EXPECT_EQ(fm.SelectedProfile()->text(), QStringLiteral("Drei"));
    EXPECT_FALSE(fm.Timer->isActive());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(BeforPrintDlgFmTest, WithoutAutomaticPrintingOrADefaultTheUserChooses)
{
    struct Case
    {
        bool printAfterCrop;
        int index;
    };
    // Automatic printing off, no default, or an index past the list: none of these may preselect a
    // row or start the timer, and the No-profile button then gives mrNo.
    for (const Case c : {Case{false, 1}, Case{true, -1}, Case{true, 3}}) {
        printAfterCrop = c.printAfterCrop;
        profileIndex = c.index;
        int row = -2;
        bool timer = true;
        const int result = ShowEx([&](TBeforPrintDlgFm& w) {
            row = w.SelectedProfile() ? w.lbProfiles->row(w.SelectedProfile()) : -1;
            timer = w.Timer->isActive();
            w.btnNoProfile->click();
        });
        EXPECT_EQ(result, int(mrNo)) << c.index;
        EXPECT_EQ(row, -1) << c.index;
        EXPECT_FALSE(timer) << c.index;
    }
}

TEST_F(BeforPrintDlgFmTest, PrintingWithProfileNeedsASelection)
{
    // Pressing the profile button with no row selected must show the message and keep the chooser
    // open until Escape closes it with mrCancel.
    const int result = ShowEx([](TBeforPrintDlgFm& w) {
        w.btnProfile->click();
        EXPECT_TRUE(w.isVisible()) << "the chooser stays open";
        QTest::keyClick(w.lbProfiles, Qt::Key_Escape);
    });
    EXPECT_EQ(result, int(mrCancel));
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Please select a Profile")});

    // With row 1 selected, the same button must answer mrYes and leave "Zwei" as the selected
    // profile.
    EXPECT_EQ(ShowEx([](TBeforPrintDlgFm& w) {
                  w.lbProfiles->setCurrentRow(1);
                  w.btnProfile->click();
              }),
              int(mrYes));
    ASSERT_TRUE(fm.SelectedProfile());
    EXPECT_EQ(fm.SelectedProfile()->text(), QStringLiteral("Zwei"));
}

TEST_F(BeforPrintDlgFmTest, ClosingBeforeTheTimerEndsItAndTheNextOpeningStartsAfresh)
{
    printAfterCrop = true;
    profileIndex = 0;
    // Closing with Button1 while the automatic timer runs must give mrCancel and stop the timer,
    // so it cannot answer later.
    EXPECT_EQ(ShowEx([](TBeforPrintDlgFm& w) { w.Button1->click(); }), int(mrCancel));
    EXPECT_FALSE(fm.Timer->isActive());

    // The next opening, without automatic printing, must start with no row selected and show no
    // message, so nothing is carried over from the first opening.
    printAfterCrop = false;
    int row = -2;
    EXPECT_EQ(ShowEx([&row](TBeforPrintDlgFm& w) {
                  row = w.SelectedProfile() ? w.lbProfiles->row(w.SelectedProfile()) : -1;
                  w.Button1->click();
              }),
              int(mrCancel));
    EXPECT_EQ(row, -1);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(BeforPrintDlgFmTest, EmptyListLeavesTheChooserUsable)
{
    // With every profile deleted, the profile button must only show the message, and the
    // No-profile button must still answer mrNo.
    for (const char* name : {"Eins", "Zwei", "Drei"})
        data.DeletePrinterProfile(QString::fromLatin1(name));
    printAfterCrop = true;
    profileIndex = 0;
    EXPECT_EQ(ShowEx([](TBeforPrintDlgFm& w) {
                  w.btnProfile->click();
                  w.btnNoProfile->click();
              }),
              int(mrNo));
    EXPECT_EQ(fm.lbProfiles->count(), 0);
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Please select a Profile")});
}

} // namespace
