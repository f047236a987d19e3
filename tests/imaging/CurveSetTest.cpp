/*
 * Tests CurveSet's editing rules and its tables. Each channel's curve keeps 2 to 32 points with
 * strictly rising inputs in 0..255, and its first and last points can be neither removed nor moved
 * onto their neighbours' inputs. Tables() gives one table per channel with the all-colours curve
 * applied after the channel's own, and ApplyCurveTables writes the mapped pixels into a separate
 * target.
 */
#include "platform/imaging/CurveSet.h"

#include <gtest/gtest.h>

namespace {

using Points = CurveSet::Points;

TEST(CurveSetTest, EditsKeepTwoToThirtyTwoAscendingPoints)
{
    CurveSet c;
    EXPECT_TRUE(c.IsIdentity());
    // AddPoint returns the new point's index, here 1 between the two ends of the default curve, or
    // -1 when the point is refused.
    EXPECT_EQ(c.AddPoint(ieccRed, {128, 100}), 1);
    EXPECT_EQ(c.AddPoint(ieccRed, {128, 50}), -1) << "an input that is taken";
    EXPECT_EQ(c.AddPoint(ieccRed, {300, 50}), -1) << "off the scale";
    EXPECT_FALSE(c.MovePoint(ieccRed, 1, {255, 10})) << "onto the last point's input";
    EXPECT_FALSE(c.MovePoint(ieccRed, 1, {0, 10})) << "onto the first point's input";
    EXPECT_TRUE(c.MovePoint(ieccRed, 1, {60, 10}));
    EXPECT_FALSE(c.RemovePoint(ieccRed, 0)) << "the first stays";
    EXPECT_FALSE(c.RemovePoint(ieccRed, 2)) << "the last stays";
    // Removing the one inner point restores the default curve, so the set is the identity again.
    EXPECT_TRUE(c.RemovePoint(ieccRed, 1));
    EXPECT_TRUE(c.IsIdentity());

    // Thirty points at 8, 16, .. 240 with the two ends make 32, the most a curve may hold.
    for (int x = 1; x <= 30; ++x)
        ASSERT_GE(c.AddPoint(ieccBlue, {x * 8, x * 8}), 0);
    EXPECT_EQ(c.Curve(ieccBlue).size(), 32u);
    EXPECT_EQ(c.AddPoint(ieccBlue, {250, 1}), -1) << "full";

    const struct
    {
        Points points;
        bool valid;
    } rows[] = {
        {{{0, 0}, {255, 255}}, true},
        {{{5, 32}, {240, 245}}, true}, // end points need not be at 0 and 255
        {{{0, 0}}, false},
        {{{0, 0}, {10, 5}, {10, 7}, {255, 255}}, false},
        {{{0, 0}, {100, 5}, {50, 7}, {255, 255}}, false},
        {{{0, 0}, {256, 255}}, false},
        {Points(33, QPoint(0, 0)), false},
    };
    // Rejected rows in order: one point, a repeated input 10, inputs falling from 100 to 50, an
    // input of 256, and 33 points.
    for (const auto& row : rows)
        EXPECT_EQ(CurveSet::IsValidCurve(row.points), row.valid) << row.points.size();
}

TEST(CurveSetTest, TablesFoldTheAllColoursCurveAfterEachChannel)
{
    CurveSet c;
    ASSERT_TRUE(c.SetCurve(ieccRed, {{0, 255}, {255, 0}})); // inverts red
    ASSERT_TRUE(c.SetCurve(ieccRGB, {{0, 0}, {255, 128}})); // halves everything
    const auto t = c.Tables();
    const proc::Lut all = proc::CurveLut(c.Curve(ieccRGB));
    for (int v : {0, 1, 100, 254, 255}) {
        // Red is inverted and then passed through the all-colours curve, so red v reads the
        // all-colours table at 255 - v; green has no curve of its own and reads it at v.
        EXPECT_EQ(t[0][size_t(v)], all[size_t(255 - v)]);
        EXPECT_EQ(t[1][size_t(v)], all[size_t(v)]);
    }

    Picture source(QImage(3, 2, QImage::Format_ARGB32));
    source.Image().fill(qRgba(10, 20, 30, 77));
    Picture target;
    ApplyCurveTables(source, target, t);
    ASSERT_EQ(target.Image().size(), QSize(3, 2));
    // Each channel is looked up in its own table and alpha 77 is copied unchanged.
    EXPECT_EQ(target.Image().pixel(2, 1), qRgba(t[0][10], t[1][20], t[2][30], 77));
    EXPECT_EQ(source.Image().pixel(2, 1), qRgba(10, 20, 30, 77)) << "the source stays";

    CurveSet identity;
    Picture same;
    // With identity tables the target is an exact copy of the source.
    ApplyCurveTables(source, same, identity.Tables());
    EXPECT_EQ(same.Image(), source.Image());
}

} // namespace
