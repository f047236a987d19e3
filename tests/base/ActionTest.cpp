/*
 * Tests the Action command class on a tool bar inside a plain widget. A bar click, a trigger or a
 * shortcut runs OnUpdate before OnExecute and skips OnExecute when the update disables the
 * command; a direct OnExecute call skips the update. Hidden and disabled are kept apart, checked
 * state is exclusive within a GroupIndex and is set only by handlers, and the dispatcher's
 * aboutToBlock signal updates every command. An Error thrown in a handler reaches the dialog seam.
 * log records the order of handler calls, and ScriptedDialogs collects the shown errors.
 */
#include "platform/base/Action.h"
#include "platform/base/ActionList.h"
#include "platform/base/Error.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A window with commands on a bar, the way the program's windows use them.
class ActionTest : public ::testing::Test
{
protected:
    ActionTest()
    {
        // The bar is a child of window, so it is deleted with it.
        bar = new QToolBar(&window);
        window.resize(400, 60);
    }

    Action* AddCommand(const QString& name, int group = 0)
    {
        auto* action = new Action(&list, name);
        action->SetCaption(name);
        action->GroupIndex = group;
        // Each execution logs "<name>.execute", so tests can compare the exact order of update and
        // execute calls.
        action->OnExecute = [this, name](Action*) { log << name + QStringLiteral(".execute"); };
        // Each command goes onto the bar for clicks and onto the window, where a shortcut with the
        // default window context can fire while the window is active.
        bar->addAction(action);
        window.addAction(action);
        return action;
    }

    // Clicks the tool button that the bar created for the action.
    void ClickOnBar(Action* action) { QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton); }

    // Declared before list and window, so it is built before them and destroyed after them.
    ScriptedDialogs dialogs;
    ActionList list;
    QWidget window;
    QToolBar* bar;
    QStringList log;
};

TEST_F(ActionTest, BarItemRunsUpdateFirstAndExecutesOnlyWhileEnabled)
{
    Action* crop = AddCommand(QStringLiteral("crop"));
    bool allowed = true;
    crop->OnUpdate = [&](Action* sender) {
        log << QStringLiteral("crop.update");
        sender->SetEnabled(allowed);
    };
    // The window is shown so that the bar's button receives the mouse click.
    window.show();

    ClickOnBar(crop);
    EXPECT_EQ(log, (QStringList{"crop.update", "crop.execute"}));

    // The bar still shows the command enabled; the update before the run turns it off.
    log.clear();
    allowed = false;
    // A trigger from code goes through the same update-first path, so the update disables the
    // command and execute is never logged.
    crop->trigger();
    EXPECT_EQ(log, QStringList{"crop.update"});
    EXPECT_FALSE(crop->Enabled());
}

TEST_F(ActionTest, ShortcutRunsThroughTheUpdate)
{
    Action* close = AddCommand(QStringLiteral("close"));
    close->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    close->OnUpdate = [&](Action*) { log << QStringLiteral("close.update"); };
    window.show();
    window.activateWindow();
    // The shortcut fires only while the window is active, so the test waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(log, (QStringList{"close.update", "close.execute"}));
}

TEST_F(ActionTest, HandlerCalledFromCodeSkipsTheUpdate)
{
    Action* print = AddCommand(QStringLiteral("print"));
    print->OnUpdate = [&](Action* sender) {
        log << QStringLiteral("print.update");
        sender->SetEnabled(false);
    };
    // Calling the stored handler directly bypasses the trigger path and therefore the update.
    print->OnExecute(print);
    EXPECT_EQ(log, QStringList{"print.execute"});
}

TEST_F(ActionTest, HiddenAndDisabledStayApart)
{
    Action* save = AddCommand(QStringLiteral("save"));
    save->SetVisible(false);
    // Hiding a command does not disable it.
    EXPECT_TRUE(save->Enabled());
    save->SetEnabled(false);
    save->SetVisible(true);
    EXPECT_TRUE(save->Visible());
    EXPECT_FALSE(save->Enabled());
    // Qt's own isEnabled agrees with Enabled.
    EXPECT_FALSE(save->isEnabled());
    save->SetEnabled(true);
    EXPECT_TRUE(save->isEnabled());
}

TEST_F(ActionTest, CheckedStateIsExclusiveWithinItsGroupAndNeverSetByATrigger)
{
    Action* pipette = AddCommand(QStringLiteral("pipette"), 1);
    Action* layer = AddCommand(QStringLiteral("layer"), 1);
    Action* other = AddCommand(QStringLiteral("other"), 2);
    // Only layer is checkable; pipette can still be checked through SetChecked.
    layer->setCheckable(true);
    window.show();

    other->SetChecked(true);
    layer->SetChecked(true);
    pipette->SetChecked(true);
    EXPECT_FALSE(layer->Checked());
    EXPECT_TRUE(pipette->Checked());
    EXPECT_TRUE(other->Checked()) << "another group is left alone";

    layer->SetChecked(true);
    EXPECT_FALSE(pipette->Checked());

    // The handler decides the checked state; clicking the toggle button alone does not.
    ClickOnBar(layer);
    EXPECT_TRUE(layer->Checked());
    EXPECT_TRUE(qobject_cast<QToolButton*>(bar->widgetForAction(layer))->isChecked());
    // With a handler that flips the state, the next click unchecks both the action and its button.
    layer->OnExecute = [](Action* sender) { sender->SetChecked(!sender->Checked()); };
    ClickOnBar(layer);
    EXPECT_FALSE(layer->Checked());
    EXPECT_FALSE(qobject_cast<QToolButton*>(bar->widgetForAction(layer))->isChecked());
}

TEST_F(ActionTest, IdleUpdatesEveryCommand)
{
    Action* a = AddCommand(QStringLiteral("a"));
    Action* b = AddCommand(QStringLiteral("b"));
    bool loaded = false;
    auto rule = [&](Action* sender) { sender->SetEnabled(loaded); };
    a->OnUpdate = rule;
    b->OnUpdate = rule;

    loaded = true;
    // Both commands are disabled by hand while the rule would enable them, so only an update can
    // turn them back on.
    a->SetEnabled(false);
    b->SetEnabled(false);
    // The GUI thread's dispatcher is about to wait: the application is idle.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_TRUE(a->Enabled());
    EXPECT_TRUE(b->Enabled());
    // The bar's button follows the action's enabled state.
    EXPECT_TRUE(bar->widgetForAction(a)->isEnabled());
}

TEST_F(ActionTest, ErrorInAHandlerIsShownAndTheLoopGoesOn)
{
    Action* crop = AddCommand(QStringLiteral("crop"));
    bool cleanedUp = false;
    crop->OnExecute = [&](Action*) {
        // Its destructor runs during unwinding, which shows the exception leaves the handler's
        // scope in the normal way.
        struct CleanUp
        {
            bool& done;
            ~CleanUp() { done = true; }
        } cleanUp{cleanedUp};
        throw Error(QStringLiteral("Die Schablone ist beschädigt."));
    };
    window.show();

    ClickOnBar(crop);
    EXPECT_TRUE(cleanedUp);
    EXPECT_EQ(dialogs.Errors, QStringList{"Die Schablone ist beschädigt."});

    // The loop still delivers events, and the command runs again.
    bool delivered = false;
    // A queued call proves the event loop still delivers events after the error.
    QMetaObject::invokeMethod(
        &window, [&] { delivered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
    ClickOnBar(crop);
    // The second click raises a second error, so the command was not disabled by the first
    // failure.
    EXPECT_EQ(dialogs.Errors.size(), 2);
}

} // namespace
