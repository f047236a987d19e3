/*
 * Checks the two helpers that key and restore a template layer's stored placement. Section joins
 * the template file name, a space and the photo's width x height, and does not substitute
 * placeholders in the name. RestoredSize keeps the stored width and derives the height from the
 * template's aspect, rounding half to even. It gives no size when nothing usable is stored or the
 * template has no size.
 */
#include "engine/LayerPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerPlacement, SectionNamesTemplateFileAndPhotoSize)
{
    EXPECT_EQ(LayerPlacement::Section("Biometrisch_35x45.msk", 1200, 1600), "Biometrisch_35x45.msk 1200x1600");
    // Empty names and zero or negative sizes are formatted as given.
    EXPECT_EQ(LayerPlacement::Section("", 0, -3), " 0x-3");
    // Placeholders in a name are text.
    EXPECT_EQ(LayerPlacement::Section("Kind %1 %2 %3.msk", 10, 20), "Kind %1 %2 %3.msk 10x20");
    EXPECT_EQ(LayerPlacement::Section("%3%2%1", 7, 8), "%3%2%1 7x8");
}

struct SizeCase
{
    int storedWidth, storedHeight, maskWidth, maskHeight;
    std::optional<QSize> expected;
};

class RestoredSize : public ::testing::TestWithParam<SizeCase>
{ };

TEST_P(RestoredSize, HeightFollowsTheTemplatesAspect)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(LayerPlacement::RestoredSize(c.storedWidth, c.storedHeight, c.maskWidth, c.maskHeight), c.expected);
}

// Worked: 300 * 450 / 350 = 385.71, so 386. In the last row the height, 2000000000 * 1000, exceeds
// int and is clamped to 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, RestoredSize,
                         ::testing::Values(SizeCase{300, 999, 350, 450, QSize(300, 386)}, // 385.71 rounds up
                                           SizeCase{100, 1, 400, 450, QSize(100, 112)},   // 112.5: half to even
                                           SizeCase{100, 1, 400, 454, QSize(100, 114)},   // 113.5: half to even
                                           SizeCase{300, 0, 350, 450, std::nullopt},      // stored height 0: own size
                                           SizeCase{300, -1, 350, 450, std::nullopt},
                                           SizeCase{0, 400, 350, 450, std::nullopt}, // nothing stored
                                           SizeCase{300, 400, 0, 0,
                                                    std::nullopt}, // no template drawn yet: position only
                                           SizeCase{2000000000, 1, 1, 1000, QSize(2000000000, 2147483647)}));

} // namespace
