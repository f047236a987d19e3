/*
 * Exercises CurveControl with synthetic mouse input and checks the curve points it keeps, the line
 * it paints against proc::CurveLut, and its throttled preview. Press takes a point in curve values
 * and maps it with ToScreen, while DragTo and Release take widget coordinates, so points can be
 * dragged outside the 0..255 area. The preview test calls AssignSource and SetPreviewTarget before
 * the curves change.
 */
#include "platform/widgets/CurveControl.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Points = CurveSet::Points;

class CurveControlTest : public ::testing::Test
{
protected:
    void Press(QPoint value) { QTest::mousePress(&control, Qt::LeftButton, {}, At(value)); }
    void DragTo(QPoint screen)
    {
        // The move carries no button of its own but reports the left button as held, as during a
        // drag.
        QMouseEvent move(QEvent::MouseMove, screen, control.mapToGlobal(screen), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&control, &move);
    }
    void Release(QPoint screen) { QTest::mouseRelease(&control, Qt::LeftButton, {}, screen); }
    QPoint At(QPoint value) const { return control.ToScreen(value).toPoint(); }

    CurveControl control;
};

TEST_F(CurveControlTest, ClickAddsDragMovesDragOutRemoves)
{
    control.SetChannel(ieccGreen);
    int changes = 0;
    control.OnChange = [&] { ++changes; };

    Press({128, 128});
    Release(At({128, 128}));
    // Clicking the middle of the straight green curve inserts a third point between the two ends.
    ASSERT_EQ(control.Curves().Curve(ieccGreen).size(), 3u);
    const QPoint added = control.Curves().Curve(ieccGreen)[1];
    EXPECT_NEAR(added.x(), 128, 1);

    Press(added);
    DragTo(At({100, 200}));
    Release(At({100, 200}));
    const QPoint moved = control.Curves().Curve(ieccGreen)[1];
    EXPECT_NEAR(moved.x(), 100, 1);
    EXPECT_NEAR(moved.y(), 200, 1);

    // An end point dragged out stays, at the edge.
    Press({255, 255});
    DragTo(QPoint(450, -30));
    Release(QPoint(450, -30));
    EXPECT_EQ(control.Curves().Curve(ieccGreen).size(), 3u);

    // A middle point dragged below the area is removed, leaving only the two ends.
    Press(moved);
    DragTo(QPoint(200, 430));
    Release(QPoint(200, 430));
    EXPECT_EQ(control.Curves().Curve(ieccGreen), (Points{{0, 0}, {255, 255}}));
    EXPECT_TRUE(control.Curves().IsIdentity()) << "only the shown channel was edited";
    EXPECT_GE(changes, 3);
}

TEST_F(CurveControlTest, DraggedPointStaysBetweenItsNeighbours)
{
    CurveSet c;
    ASSERT_TRUE(c.SetCurve(ieccRGB, {{0, 0}, {50, 60}, {100, 90}, {255, 255}}));
    control.SetCurves(c);
    Press({50, 60});
    DragTo(At({180, 60}));
    Release(At({180, 60}));
    // The right neighbour sits at x = 100, so a drag to 180 stops at 99.
    EXPECT_EQ(control.Curves().Curve(ieccRGB)[1].x(), 99);
}

TEST_F(CurveControlTest, TheCurveDrawnIsTheTableThePhotoGets)
{
    CurveSet c;
    ASSERT_TRUE(c.SetCurve(ieccRGB, {{0, 0}, {64, 150}, {255, 255}}));
    control.SetCurves(c);
    control.ShowHistogram = false;
    control.ShowDiagonal = false;
    control.ShowCursorSight = false;
    const QImage shot = control.grab().toImage();
    const proc::Lut lut = proc::CurveLut(c.Curve(ieccRGB));
    for (int v : {32, 100, 180, 230}) {
        const QPointF p = control.ToScreen(QPoint(v, lut[size_t(v)]));
        EXPECT_LT(qGray(shot.pixel(p.toPoint())), 128) << "the line at " << v;
        // Twelve levels below the curve, clamped to 0..255, the plot must still be light.
        const QPointF off = control.ToScreen(QPoint(v, std::clamp(lut[size_t(v)] - 12, 0, 255)));
        EXPECT_GT(qGray(shot.pixel(off.toPoint())), 200) << "nothing below it at " << v;
    }
}

TEST_F(CurveControlTest, PreviewFollowsOncePerFrameAndFlushesOnDemand)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(qRgb(100, 150, 200));
    Picture source(img);
    Picture target = source;
    int repaints = 0;
    control.AssignSource(source);
    control.SetPreviewTarget(&target, [&] { ++repaints; });

    // A burst of changes faster than a frame is written once.
    CurveSet c;
    // Twenty curve changes are made back to back, and the control must write the preview only once
    // after FrameMs has passed.
    for (int y = 10; y <= 200; y += 10) {
        ASSERT_TRUE(c.SetCurve(ieccRed, {{0, 0}, {100, y}, {255, 255}}));
        control.SetCurves(c);
    }
    EXPECT_EQ(control.PreviewCount(), 0);
    QTest::qWait(CurveControl::FrameMs * 4);
    EXPECT_EQ(control.PreviewCount(), 1);
    EXPECT_EQ(repaints, 1);
    // The last curve maps 100 to 200 on red only, so red goes from 100 to 200 while green and blue
    // stay as they were.
    EXPECT_EQ(target.Image().pixel(5, 5), qRgb(200, 150, 200));

    control.ResetAllCurves();
    // FlushPreview writes a pending change at once, without waiting for the frame timer.
    control.FlushPreview();
    EXPECT_EQ(target.Image(), source.Image());
    control.FlushPreview();
    EXPECT_EQ(control.PreviewCount(), 2) << "nothing pending, nothing written";

    control.SetPreviewTarget(nullptr);
    control.SetCurves(c);
    control.FlushPreview();
    EXPECT_EQ(target.Image(), source.Image()) << "no target, no preview";
}

} // namespace
