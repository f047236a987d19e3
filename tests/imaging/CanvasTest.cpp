/*
 * Checks by single pixels how Canvas paints into a Picture: hatch and solid brush fills, a
 * rectangle outline under a clear brush, a filled ellipse and a one-pixel line. Each test starts
 * from a plain background, draws once, then expects chosen pixels to carry the drawing colour and
 * others to keep the background colour.
 */
#include "platform/imaging/Canvas.h"

#include <gtest/gtest.h>

using Style = Canvas::BrushStyle;

TEST(Canvas, HatchBrushesDrawTheirLinesAndLeaveTheGaps)
{
    // Pixels known by hand for each style: lines on, gaps off.
    const struct
    {
        // Which brush style is checked; its number is printed with any failing pixel.
        Style style;
        // Pixels that must turn black and pixels that must stay red. The 'on' points put
        // horizontal lines on rows 8 and 16 and vertical ones on columns 8 and 16.
        std::vector<QPoint> on, off;
    } cases[] = {
        {Style::Horizontal, {{10, 8}, {9, 16}}, {{3, 9}, {8, 12}}},
        {Style::Vertical, {{8, 10}, {16, 9}}, {{9, 8}, {12, 16}}},
        {Style::FDiagonal, {{9, 9}, {11, 11}, {18, 10}}, {{10, 11}, {9, 10}}},
        {Style::BDiagonal, {{8, 15}, {15, 8}, {10, 13}}, {{8, 8}, {10, 10}}},
        {Style::Cross, {{8, 13}, {13, 8}}, {{9, 9}, {13, 13}}},
        {Style::DiagCross, {{9, 9}, {10, 13}}, {{8, 9}, {12, 13}}},
        {Style::Solid, {{9, 9}, {13, 14}}, {}},
        {Style::Clear, {}, {{9, 9}, {13, 14}}},
    };
    for (const auto& c : cases) {
        // A fresh red picture for each case, so one style's paint cannot satisfy the next case's
        // checks.
        Picture p(24, 24, Qt::red);
        Canvas canvas(p);
        canvas.SetBrush(Qt::black, c.style);
        // The box runs from (8,8) up to but not including (20,20).
        canvas.FillRect(8, 8, 20, 20);
        for (QPoint q : c.on)
            EXPECT_EQ(p.Image().pixel(q), qRgb(0, 0, 0)) << int(c.style) << " " << q.x() << "," << q.y();
        for (QPoint q : c.off)
            EXPECT_EQ(p.Image().pixel(q), qRgb(255, 0, 0)) << int(c.style) << " " << q.x() << "," << q.y();
        // (7,8) lies just left of the box and (20,20) just past its far corner; both must stay red
        // for every style, Clear included.
        EXPECT_EQ(p.Image().pixel(7, 8), qRgb(255, 0, 0)); // outside the box
        EXPECT_EQ(p.Image().pixel(20, 20), qRgb(255, 0, 0));
    }
}

TEST(Canvas, RectangleOutlineCoversTheBoxEdgeAndEllipseStaysInside)
{
    Picture p(20, 20, Qt::white);
    Canvas canvas(p);
    canvas.SetPen(Qt::blue, 1);
    canvas.SetBrush(Qt::green, Style::Clear);
    // Drawn with x from 12 to 2 and y from 14 to 4 to show the corners are put in order first.
    canvas.Rectangle(12, 14, 2, 4); // corners in either order
    const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    EXPECT_EQ(p.Image().pixel(2, 4), blue);
    // The outline reaches (11,13) but not (12,13): the far edges sit one pixel inside the given
    // corner.
    EXPECT_EQ(p.Image().pixel(11, 13), blue);
    EXPECT_EQ(p.Image().pixel(12, 13), white);
    EXPECT_EQ(p.Image().pixel(6, 8), white); // clear brush: inside untouched
    EXPECT_EQ(p.Image().pixel(1, 4), white);

    Picture e(20, 20, Qt::white);
    Canvas ec(e);
    ec.SetPen(Qt::black);
    ec.SetBrush(Qt::black);
    // Filled black in the box 0..20 by 0..10: the centre (10,5) is black, while the box corner
    // (0,0) and (10,10), just below, stay white.
    ec.Ellipse(0, 0, 20, 10);
    EXPECT_EQ(e.Image().pixel(10, 5), qRgb(0, 0, 0));
    EXPECT_EQ(e.Image().pixel(0, 0), white);
    EXPECT_EQ(e.Image().pixel(10, 10), white);
}

TEST(Canvas, LineLeavesOutItsEndPoint)
{
    Picture p(10, 5, Qt::white);
    Canvas canvas(p);
    canvas.SetPen(Qt::black, 1);
    // A line from x 0 to 6 on row 2 blackens pixels 0 to 5 only.
    canvas.Line(0, 2, 6, 2);
    EXPECT_EQ(p.Image().pixel(0, 2), qRgb(0, 0, 0));
    EXPECT_EQ(p.Image().pixel(5, 2), qRgb(0, 0, 0));
    EXPECT_EQ(p.Image().pixel(6, 2), qRgb(255, 255, 255));
    // Row 1 stays white, so a one-pixel pen adds nothing above the line.
    EXPECT_EQ(p.Image().pixel(3, 1), qRgb(255, 255, 255));
}
