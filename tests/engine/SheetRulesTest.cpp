/*
 * Tests the arithmetic in SheetRules: the print resolution that makes a picture as wide as its
 * template, the gap kept between pictures, the preview size used for rotation, and a pixel's
 * average brightness. Each case gives exact inputs and the expected result, including rounding and
 * the inputs that yield nothing.
 */
#include "engine/SheetRules.h"

#include <gtest/gtest.h>

namespace {

struct ResolutionCase
{
    int width, maskWidth;
    // Empty when no resolution can be given.
    std::optional<int> dpi;
};

class PrintResolution : public ::testing::TestWithParam<ResolutionCase>
{ };

TEST_P(PrintResolution, PrintsThePhotoAsWideAsTheTemplate)
{
    EXPECT_EQ(SheetRules::PrintResolution(GetParam().width, GetParam().maskWidth), GetParam().dpi);
}

// The resolution is width * 254 / maskWidth, rounded half to even; for example 413 * 254 / 350 =
// 299.72, which gives 300. A zero or negative input, or a result that would round below 1, gives
// none.
INSTANTIATE_TEST_SUITE_P(Cases, PrintResolution,
                         ::testing::Values(ResolutionCase{413, 350, 300}, // 299.72
                                           ResolutionCase{827, 350, 600}, // 600.17
                                           ResolutionCase{1000, 254, 1000},
                                           ResolutionCase{125, 254, 125},        // exactly 125.0
                                           ResolutionCase{5, 1016, 1},           // 1.25 rounds down
                                           ResolutionCase{7, 1016, 2},           // 1.75 rounds up
                                           ResolutionCase{10, 1016, 2},          // 2.5: half to even
                                           ResolutionCase{14, 1016, 4},          // 3.5: half to even
                                           ResolutionCase{413, 0, std::nullopt}, // no template drawn
                                           ResolutionCase{413, -350, std::nullopt},
                                           ResolutionCase{0, 350, std::nullopt},   // no picture
                                           ResolutionCase{1, 100000, std::nullopt} // below 1 dpi
                                           ));

TEST(SheetRules, GapIsLeftOutOnlyForOneByOneAndNoGap)
{
    // Only the first value 6 drops the gap; -1 and 7 keep the given gap.
    EXPECT_EQ(SheetRules::SheetGap(6, 25), 0);
    EXPECT_EQ(SheetRules::SheetGap(0, 0), 0);
    EXPECT_EQ(SheetRules::SheetGap(-1, 25), 25);
    EXPECT_EQ(SheetRules::SheetGap(7, 1), 1);
}

struct PreviewCase
{
    int width, height;
    QSize preview;
};

class RotatePreviewSize : public ::testing::TestWithParam<PreviewCase>
{ };

TEST_P(RotatePreviewSize, LongerSideBecomes300)
{
    EXPECT_EQ(SheetRules::RotatePreviewSize(GetParam().width, GetParam().height), GetParam().preview);
}

// The longer side becomes 300 and the shorter scales by the same ratio, truncated. For example,
// 1001 x 3000 gives 100.1, so 100, and 1 x 1000 gives 0.3, so 0. A zero side on input gives 0 x 0.
INSTANTIATE_TEST_SUITE_P(Cases, RotatePreviewSize,
                         ::testing::Values(PreviewCase{4000, 3000, {300, 225}}, PreviewCase{3000, 4000, {225, 300}},
                                           PreviewCase{500, 500, {300, 300}}, PreviewCase{1001, 3000, {100, 300}},
                                           PreviewCase{20000, 30000, {200, 300}}, // no overflow on the way
                                           PreviewCase{1, 1000, {0, 300}},        // a side of 0: nothing to show
                                           PreviewCase{0, 500, {0, 0}}, PreviewCase{500, 0, {0, 0}}));

TEST(SheetRules, BrightnessIsTheTruncatedMeanOfTheChannels)
{
    // The sum of the three channels divided by 3 and truncated: 255 + 255 + 62 = 572, and 572 / 3
    // = 190.67, which gives 190.
    EXPECT_EQ(SheetRules::AverageBrightness(qRgb(190, 190, 190)), 190);
    EXPECT_EQ(SheetRules::AverageBrightness(qRgb(191, 191, 192)), 191); // 191.33
    EXPECT_EQ(SheetRules::AverageBrightness(qRgb(255, 255, 64)), 191);  // 191.33
    EXPECT_EQ(SheetRules::AverageBrightness(qRgb(255, 255, 62)), 190);  // 190.67 truncated
    EXPECT_EQ(SheetRules::AverageBrightness(qRgb(0, 0, 0)), 0);
}

} // namespace
