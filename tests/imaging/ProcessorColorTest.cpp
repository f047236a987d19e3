/*
 * Checks proc's per-pixel colour operations against exact values on tiny one-row pictures. Each
 * test builds its picture with Pixels, runs one operation in place and reads single pixels back,
 * so every expected number can be traced by hand.
 */
#include "platform/imaging/Processor.h"

#include <gtest/gtest.h>

namespace {
// Pixel x of the one-row RGB32 picture is the x-th colour given, so each input is addressed by its
// column.
Picture Pixels(std::initializer_list<QRgb> colours)
{
    QImage img(int(colours.size()), 1, QImage::Format_RGB32);
    int x = 0;
    for (QRgb c : colours)
        img.setPixel(x++, 0, c);
    return Picture(img);
}
} // namespace

TEST(ConvertToGray, UsesRec601Luma)
{
    // The expected values are Y = 0.299 R + 0.587 G + 0.114 B, rounded. Pure green gives 149.7, so
    // 150, and (10, 20, 30) gives 2.99 + 11.74 + 3.42 = 18.15, so 18.
    const struct
    {
        QRgb in;
        int y;
    } cases[] = {
        {qRgb(255, 0, 0), 76},  {qRgb(0, 255, 0), 150},     {qRgb(0, 0, 255), 29},
        {qRgb(10, 20, 30), 18}, {qRgb(255, 255, 255), 255}, {qRgb(0, 0, 0), 0},
    };
    for (const auto& c : cases) {
        Picture p = Pixels({c.in});
        proc::ConvertToGray(p);
        EXPECT_EQ(p.Image().pixel(0, 0), qRgb(c.y, c.y, c.y));
    }
}

TEST(CalcAverageRGB, TruncatesEachChannelMean)
{
    // Means are truncated, not rounded. Here red 0.5 gives 0, green 1.5 gives 1 and blue 127.5
    // gives 127. In the next line blue (2 + 2 + 4) / 3 = 2.67 gives 2.
    EXPECT_EQ(proc::CalcAverageRGB(Pixels({qRgb(0, 0, 0), qRgb(1, 3, 255)})), qRgb(0, 1, 127));
    EXPECT_EQ(proc::CalcAverageRGB(Pixels({qRgb(2, 2, 2), qRgb(2, 2, 2), qRgb(3, 3, 4)})), qRgb(2, 2, 2));
    // Large enough to be summed on several threads.
    Picture big(1500, 1000, QColor(200, 100, 50));
    for (int x = 0; x < 1500; ++x)
        big.Image().setPixel(x, 0, qRgb(255, 255, 255));
    EXPECT_EQ(proc::CalcAverageRGB(big), qRgb(200, 100, 50)); // + 55/1000 etc., truncated away
}

TEST(SetTransparentColors, TouchesExactlyTheColoursInRange)
{
    Picture p = Pixels({qRgb(255, 255, 255), qRgb(254, 255, 255), qRgb(255, 255, 254), qRgb(0, 0, 0)});
    // The range is white alone, with 0 as the last argument. Only the exact match loses its alpha,
    // and colours one step off on a single channel stay opaque.
    proc::SetTransparentColors(p, qRgb(255, 255, 255), qRgb(255, 255, 255), 0);
    ASSERT_TRUE(p.HasAlpha());
    EXPECT_EQ(p.Image().pixel(0, 0), qRgba(255, 255, 255, 0));
    EXPECT_EQ(p.Image().pixel(1, 0), qRgba(254, 255, 255, 255));
    EXPECT_EQ(p.Image().pixel(2, 0), qRgba(255, 255, 254, 255));
    EXPECT_EQ(p.Image().pixel(3, 0), qRgba(0, 0, 0, 255));
}

TEST(WhiteBalance, WhiteAtMakesThePickedPixelNeutral)
{
    Picture p = Pixels({qRgb(200, 160, 100), qRgb(100, 80, 50), qRgb(0, 0, 0)});
    // The picked pixel sets per-channel gains that make it grey at its brightest channel. Green is
    // scaled by 200 / 160 and blue by 200 / 100, so (100, 80, 50) becomes (100, 100, 100).
    proc::WhiteBalance_WhiteAt(p, 0, 0);
    EXPECT_EQ(p.Image().pixel(0, 0), qRgb(200, 200, 200));
    EXPECT_EQ(p.Image().pixel(1, 0), qRgb(100, 100, 100));
    EXPECT_EQ(p.Image().pixel(2, 0), qRgb(0, 0, 0));
    proc::WhiteBalance_WhiteAt(p, 5, 0); // outside: nothing happens
    EXPECT_EQ(p.Image().pixel(0, 0), qRgb(200, 200, 200));
}

TEST(AdjustGainOffset, StretchesEachChannelToTheFullRange)
{
    Picture p = Pixels({qRgb(50, 0, 10), qRgb(150, 255, 20), qRgb(100, 128, 15)});
    // Each channel is mapped from its own minimum and maximum onto 0..255. Red 50..150 puts 100 at
    // 127.5, read as 128; blue 10..20 puts 15 there too.
    proc::AdjustGainOffset(p);
    EXPECT_EQ(p.Image().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(p.Image().pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(p.Image().pixel(2, 0), qRgb(128, 128, 128));
}

TEST(CurveLut, PassesThroughItsPointsMonotoneAndClamped)
{
    const std::vector<std::vector<QPoint>> curves = {
        {{0, 0}, {255, 255}},
        {{0, 0}, {64, 120}, {128, 190}, {255, 255}},
        {{0, 30}, {10, 250}, {20, 255}, {255, 255}}, // steep start: a plain spline overshoots
        {{30, 0}, {60, 0}, {61, 255}, {200, 255}},
        {{0, 255}, {128, 128}, {255, 0}}, // falling
    };
    for (const auto& pts : curves) {
        const proc::Lut lut = proc::CurveLut(pts);
        for (const QPoint& p : pts)
            EXPECT_EQ(lut[p.x()], p.y());
        const bool rising = pts.front().y() <= pts.back().y();
        for (int v = 1; v < 256; ++v)
            ASSERT_TRUE(rising ? lut[v] >= lut[v - 1] : lut[v] <= lut[v - 1]) << v;
        EXPECT_EQ(lut[0], pts.front().y()); // flat before the first point
        EXPECT_EQ(lut[255], pts.back().y());
    }
    EXPECT_EQ(proc::CurveLut({{0, 0}, {255, 255}})[77], 77);
}

TEST(ApplyCurves, AllColoursCurveFollowsTheChannelCurve)
{
    proc::Lut id{}, inv{}, half{};
    for (int v = 0; v < 256; ++v)
        id[v] = quint8(v), inv[v] = quint8(255 - v), half[v] = quint8(v / 2);
    Picture p = Pixels({qRgb(10, 100, 200)});
    // The result shows how the arguments are used: red, green and blue tables come first, then the
    // last table on top of each. Red 10 inverts to 245 and halves to 122.
    proc::ApplyCurves(p, inv, id, half, half);
    EXPECT_EQ(p.Image().pixel(0, 0), qRgb((255 - 10) / 2, 100 / 2, 200 / 2 / 2));
}
