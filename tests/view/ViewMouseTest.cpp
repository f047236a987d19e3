/*
 * Drives LayeredView with MouseDown, MouseMove and MouseUp in client coordinates. It checks moving
 * a layer, resizing it by its handles, rotating it, scrolling, and the cursor chosen at a point.
 * The fixture shows a 400 x 300 photo at 50 % with a 100 x 80 layer, leaves layer 0 current, and
 * records every OnLayerNotify call. That lets the tests check that a gesture is reported once, at
 * its end, with the right event. Drag sends a press, a move to the midpoint, the final move and a
 * release.
 */
#include "platform/view/LayeredView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A photo 400 x 300 shown at 50 % in a 200 x 150 client, a template layer 100 x 80 at (100, 60).
struct ViewMouseFixture
{
    LayeredView v;
    std::vector<std::pair<int, LayerEvent>> events;
    ViewMouseFixture()
    {
        v.SetClientSize(200, 150);
        v.Layers(0).Bitmap = LayerBitmap(400, 300, Qt::gray);
        // The layer is placed at bitmap (100, 60) and given its picture afterwards. Update
        // recomputes the view before the zoom and mode are set.
        v.LayersAdd(100, 60);
        v.Layers(1).Bitmap = LayerBitmap(100, 80, Qt::blue);
        v.SetZoom(50);
        v.Update();
        v.SetLayersCurrent(0);
        v.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
        v.OnLayerNotify = [this](int layer, LayerEvent e) { events.emplace_back(layer, e); };
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        v.MouseDown(x0, y0, Qt::LeftButton);
        v.MouseMove((x0 + x1) / 2, (y0 + y1) / 2);
        v.MouseMove(x1, y1);
        v.MouseUp(x1, y1);
    }
};
} // namespace

TEST(ViewMouse, DragMovesTheLayerAndReportsMovedOnceAtTheEnd)
{
    ViewMouseFixture f;
    // The layer's body spans screen (50, 30) to (100, 70).
    f.v.MouseDown(70, 50, Qt::LeftButton);
    EXPECT_EQ(f.v.LayersCurrent(), 1) << "pressing a layer makes it current";
    f.v.MouseMove(80, 55);
    f.v.MouseMove(90, 60);
    EXPECT_TRUE(f.events.empty()) << "nothing reported while dragging";
    f.v.MouseUp(90, 60);
    EXPECT_EQ(f.v.Layers(1).PosX, 140);
    EXPECT_EQ(f.v.Layers(1).PosY, 80);
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0], std::make_pair(1, ielMoved));
}

TEST(ViewMouse, PressOnEmptyGroundOrOnThePhotoMovesNothing)
{
    ViewMouseFixture f;
    // The press at (10, 10) lands left of the layer's body, on the photo, which is not selectable.
    f.Drag(10, 10, 40, 40);
    EXPECT_EQ(f.v.Layers(0).PosX, 0);
    EXPECT_EQ(f.v.Layers(1).PosX, 100);
    EXPECT_TRUE(f.events.empty());
    f.v.MouseDown(70, 50, Qt::RightButton);
    f.v.MouseMove(90, 60);
    f.v.MouseUp(90, 60);
    EXPECT_EQ(f.v.Layers(1).PosX, 100) << "only the left button drags";
}

// One handle drag, given in screen pixels, together with the layer rectangle expected afterwards
// in bitmap pixels.
struct ResizeCase
{
    const char* name;
    int handleX, handleY; // screen position of the handle pressed
    int dx, dy;
    bool forceAlt;
    QRect expected; // bitmap pixels
};

class ViewMouseResize : public ::testing::TestWithParam<ResizeCase>
{ };

TEST_P(ViewMouseResize, Handles)
{
    const ResizeCase c = GetParam();
    ViewMouseFixture f;
    f.v.SetLayersCurrent(1);
    f.v.ForceALTkey = c.forceAlt;
    // The bottom-right handle (100, 70) is bitmap (200, 140). A free drag of (10, 20) becomes (20,
    // 40), giving 120 x 120. With the aspect kept, a width of 150 forces a height of 120. Dragging
    // the right edge by -20 gives 80 x 64. The top-left drag gives 120 x 96 anchored at (200,
    // 140), so x = 80 and y = 44. Shrinking past zero stops at 1 x 1.
    f.Drag(c.handleX, c.handleY, c.handleX + c.dx, c.handleY + c.dy);
    EXPECT_EQ(f.v.Layers(1).Rect(), c.expected) << c.name;
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.events[0].second, ielResized) << "a resize is not reported as a move";
}

// Layer at (100, 60) 100 x 80, aspect 5:4; screen = bitmap / 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewMouseResize,
    ::testing::Values(ResizeCase{"free corner", 100, 70, 10, 20, false, QRect(100, 60, 120, 120)},
                      ResizeCase{"kept aspect, corner", 100, 70, 25, 5, true, QRect(100, 60, 150, 120)},
                      ResizeCase{"kept aspect, right edge", 100, 50, -10, 0, true, QRect(100, 60, 80, 64)},
                      ResizeCase{"kept aspect, top-left corner", 50, 30, -10, 0, true, QRect(80, 44, 120, 96)},
                      ResizeCase{"never below one pixel", 100, 70, -200, -200, false, QRect(100, 60, 1, 1)}));

TEST(ViewMouse, ScrollingAndMovingNeverAtOnce)
{
    ViewMouseFixture f;
    // At 200 % the layer's body spans screen 200 to 400 by 120 to 280, so (250, 150) is on it.
    // Dragging by (-20, -10) scrolls the view by (20, 10) screen pixels.
    f.v.SetZoom(200); // 800 x 600 on screen: room to scroll
    f.v.SetMouseInteractGeneral(miScroll);
    f.v.MouseDown(250, 150, Qt::LeftButton); // on the layer's body at this zoom
    f.v.MouseMove(230, 140);
    f.v.MouseUp(230, 140);
    EXPECT_EQ(f.v.ViewX(), 20);
    EXPECT_EQ(f.v.ViewY(), 10);
    EXPECT_EQ(f.v.Layers(1).PosX, 100) << "the layer stays while scrolling";
    EXPECT_TRUE(f.events.empty());

    // Setting the layer modes clears miScroll. A drag of 20 screen pixels at 200 % then moves the
    // layer 10 bitmap pixels: 100 becomes 110.
    f.v.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    f.Drag(230, 140, 250, 150);
    EXPECT_EQ(f.v.ViewX(), 20) << "no scrolling while layers move";
    EXPECT_EQ(f.v.Layers(1).PosX, 110);
}

TEST(ViewMouse, RotateDragTurnsTheLayerAboutItsCentre)
{
    ViewMouseFixture f;
    f.v.SetMouseInteractLayers(mlRotateLayers);
    f.v.SetLayersCurrent(1);
    // Centre on screen (75, 50); pull the right edge's handle up to above the centre.
    f.Drag(100, 50, 75, 25);
    EXPECT_NEAR(f.v.Layers(1).Rotate, 90, 1e-9) << "counter-clockwise is positive";
    EXPECT_EQ(f.events.back().second, ielRotated);
}

TEST(ViewMouse, AutoCursorsOverHandlesAndBodies)
{
    ViewMouseFixture f;
    f.v.SetLayersCurrent(1);
    // (100, 70) is layer 1's bottom-right handle, (70, 50) its body, and (10, 10) the bare photo.
    // In scroll mode the cursor that was set shows over the body. With AutoCursors off, that
    // cursor stays even after move mode returns.
    EXPECT_EQ(f.v.CursorAt(100, 70), ViewCursor::crSizeNWSE);
    EXPECT_EQ(f.v.CursorAt(70, 50), ViewCursor::crSizeAll);
    EXPECT_EQ(f.v.CursorAt(10, 10), ViewCursor::CrossHair);
    f.v.SetMouseInteractGeneral(miScroll);
    f.v.SetCursor(ViewCursor::OpenHand);
    EXPECT_EQ(f.v.CursorAt(70, 50), ViewCursor::OpenHand);
    f.v.AutoCursors = false;
    f.v.SetMouseInteractLayers(mlMoveLayers);
    EXPECT_EQ(f.v.CursorAt(70, 50), ViewCursor::OpenHand);
}
