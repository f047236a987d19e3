/*
 * Drives a CardView with a CardDelegate over the Cards list model and checks what the user and a
 * screen reader get. Cards records every row whose data() is called, so tests can bound how many
 * cards a wall of 100000 reads while opening, scrolling and being counted. Show lays out the cards
 * in view before any check. Tests read geometry through visualRect, indexAt and the layout's
 * column count, and accessibility through QAccessible interfaces.
 */
#include "platform/widgets/CardView.h"
#include "platform/widgets/CardDelegate.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Roles start above Qt::UserRole so they never collide with Qt's own roles; the fixture's delegate
// maps the first three to how each field is drawn.
enum CardRole { TagsRole = Qt::UserRole + 1, NameRole, ThumbRole, IdRole };

// Cards with keywords, a name and a few picture bytes; remembers which items were read
// and whose picture bytes were asked for.
class Cards : public QAbstractListModel
{
public:
    explicit Cards(int count, std::function<QString(int)> tags) : count(count), tags(std::move(tags)) { }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // read is mutable so the const data() can record the row; tests compare its size with the
        // number of cards they expect to have been read.
        read.insert(index.row());
        switch (role) {
        case TagsRole: return tags(index.row());
        case NameRole: return names ? QStringLiteral("2026_03_%1.jpg").arg(index.row()) : QString();
        // These bytes are not an image, yet the card still reserves its picture area, as the
        // height check after names is switched off shows.
        case ThumbRole: return QByteArray("not a picture");
        case IdRole: return QVariant::fromValue<qint64>(index.row());
        default: return {};
        }
    }

    // Another set of cards, as a new filter gives.
    void Reset(int newCount, std::function<QString(int)> newTags)
    {
        // Resetting between begin and end tells attached views and accessibility items that every
        // old row is gone.
        beginResetModel();
        count = newCount;
        tags = std::move(newTags);
        endResetModel();
    }

    int count;
    std::function<QString(int)> tags;
    bool names = true;
    mutable QSet<int> read;
};

class CardViewTest : public ::testing::Test
{
protected:
    CardView view{new CardDelegate({{TagsRole, CardDelegate::Kind::Lines},
                                    {NameRole, CardDelegate::Kind::Text},
                                    {ThumbRole, CardDelegate::Kind::Picture}},
                                   IdRole, NameRole)};

    void Show(Cards& cards, QSize size = {500, 420})
    {
        view.setModel(&cards);
        view.resize(size);
        view.show();
        // Grabbing paints the viewport at once, so the cards in view are measured before a test
        // asks for their rects.
        view.viewport()->grab();
    }
    int HeightOf(Cards& cards, int row) { return view.visualRect(cards.index(row)).height(); }
    QAccessibleInterface* Accessible() { return QAccessible::queryAccessibleInterface(&view); }
    // Where the card is drawn, in screen coordinates.
    QRect OnScreen(const QModelIndex& index)
    {
        // Moved from viewport to global coordinates to match the rects that accessibility
        // interfaces report.
        return view.visualRect(index).translated(view.viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int Line() { return QFontMetrics(view.font()).lineSpacing(); }
};

TEST_F(CardViewTest, CardsAreAsTallAsTheirTexts)
{
    const QStringList tags = {
        QStringLiteral("Müller"), QStringLiteral("Eins\r\nZwei\r\nDrei\r\nVier\r\nFünf\r\nSechs"), QString(),
        QStringLiteral("Personalausweisbeantragungsunterlagenverzeichnis"), // wider than a card
    };
    Cards cards(int(tags.size()), [&](int row) { return tags[row]; });
    Show(cards);
    // At least three columns put cards 0 to 2 in the first row and card 3 in the second.
    ASSERT_GE(view.Layout().Columns().Count, 3);
    const int one = HeightOf(cards, 0);
    // Card 1 has six keyword lines against card 0's one, so it is five line spacings taller.
    EXPECT_EQ(HeightOf(cards, 1) - one, 5 * Line()) << "six lines of keywords, none cut";
    EXPECT_EQ(one - HeightOf(cards, 2), Line() + CardDelegate::FieldGap) << "no keywords, no room for them";
    EXPECT_GT(HeightOf(cards, 3), one) << "a word wider than the card goes on in the next line";
    // The row is as tall as its tallest card; the next row starts below it.
    EXPECT_EQ(view.visualRect(cards.index(3)).top(),
              view.visualRect(cards.index(1)).bottom() + 1 + CardView::CardIndent);

    cards.names = false;
    emit cards.dataChanged(cards.index(0), cards.index(3));
    // With neither keywords nor name, card 2 keeps only the padding above and below, the picture
    // height and one field gap.
    EXPECT_EQ(HeightOf(cards, 2), 2 * CardDelegate::Padding + CardDelegate::PictureHeight + CardDelegate::FieldGap);
}

// A hundred thousand cards open, scroll to the end and back reading only the cards seen.
TEST_F(CardViewTest, AHundredThousandCardsReadOnlyTheCardsInView)
{
    // Rows get one to five keyword lines: row 7 gets 1 + 7 % 5 = 3 copies, and chopped(2) drops
    // the last CRLF, so cards differ in height.
    Cards cards(100000, [](int row) { return QStringLiteral("Wort\r\n").repeated(1 + row % 5).chopped(2); });
    Show(cards);
    EXPECT_LT(cards.read.size(), 60);

    QScrollBar* bar = view.verticalScrollBar();
    // The maximum can change as newly reached cards are measured, so the jump to the end repeats,
    // at most ten times.
    for (int i = 0; i < 10 && bar->value() < bar->maximum(); ++i)
        bar->setValue(bar->maximum());
    view.viewport()->grab();
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(cards.index(99999))));
    // The bound grows by 60 for each place visited, far below the 100000 cards passed over.
    EXPECT_LT(cards.read.size(), 120);

    view.setCurrentIndex(cards.index(50000));
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(cards.index(50000))));
    EXPECT_LT(cards.read.size(), 180);
}

// Scrolling up into cards not measured yet: what is on screen moves by the scrolled
// distance, however tall the new cards turn out.
TEST_F(CardViewTest, CardsMeasuredAboveDoNotMoveWhatIsShown)
{
    // One to seven lines per card, so rows measured on the way up may be taller or shorter than
    // their estimate.
    Cards cards(3000, [](int row) { return QStringLiteral("Zeile\r\n").repeated(1 + row % 7).chopped(2); });
    Show(cards);
    view.scrollTo(cards.index(2000), QAbstractItemView::PositionAtTop);
    const int columns = view.Layout().Columns().Count;
    for (int step = 0; step < 40; ++step) {
        QModelIndex shown;
        // Walks up from the middle of the left column in 5-pixel steps until it hits a card, since
        // the gaps between cards give no index.
        for (int y = view.viewport()->height() / 2; !shown.isValid() && y > 0; y -= 5)
            shown = view.indexAt(QPoint(CardView::CardIndent + 2, y));
        ASSERT_TRUE(shown.isValid());
        const int before = view.visualRect(shown).top();
        // Scrolling up 57 pixels must move the chosen card down exactly 57, whatever heights the
        // newly measured rows above turn out to have.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() - 57);
        view.viewport()->grab();
        ASSERT_EQ(view.visualRect(shown).top(), before + 57) << "step " << step;
    }
    // After 40 steps of 57 pixels, 2280 in all, the top of the view must lie more than four rows
    // above card 2000.
    EXPECT_LT(view.indexAt(QPoint(CardView::CardIndent + 2, 10)).row(), 2000 - 4 * columns);
}

TEST_F(CardViewTest, KeysMoveThroughTheWall)
{
    Cards cards(40, [](int) { return QStringLiteral("Wort"); });
    Show(cards);
    const int columns = view.Layout().Columns().Count;
    view.setFocus();
    view.setCurrentIndex(cards.index(0));
    // From card 0: Right goes to 1, Down a row to 1 + columns, Left to columns, Up back to 0, and
    // Up again stays at the top. End jumps to card 39, Down stays there and Home returns to 0.
    // PageDown's target depends on the view height, so -1 skips the row check.
    const struct
    {
        Qt::Key key;
        int expected;
    } steps[] = {
        {Qt::Key_Right, 1},     {Qt::Key_Down, 1 + columns}, {Qt::Key_Left, columns}, {Qt::Key_Up, 0},
        {Qt::Key_Up, 0},        {Qt::Key_End, 39},           {Qt::Key_Down, 39},      {Qt::Key_Home, 0},
        {Qt::Key_PageDown, -1}, // somewhere further down, in the same column
    };
    for (const auto& s : steps) {
        QTest::keyClick(&view, s.key);
        if (s.expected >= 0) {
            EXPECT_EQ(view.currentIndex().row(), s.expected) << s.key;
        }
        // Whatever key was pressed, the current card must end at least partly in view.
        EXPECT_TRUE(view.viewport()->rect().intersects(view.visualRect(view.currentIndex()))) << s.key;
    }
    // PageDown from card 0 keeps the column, so the new row is a multiple of the column count past
    // the first row.
    EXPECT_GE(view.currentIndex().row(), columns);
    EXPECT_EQ(view.currentIndex().row() % columns, 0);

    // A click makes the card under the mouse current.
    const QModelIndex first = view.indexAt(QPoint(CardView::CardIndent + 2, 20));
    const QRect second = view.visualRect(first.siblingAtRow(first.row() + 1));
    // Clicking the middle of the card beside the first one in view must make exactly that card
    // current.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(view.visualRect(view.currentIndex()), second);
}

// What a screen reader finds: one list item per card, named by the card's name, its
// keywords as description, where the card is drawn.
TEST_F(CardViewTest, EachCardIsAListItemWithItsTextsWhereItIsDrawn)
{
    const QStringList tags = {QStringLiteral("Müller\r\nMax"), QString(), QStringLiteral("Schmidt")};
    Cards cards(int(tags.size()), [&](int row) { return tags[row]; });
    Show(cards);
    QAccessibleInterface* list = Accessible();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 3);
    // The keywords' CRLF comes back as a plain line feed in the description.
    const QStringList descriptions = {QStringLiteral("Müller\nMax"), QString(), QStringLiteral("Schmidt")};
    const QRect viewport(view.viewport()->mapToGlobal(QPoint(0, 0)), view.viewport()->size());
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* card = list->child(row);
        ASSERT_NE(card, nullptr) << row;
        EXPECT_EQ(card->role(), QAccessible::ListItem);
        EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("2026_03_%1.jpg").arg(row));
        EXPECT_EQ(card->text(QAccessible::Description), descriptions[row]);
        EXPECT_EQ(card->rect(), OnScreen(cards.index(row)));
        EXPECT_TRUE(viewport.contains(card->rect())) << row;
        // The card under the item's middle is the card itself, for a click as for a screen reader.
        const QPoint middle = card->rect().center();
        EXPECT_EQ(view.indexAt(view.viewport()->mapFromGlobal(middle)).row(), row);
        EXPECT_EQ(list->childAt(middle.x(), middle.y()), card);
        EXPECT_EQ(list->indexOfChild(card), row);
        EXPECT_EQ(card->parent(), list);
        EXPECT_EQ(list->child(row), card) << "the same item each time it is asked for";
    }
    EXPECT_EQ(list->child(3), nullptr);
    // With three cards in one row, the viewport's bottom right corner holds no card.
    EXPECT_EQ(list->childAt(viewport.right() - 1, viewport.bottom() - 1), nullptr) << "no card there";
}

TEST_F(CardViewTest, TheCurrentCardIsSelectedAndPressingACardMakesItCurrent)
{
    // Sixty cards run past the bottom of the view, so the last one starts offscreen.
    Cards cards(60, [](int) { return QStringLiteral("Wort"); });
    Show(cards);
    view.setCurrentIndex(cards.index(1));
    QAccessibleInterface* list = Accessible();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_TRUE(list->child(1)->state().selectable);
    EXPECT_FALSE(list->child(0)->state().selected);
    EXPECT_FALSE(list->child(0)->state().offscreen);

    QAccessibleInterface* last = list->child(59);
    EXPECT_TRUE(last->state().offscreen) << "below the cards in view";
    EXPECT_FALSE(last->state().selected);
    QAccessibleActionInterface* action = last->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing a card makes it current and the only selection; the scroll into view shows in its
    // geometry only after the grab below.
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view.currentIndex().row(), 59);
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{cards.index(59)}) << "only the pressed card";
    EXPECT_TRUE(last->state().selected);
    EXPECT_FALSE(list->child(1)->state().selected);
    view.viewport()->grab();
    EXPECT_FALSE(last->state().offscreen) << "scrolled into view, as a click on it would show it";
    EXPECT_EQ(last->rect(), OnScreen(cards.index(59)));

    // Focus moved there: the card is current and has the keyboard.
    view.activateWindow();
    // Focus can only move to the view once its window is active, so the test waits for that before
    // the focus action.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(view.hasFocus());
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_TRUE(list->child(2)->state().focused);
    EXPECT_FALSE(last->state().focused);
    EXPECT_EQ(list->focusChild(), list->child(2));
}

// A new set of cards: items of cards that are gone say so, and the list has the new cards.
TEST_F(CardViewTest, ListItemsFollowTheModel)
{
    Cards cards(5, [](int) { return QStringLiteral("Alt"); });
    Show(cards);
    QAccessibleInterface* list = Accessible();
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* first = list->child(0);
    // Only the ID is kept: after the reset the interface for row 4 may be deleted, and looking it
    // up by ID then returns null.
    const QAccessible::Id lastId = QAccessible::uniqueId(list->child(4));
    cards.Reset(2, [](int) { return QStringLiteral("Neu"); });
    // The old pointer for row 0 can still be queried but reports itself invalid; child(0) now
    // gives a new item.
    EXPECT_FALSE(first->isValid());
    EXPECT_TRUE(first->state().invalid);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(QAccessible::accessibleInterface(lastId), nullptr) << "the item of a card beyond the new ones is gone";
    QAccessibleInterface* now = list->child(0);
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->isValid());
    EXPECT_EQ(now->text(QAccessible::Description), QStringLiteral("Neu"));
    EXPECT_EQ(list->indexOfChild(now), 0);
}

// A screen reader on a wall of a hundred thousand cards: counting them and naming a few
// reads only the cards it names.
TEST_F(CardViewTest, AHundredThousandCardsAreCountedWithoutReadingThem)
{
    Cards cards(100000, [](int row) { return QStringLiteral("Wort\r\n").repeated(1 + row % 5).chopped(2); });
    Show(cards);
    // These are the rows read by the first paint; naming the three cards below may add only rows
    // 50000 and 99999, since row 0 is already in view.
    const qsizetype shown = cards.read.size();
    QAccessibleInterface* list = Accessible();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childCount(), 100000);
    for (const int row : {0, 50000, 99999}) {
        QAccessibleInterface* card = list->child(row);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("2026_03_%1.jpg").arg(row));
        EXPECT_FALSE(card->rect().isEmpty());
        EXPECT_EQ(card->state().offscreen, row != 0);
    }
    EXPECT_LE(cards.read.size(), shown + 2);
}

} // namespace
