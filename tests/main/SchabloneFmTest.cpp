// The template palette: preselection and confirmation by time, the rotate buttons and
// the closing rules.
#include "ui/main/SchabloneFm.h"

#include "platform/base/Error.h"
#include "platform/base/ModalResult.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/WidgetDialogs.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// These are the values the palette reads through its SchabloneSettings callbacks. The lambdas
// capture this, so changing options between openings changes what the next opening reads.
struct Options
{
    // -1 means no default. An index outside the list selects nothing either, as the
    // DefaultBeyondTheList row shows with index 3 in a list of 3 entries.
    int defaultIndex = -1;
    // These flags decide whether opening the palette requests a turn of +90 (left) or -90 (right),
    // as the TurnLeft and TurnRight rows expect.
    bool rotateLeft = false;
    bool rotateRight = false;
};

class SchabloneFmTest : public ::testing::Test
{
protected:
    Options options;
    // Every OnRotateImage call is recorded in order, as its sender and angle.
    std::vector<std::pair<QObject*, int>> turns;

    // Builds a palette whose settings read options lazily, fills it with `entries` rows named
    // "Schablone 0", "Schablone 1" and so on, and routes turn requests into turns. The caller owns
    // the result.
    std::unique_ptr<TSchabloneFm> Palette(int entries, QWidget* owner = nullptr)
    {
        SchabloneSettings s;
        s.SchabloneIndex = [this] { return options.defaultIndex; };
        s.ImgRotateLeft = [this] { return options.rotateLeft; };
        s.ImgRotateRight = [this] { return options.rotateRight; };
        auto palette = std::make_unique<TSchabloneFm>(owner, s);
        for (int i = 0; i < entries; ++i)
            palette->lbSchablonen->addItem(QStringLiteral("Schablone %1").arg(i));
        palette->OnRotateImage = [this](QObject* sender, int angle) { turns.emplace_back(sender, angle); };
        return palette;
    }
};

// selected is the row expected after show, and angles lists the turns requested on opening, in
// order.
struct OpeningCase
{
    const char* name;
    int entries;
    Options options;
    int selected;
    std::vector<int> angles;
};

class PaletteOpening : public SchabloneFmTest, public ::testing::WithParamInterface<OpeningCase>
{ };

TEST_P(PaletteOpening, PreselectsTheDefaultTurnsAsSetAndStartsTheTimer)
{
    const OpeningCase& c = GetParam();
    options = c.options;
    auto palette = Palette(c.entries);
    palette->show();
    EXPECT_EQ(palette->lbSchablonen->currentRow(), c.selected);
    // The confirmation timer starts only when show left a row selected.
    EXPECT_EQ(palette->Timer->isActive(), c.selected >= 0);
    std::vector<int> angles;
    for (const auto& [sender, angle] : turns) {
        // Turns done on opening name the palette itself as sender, not a button.
        EXPECT_EQ(sender, palette.get());
        angles.push_back(angle);
    }
    EXPECT_EQ(angles, c.angles);
}

// The EmptyList row shows that default 0 selects nothing in an empty list. The TurnRight row shows
// that the turn on opening happens without any selected entry.
const OpeningCase OpeningCases[] = {
    {"DefaultSelected", 3, {1, false, false}, 1, {}},
    {"NoDefault", 3, {-1, false, false}, -1, {}},
    {"DefaultBeyondTheList", 3, {3, false, false}, -1, {}},
    {"EmptyList", 0, {0, false, false}, -1, {}},
    {"TurnLeft", 3, {0, true, false}, 0, {90}},
    {"TurnRight", 3, {-1, false, true}, -1, {-90}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PaletteOpening, ::testing::ValuesIn(OpeningCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SchabloneFmTest, ConfirmsTheSelectionOnceWhenTheTimerFires)
{
    options.defaultIndex = 0;
    auto palette = Palette(3);
    palette->show();
    EXPECT_EQ(palette->Timer->interval(), 500);
    palette->lbSchablonen->setCurrentRow(2); // the user's pick within the half second counts

    QSignalSpy finished(palette.get(), &QDialog::finished);
    // TimerTimer is called directly instead of waiting. It stops the timer and accepts with mrOk,
    // keeping the user's row 2 rather than the default row 0.
    palette->TimerTimer(palette->Timer);
    EXPECT_FALSE(palette->Timer->isActive());
    EXPECT_FALSE(palette->isVisible());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(mrOk));
    EXPECT_EQ(palette->lbSchablonen->currentRow(), 2);

    // The next opening selects the default again and runs its own timer.
    palette->show();
    EXPECT_EQ(palette->lbSchablonen->currentRow(), 0);
    EXPECT_TRUE(palette->Timer->isActive());
}

// Counts the show events the window system sends (restoring a minimised window).
class SpontaneousShows : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only spontaneous Show events count, because those come from the window system, as on a
        // restore; a show() call from code sends a non-spontaneous one.
        if (event->type() == QEvent::Show && event->spontaneous())
            ++count;
        // The filter only watches: passing on the base result lets the palette receive every event
        // as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Minimising the main window takes its palette along; restoring it shows the palette
// again. That is the same showing: the user's pick, the running timer and the photo's
// single turn stay as they were.
TEST_F(SchabloneFmTest, RestoringAMinimisedWindowRunsNoOpeningStepsAgain)
{
    options.defaultIndex = 0;
    options.rotateLeft = true;
    auto palette = Palette(3);
    SpontaneousShows shows;
    palette->installEventFilter(&shows);
    palette->show();
    // rotateLeft makes the first show request one turn, and the restore below must not add a
    // second.
    ASSERT_EQ(turns.size(), 1U);
    palette->lbSchablonen->setCurrentRow(2);
    // Events are processed until at least 100 ms of the 500 ms interval have passed, so a timer
    // restarted by the restore would show more than 400 ms remaining.
    QTRY_VERIFY(palette->Timer->remainingTime() <= 400);

    // Minimising and then restoring makes the window system send a spontaneous Show, which the
    // palette must treat as the same showing.
    palette->setWindowState(Qt::WindowMinimized);
    palette->setWindowState(Qt::WindowNoState);
    // ASSERT stops the test here, because without a spontaneous show the checks below would prove
    // nothing about a restore.
    ASSERT_GE(shows.count, 1) << "the restored palette is shown again";

    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->lbSchablonen->currentRow(), 2);
    EXPECT_EQ(turns.size(), 1U);
    EXPECT_TRUE(palette->Timer->isActive());
    EXPECT_LE(palette->Timer->remainingTime(), 400) << "the timer runs on, not again from the start";

    // The next showing runs every step again.
    palette->hide();
    palette->show();
    EXPECT_EQ(palette->lbSchablonen->currentRow(), 0);
    // A real hide and show repeats the opening steps: the default row 0 again and a second left
    // turn.
    EXPECT_EQ(turns.size(), 2U);
}

TEST_F(SchabloneFmTest, AModalOpeningEndsByItselfWithOk)
{
    options.defaultIndex = 1;
    auto palette = Palette(2);
    // A guard so a broken timer fails instead of hanging.
    QTimer::singleShot(5000, palette.get(), [&] {
        // Clearing the list first lets reject close the palette, as Escape does on an empty list.
        // It also leaves no row selected, so both checks below fail if this guard fires.
        palette->lbSchablonen->clear();
        palette->reject();
    });
    WidgetDialogs dialogs;
    // ShowModal stays in the modal loop until the palette's own timer confirms the default row 1
    // with mrOk.
    EXPECT_EQ(dialogs.ShowModal(*palette), int(mrOk));
    EXPECT_EQ(palette->lbSchablonen->currentRow(), 1);
}

TEST_F(SchabloneFmTest, OpensCentredOverItsOwnerEveryTime)
{
    QWidget owner;
    owner.setGeometry(100, 80, 800, 600);
    owner.show();
    // The palette is created once and shown at two owner positions, so centring must happen on
    // each show, not only the first.
    auto palette = Palette(1, &owner);
    for (const QPoint ownerPos : {QPoint(100, 80), QPoint(300, 200)}) {
        owner.move(ownerPos);
        palette->show();
        EXPECT_EQ(palette->size(), QSize(272, 263));
        // The frame centres may differ by at most 2 pixels, counted as x plus y, which allows for
        // half-pixel rounding.
        EXPECT_LE((palette->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
        palette->hide();
    }
}

TEST_F(SchabloneFmTest, RotateButtonsTurnByAQuarterEachPress)
{
    auto palette = Palette(1);
    palette->show();
    QTest::mouseClick(palette->btnRotateLeft, Qt::LeftButton);
    QTest::mouseClick(palette->btnRotateRight, Qt::LeftButton);
    QTest::mouseClick(palette->btnRotateRight, Qt::LeftButton);
    // Each press gives exactly one turn with the palette as sender, +90 for left and -90 for
    // right, and the palette stays open.
    const std::vector<std::pair<QObject*, int>> expected{
        {palette.get(), 90}, {palette.get(), -90}, {palette.get(), -90}};
    EXPECT_EQ(turns, expected);
    EXPECT_TRUE(palette->isVisible());

    QObject other;
    other.setProperty("Tag", 3);
    // A sender that is neither rotate button requests no turn, even with a Tag property set.
    palette->RotateClick(&other);
    palette->OnRotateImage = nullptr;
    // With no handler set, a rotate click does nothing, and the count stays at the three earlier
    // turns.
    palette->RotateClick(palette->btnRotateLeft);
    EXPECT_EQ(turns.size(), 3U);
}

// A turn that fails (a photo too large to turn, say) is reported through the error box,
// from a button as from the turn done on opening, and the palette stays usable.
TEST_F(SchabloneFmTest, AFailedTurnIsReportedAndThePaletteStays)
{
    // Error-box texts are recorded in dialogs.Errors, in the order they are reported.
    ScriptedDialogs dialogs;
    options.rotateLeft = true;
    auto palette = Palette(1);
    palette->OnRotateImage = [](QObject*, int angle) {
        throw Error(QStringLiteral("Drehen um %1 Grad nicht möglich.").arg(angle));
    };
    // Both the turn on opening (+90) and the button's turn (-90) throw. Each Error must be caught
    // inside the palette and reported in that order.
    EXPECT_NO_THROW(palette->show());
    EXPECT_NO_THROW(QTest::mouseClick(palette->btnRotateRight, Qt::LeftButton));
    EXPECT_EQ(dialogs.Errors, QStringList({QStringLiteral("Drehen um 90 Grad nicht möglich."),
                                           QStringLiteral("Drehen um -90 Grad nicht möglich.")}));
    EXPECT_TRUE(palette->isVisible());
}

enum class Closing { Ok, DoubleClick, Escape, Enter };

struct ClosingCase
{
    const char* name;
    int entries;
    int selected;
    // The entry with the keyboard focus but without the selection, or -1.
    int focusOnly;
    Closing how;
    bool closes;
    int result;
};

class PaletteClosing : public SchabloneFmTest, public ::testing::WithParamInterface<ClosingCase>
{ };

TEST_P(PaletteClosing, ClosesOnlyWithATemplateOrWithNothingToChoose)
{
    const ClosingCase& c = GetParam();
    auto palette = Palette(c.entries);
    palette->show();
    palette->lbSchablonen->setCurrentRow(c.selected);
    // Deselect makes the row current while clearing its selection, so the row has the focus but is
    // not selected.
    if (c.focusOnly >= 0)
        palette->lbSchablonen->setCurrentRow(c.focusOnly, QItemSelectionModel::Deselect);
    // The spy starts after the selection is set up, so it counts only a close caused by the chosen
    // action.
    QSignalSpy finished(palette.get(), &QDialog::finished);
    switch (c.how) {
    case Closing::Ok: QTest::mouseClick(palette->btnOk, Qt::LeftButton); break;
    case Closing::DoubleClick: palette->lbSchablonenDblClick(palette->lbSchablonen); break;
    case Closing::Escape: QTest::keyClick(palette.get(), Qt::Key_Escape); break;
    // Enter in the list is no button of the palette.
    case Closing::Enter: QTest::keyClick(palette->lbSchablonen, Qt::Key_Return); break;
    }
    // A palette that refuses to close stays visible and emits no finished signal.
    EXPECT_EQ(!palette->isVisible(), c.closes);
    ASSERT_EQ(finished.count(), c.closes ? 1 : 0);
    if (c.closes) {
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result);
    }
}

// OK and double-click close only with a selected row, while Escape and Enter never close a palette
// that has entries. An empty list has nothing to choose: OK closes it with mrOk and Escape with
// QDialog::Rejected.
const ClosingCase ClosingCases[] = {
    {"OkWithASelection", 2, 1, -1, Closing::Ok, true, mrOk},
    {"OkWithNothingSelected", 2, -1, -1, Closing::Ok, false, 0},
    {"OkWithTheFocusOnAnEntryNotSelected", 2, 1, 1, Closing::Ok, false, 0},
    {"DoubleClickWithASelection", 2, 0, -1, Closing::DoubleClick, true, mrOk},
    {"DoubleClickWithNothingSelected", 2, -1, -1, Closing::DoubleClick, false, 0},
    {"EscapeWithNothingSelected", 2, -1, -1, Closing::Escape, false, 0},
    {"EscapeWithASelectionChoosesNothing", 2, 1, -1, Closing::Escape, false, 0},
    {"EnterInTheListWithASelection", 2, 1, -1, Closing::Enter, false, 0},
    {"EmptyListOk", 0, -1, -1, Closing::Ok, true, mrOk},
    {"EmptyListEscape", 0, -1, -1, Closing::Escape, true, QDialog::Rejected},
};

INSTANTIATE_TEST_SUITE_P(Cases, PaletteClosing, ::testing::ValuesIn(ClosingCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
