/*
 * Tests the profile chooser TProfileDlgFM, a list of profile names with OK and Cancel buttons. A
 * table of cases fills the list, sets or clears the selection, then clicks a button or
 * double-clicks the first entry and checks that the dialog hides with the expected modal result.
 * Two further tests check that every show selects row 0 and that Enter in the list closes nothing.
 */
#include "ui/settings/ProfileDlgFM.h"
#include "platform/base/ModalResult.h"
#include "platform/widgets/ListBox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ChooserCase
{
    const char* name;
    // Number of entries added, named P0, P1 and so on.
    int entries;
    int select; // row selected before the action, -1 for none
    int action; // 0 OK button, 1 Cancel button, 2 double-click
    // Expected result() after the action, mrOk or mrCancel.
    int result;
};

class ProfileChooser : public ::testing::TestWithParam<ChooserCase>
{ };

TEST_P(ProfileChooser, ClosesWithItsResult)
{
    const ChooserCase& cc = GetParam();
    TProfileDlgFM dlg(nullptr);
    for (int i = 0; i < cc.entries; ++i)
        dlg.ProfileListBox->addItem(QStringLiteral("P%1").arg(i));
    dlg.show();
    // Showing a non-empty list selects row 0 before the case changes it.
    if (cc.entries > 0) {
        EXPECT_EQ(dlg.ProfileListBox->currentRow(), 0);
    }
    if (cc.select >= 0)
        dlg.ProfileListBox->setCurrentRow(cc.select);
    else
        dlg.ProfileListBox->clearSelection();
    if (cc.action == 0)
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    else if (cc.action == 1)
        QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
    else
        QTest::mouseDClick(dlg.ProfileListBox->viewport(), Qt::LeftButton, {},
                           dlg.ProfileListBox->visualItemRect(dlg.ProfileListBox->item(0)).center());
    EXPECT_EQ(dlg.result(), cc.result);
    EXPECT_FALSE(dlg.isVisible());
}

// OK with nothing selected counts as a cancel, and a double-click on an entry counts as OK.
INSTANTIATE_TEST_SUITE_P(Results, ProfileChooser,
                         ::testing::Values(ChooserCase{"OkWithEntry", 2, 1, 0, mrOk},
                                           ChooserCase{"OkWithNothingSelected", 2, -1, 0, mrCancel},
                                           ChooserCase{"Cancel", 2, 0, 1, mrCancel},
                                           ChooserCase{"DoubleClickOnEntry", 3, 0, 2, mrOk}),
                         [](const ::testing::TestParamInfo<ChooserCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ProfileChooserShow, SelectsTheFirstEntryOnEveryShowAndOkOnEmptyListCancels)
{
    TProfileDlgFM dlg(nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Profile"));
    dlg.show();
    // OK on an empty list gives mrCancel.
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), mrCancel);
    dlg.ProfileListBox->addItems({QStringLiteral("A"), QStringLiteral("B")});
    dlg.ProfileListBox->setCurrentRow(1);
    dlg.show();
    // Row 1 was chosen before this show, yet the show selects row 0 again.
    EXPECT_EQ(dlg.ProfileListBox->currentRow(), 0);
}

TEST(ProfileChooserShow, EnterInTheListPressesNoButton)
{
    TProfileDlgFM dlg(nullptr);
    dlg.ProfileListBox->addItems({QStringLiteral("A"), QStringLiteral("B")});
    dlg.show();
    QSignalSpy finished(&dlg, &QDialog::finished);
    QTest::keyClick(dlg.ProfileListBox, Qt::Key_Return);
    // Return in the list must not finish the dialog.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dlg.isVisible());
}

} // namespace
