/*
 * Tests the ribbon header's key tips and its application menu inside a shown main window. Each
 * test builds a fresh window whose menu widget is a header with one key tip. Alt pressed and
 * released alone shows the tips, and the tip's letter hides them and opens the menu. Other keys,
 * or Alt used as a modifier, hide the tips or never show them, and leave the menu closed. Clicking
 * a menu entry hides the menu before the entry's action fires.
 */
#include "platform/widgets/RibbonHeader.h"
#include "platform/widgets/ApplicationMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class RibbonHeaderTest : public ::testing::Test
{
protected:
    RibbonHeaderTest()
    {
        header = new RibbonHeader(&window);
        // The first test types H, the first letter of this tip, and expects it to open the menu.
        header->SetKeyTip(QStringLiteral("Hauptmenu"));
        window.setMenuWidget(header);
        window.show();
    }

    void PressAltAlone()
    {
        // The press carries AltModifier as a real Alt press does; a release with no other key in
        // between is what the tests treat as Alt alone.
        QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(&window, Qt::Key_Alt);
    }

    QMainWindow window;
    RibbonHeader* header;
};

TEST_F(RibbonHeaderTest, AltAloneShowsTheKeyTipAndItsLetterOpensTheMenu)
{
    EXPECT_EQ(header->height(), 70);
    PressAltAlone();
    EXPECT_TRUE(header->KeyTipsShown());
    QTest::keyClick(&window, Qt::Key_H);
    EXPECT_FALSE(header->KeyTipsShown());
    EXPECT_TRUE(header->Menu()->isVisible());
}

TEST_F(RibbonHeaderTest, OtherKeysHideTheKeyTipWithoutOpeningTheMenu)
{
    PressAltAlone();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(header->KeyTipsShown());
    EXPECT_FALSE(header->Menu()->isVisible());

    // Alt used as a modifier is no key-tip request.
    QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
    // A key clicked between Alt's press and release makes the sequence a shortcut, so the release
    // must not show the tips.
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QTest::keyRelease(&window, Qt::Key_Alt);
    EXPECT_FALSE(header->KeyTipsShown());
}

TEST_F(RibbonHeaderTest, MenuEntryClosesTheMenuBeforeItsCommandRuns)
{
    QAction open(QStringLiteral("Öffnen"));
    bool menuOpenWhileRunning = true;
    // The slot records the menu's visibility at the moment the action fires; starting at true
    // makes the test fail if the action never fires at all.
    QObject::connect(&open, &QAction::triggered, [&] { menuOpenWhileRunning = header->Menu()->isVisible(); });
    QToolButton* entry = header->Menu()->AddItem(&open);
    header->OpenMenu();
    ASSERT_TRUE(header->Menu()->isVisible());

    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_FALSE(menuOpenWhileRunning);
    EXPECT_FALSE(header->Menu()->isVisible());
}

} // namespace
