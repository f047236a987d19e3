#include "platform/widgets/CardLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(CardLayoutTest, CardsStretchToFillTheWidth)
{
    const struct
    {
        int viewWidth;
        CardColumns expected;
    } cases[] = {
        {600, {3, 190}}, // 7 + 3 x 190 + 3 x 7 = 598
        {470, {2, 224}}, // three of 150 need 478
        {478, {3, 150}}, // exactly three of 150
        {100, {1, 86}},  // narrower than one card: one card, as wide as there is room
        {0, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StretchCards(c.viewWidth, 150, 7), c.expected) << c.viewWidth;
}

// Seven cards in rows of three, 100 wide, 7 apart; rows not measured are 50 high until a
// row is measured, then as high as the measured rows on average.
TEST(CardLayoutTest, RowsAreAsTallAsTheirTallestCard)
{
    CardLayout layout;
    layout.Reset(7, {3, 100}, 7, 50);
    EXPECT_EQ(layout.RowCount(), 3);
    EXPECT_EQ(layout.RowTop(1), 7 + 50 + 7);
    EXPECT_EQ(layout.Height(), 7 + 3 * 57);

    layout.SetRowHeights(0, {40, 90, 60});
    EXPECT_EQ(layout.RowHeight(0), 90);
    EXPECT_EQ(layout.CardRect(0), QRect(7, 7, 100, 40));
    EXPECT_EQ(layout.CardRect(1), QRect(114, 7, 100, 90));
    EXPECT_EQ(layout.RowTop(1), 104);
    EXPECT_EQ(layout.CardRect(3), QRect(7, 104, 100, 90)); // not measured: as the average row
    EXPECT_EQ(layout.Height(), 7 + 3 * 97);

    layout.SetRowHeights(2, {30}); // the last row holds one card
    EXPECT_EQ(layout.RowHeight(1), 60);
    EXPECT_EQ(layout.RowTop(2), 104 + 67);
    EXPECT_EQ(layout.Height(), 171 + 30 + 7);
    EXPECT_EQ(layout.EndOfRow(2), 7);

    layout.ForgetHeights();
    EXPECT_FALSE(layout.RowMeasured(0));
    EXPECT_EQ(layout.Height(), 7 + 3 * 57);
}

TEST(CardLayoutTest, PointsFindTheirRowAndCard)
{
    CardLayout layout;
    layout.Reset(7, {3, 100}, 7, 50);
    layout.SetRowHeights(0, {40, 90, 60});
    layout.SetRowHeights(1, {60, 60, 60});
    layout.SetRowHeights(2, {30});
    const struct
    {
        int x, y, row, card;
    } cases[] = {
        {120, 0, 0, -1},     // above the first card: its row, no card
        {120, 96, 0, 1},     // inside the tall card
        {12, 96, 0, -1},     // below the short card beside it
        {12, 103, 0, -1},    // the indent below a row belongs to it
        {12, 104, 1, 3},     // the next row starts
        {3, 110, 1, -1},     // the indent at the left
        {230, 180, 2, -1},   // where the last row has no card
        {12, 180, 2, 6},     // its only card
        {12, 100000, 2, -1}, // far below: the last row
        {900, 110, 1, -1},   // right of every column
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout.RowAt(c.y), c.row) << c.x << "," << c.y;
        EXPECT_EQ(layout.CardAt(c.x, c.y), c.card) << c.x << "," << c.y;
    }
}

TEST(CardLayoutTest, NoCardsNoRows)
{
    CardLayout layout;
    layout.Reset(0, {3, 100}, 7, 50);
    EXPECT_EQ(layout.RowCount(), 0);
    EXPECT_EQ(layout.Height(), 0);
    EXPECT_EQ(layout.CardAt(10, 10), -1);
}

} // namespace
