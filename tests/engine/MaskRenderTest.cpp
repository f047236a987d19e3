#include "engine/MaskRender.h"
#include "tests/engine/MaskElements.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace maskelements;

TEST(RenderMask, FrameSetsSizeAndWhiteBecomesTransparent)
{
    const QImage img = RenderMask({
        Element(TDrawType::Rec, Red, 0, 0, 0, 40, 30),
        Element(TDrawType::Rec, White, 0, 5, 5, 15, 15),      // a hole in the red
        Element(TDrawType::Rec, NearWhite, 0, 20, 5, 30, 15), // stays
        Element(TDrawType::Elli, Blue, 1, 0, 16, 40, 30),     // clear: outline only
    });
    ASSERT_EQ(img.size(), QSize(40, 30));
    EXPECT_EQ(img.format(), QImage::Format_ARGB32);
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(5, 5), qRgba(255, 255, 255, 0));
    EXPECT_EQ(img.pixel(14, 14), qRgba(255, 255, 255, 0));
    EXPECT_EQ(img.pixel(15, 15), qRgb(255, 0, 0)); // right and bottom edges are exclusive
    EXPECT_EQ(img.pixel(25, 10), qRgb(254, 255, 255));
    EXPECT_EQ(img.pixel(20, 23), qRgb(255, 0, 0)); // inside the clear ellipse
    EXPECT_EQ(img.pixel(20, 16), qRgb(0, 0, 255)); // its outline, top and bottom
    EXPECT_EQ(img.pixel(20, 29), qRgb(0, 0, 255));
}

TEST(RenderMask, OutsideAnOffsetFrameIsTransparent)
{
    const QImage img = RenderMask({Element(TDrawType::Rec, Red, 0, 10, 0, 30, 20)});
    ASSERT_EQ(img.size(), QSize(20, 20));
    EXPECT_EQ(qAlpha(img.pixel(9, 5)), 0);
    EXPECT_EQ(img.pixel(10, 5), qRgb(255, 0, 0));
}

TEST(RenderMask, FrameOfAnyDrawTypeStillFills)
{
    const QImage img =
        RenderMask({Element(TDrawType(7), Red, 0, 0, 0, 8, 8), Element(TDrawType(2), Blue, 0, 0, 0, 8, 8)});
    ASSERT_EQ(img.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(img.pixel(x, y), qRgb(255, 0, 0));
}

TEST(RenderMask, NoElementsOrNoAreaGiveNoPicture)
{
    EXPECT_TRUE(RenderMask({}).isNull());
    EXPECT_TRUE(RenderMask({Element(TDrawType::Rec, Red, 0, 10, 0, 10, 20)}).isNull());
    EXPECT_TRUE(RenderMask({Element(TDrawType::Rec, Red, 0, 10, 0, 0, 20)}).isNull());
}

TEST(RenderMask, ExtremeCoordinatesDrawNothing)
{
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const QImage img = RenderMask({Element(TDrawType::Rec, Red, 0, 0, 0, 4, 4),
                                   Element(TDrawType::Elli, Blue, 0, Min, Min, Max, Max, Max),
                                   Element(TDrawType::Rec, Blue, 0, Max - 1, 0, Max, 4, Min)});
    ASSERT_EQ(img.size(), QSize(4, 4));
    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0));
}

// The pixels a brush style sets in an 8 x 8 block: bit y * 8 + x.
quint64 Pattern(int style)
{
    const QImage img = RenderMask(
        {Element(TDrawType::Rec, White, 0, 0, 0, 24, 24), Element(TDrawType::Rec, Blue, style, 0, 0, 24, 24, 0)});
    quint64 bits = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (img.pixel(8 + x, 8 + y) == qRgb(0, 0, 255))
                bits |= quint64(1) << (y * 8 + x);
    return bits;
}

// The block of one line of the given direction (dx, dy) through (x0, y0), wrapping.
quint64 Line(int x0, int y0, int dx, int dy)
{
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= quint64(1) << (((y0 + i * dy) & 7) * 8 + ((x0 + i * dx) & 7));
    return bits;
}

// Whether `bits` is one line of that direction, wherever the hatch's phase puts it.
bool IsLine(quint64 bits, int dx, int dy)
{
    for (int i = 0; i < 8; ++i)
        if (bits == Line(dx == 0 ? i : 0, dx == 0 ? 0 : i, dx, dy))
            return true;
    return false;
}

TEST(RenderMask, BrushStylesAreTheEightPatternsAndOthersSolid)
{
    EXPECT_EQ(MaskBrushStyle(0x101), Qt::NoBrush); // only the low byte counts
    EXPECT_EQ(MaskBrushStyle(-1), Qt::SolidPattern);
    EXPECT_EQ(Pattern(0), ~quint64(0));
    EXPECT_EQ(Pattern(1), 0u);
    EXPECT_TRUE(IsLine(Pattern(2), 1, 0));  // horizontal
    EXPECT_TRUE(IsLine(Pattern(3), 0, 1));  // vertical
    EXPECT_TRUE(IsLine(Pattern(4), 1, 1));  // forward: top-left to bottom-right
    EXPECT_TRUE(IsLine(Pattern(5), -1, 1)); // backward
    EXPECT_EQ(Pattern(6), Pattern(2) | Pattern(3));
    EXPECT_EQ(Pattern(7), Pattern(4) | Pattern(5));
    EXPECT_EQ(Pattern(8), ~quint64(0));
}

} // namespace
