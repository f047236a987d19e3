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

} // namespace
