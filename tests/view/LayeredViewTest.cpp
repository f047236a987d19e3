/*
 * Tests LayeredView's layer list, the mutual exclusion of scrolling and layer moving, the update
 * and paint locks, one-time fitting, and the mapping between client and bitmap coordinates. Layer
 * 0 holds the photo: it survives removals and clears, and removing the current layer falls back to
 * it. WithPhoto puts a plain picture into layer 0 and calls Update, so sizes and offsets are
 * recomputed before a test reads them.
 */
#include "platform/view/LayeredView.h"

#include <gtest/gtest.h>

namespace {
LayeredView& WithPhoto(LayeredView& v, int w, int h)
{
    v.Layers(0).Bitmap = LayerBitmap(w, h, Qt::gray);
    v.Update();
    return v;
}
} // namespace

TEST(LayeredView, LayersAddRemoveAndCurrentLayerRules)
{
    LayeredView v;
    WithPhoto(v, 200, 100);
    EXPECT_EQ(v.LayersCount(), 1);
    EXPECT_FALSE(v.Layers(0).Selectable) << "the photo is never dragged";

    // A new layer gets index 1 and becomes current. Its position of -1 ends up as 0, and its size
    // of 0 stays unset.
    EXPECT_EQ(v.LayersAdd(-1, -1, 0, 0), 1);
    EXPECT_EQ(v.LayersCurrent(), 1);
    EXPECT_EQ(v.Layers(1).PosX, 0);
    // With the size unset, the layer reports the width of the picture (35). An explicit
    // SetWidth(70) then takes over.
    v.Bitmap().SetSize(35, 45);
    EXPECT_EQ(v.Layers(1).Width(), 35) << "an unset size follows the picture";
    v.Layers(1).SetWidth(70);
    EXPECT_EQ(v.Layers(1).Width(), 70);

    // Indices past either end (5 and -1) are ignored, not clamped.
    v.SetLayersCurrent(5);
    EXPECT_EQ(v.LayersCurrent(), 1) << "a layer that does not exist changes nothing";
    v.SetLayersCurrent(-1);
    EXPECT_EQ(v.LayersCurrent(), 1);

    v.LayersRemove(7);
    EXPECT_EQ(v.LayersCount(), 2);
    // Removing the current layer makes layer 0 current. Removing index 7 or layer 0 changes
    // nothing.
    v.LayersRemove(1);
    EXPECT_EQ(v.LayersCount(), 1);
    EXPECT_EQ(v.LayersCurrent(), 0);
    EXPECT_EQ(v.IEBitmap().Width(), 200) << "the photo's properties stay with the photo";
    v.LayersRemove(0);
    EXPECT_EQ(v.LayersCount(), 1) << "layer 0 always exists";

    v.LayersAdd();
    v.LayersAdd();
    // LayersClear(false) drops the added layers but keeps the photo in layer 0. Clear() also
    // empties the photo.
    v.LayersClear(false);
    EXPECT_EQ(v.LayersCount(), 1);
    EXPECT_EQ(v.IEBitmap().Width(), 200);
    v.LayersAdd();
    v.Clear();
    EXPECT_EQ(v.LayersCount(), 1);
    EXPECT_TRUE(v.IEBitmap().IsEmpty());
}

TEST(LayeredView, ScrollAndLayerMovingNeverHoldAtOnce)
{
    LayeredView v;
    // Whichever mode is set last wins: miScroll clears the move and resize bits, and setting them
    // again clears miScroll.
    v.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    v.SetMouseInteractGeneral(miScroll);
    EXPECT_FALSE(v.MouseInteractLayers() & mlMoveLayers);
    EXPECT_FALSE(v.MouseInteractLayers() & mlResizeLayers);
    v.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    EXPECT_FALSE(v.MouseInteractGeneral() & miScroll);
}

TEST(LayeredView, LockedUpdatesAndPaintsWaitForTheLastUnlock)
{
    LayeredView v;
    int repaints = 0;
    v.OnRepaint = [&] { ++repaints; };
    // Both requests are held under the locks. Releasing only the update lock paints nothing, and
    // the final unlock delivers them as a single repaint.
    v.LockUpdate();
    v.LockPaint();
    v.Update();
    v.Repaint();
    v.UnlockUpdate();
    EXPECT_EQ(repaints, 0);
    v.UnlockPaint();
    EXPECT_EQ(repaints, 1);
}

TEST(LayeredView, AutoFitFitsOnceAndCentres)
{
    LayeredView v;
    v.SetClientSize(400, 300);
    WithPhoto(v, 800, 400);
    // An 800 x 400 photo in a 400 x 300 client: width allows 400/800 = 50 %, height allows 300/400
    // = 75 %, and the smaller wins. The photo is then shown 400 x 200, so it sits (300 - 200) / 2
    // = 50 pixels down.
    v.FitOnce();
    EXPECT_FALSE(v.AutoFit);
    EXPECT_DOUBLE_EQ(v.Zoom(), 50);
    EXPECT_EQ(v.YBmp2Scr(0), 50) << "a wide photo is centred vertically";
    v.SetClientSize(800, 600);
    EXPECT_DOUBLE_EQ(v.Zoom(), 50) << "fitting happens once, not on every resize";
}

struct ScrCase
{
    double zoom;
    int viewX, viewY;
    int sx, sy;
    int bx, by;
};

class XScr2Bmp : public ::testing::TestWithParam<ScrCase>
{ };

// Bitmap = (screen + view) * 100 / zoom, truncated, with the view position in screen pixels. For
// zoom 200, view (400, 100) and screen (10, 20), that gives 205 and 60. Mapping back at 200 % can
// miss by up to one bitmap pixel's width, hence the tolerance of zoom / 100.
TEST_P(XScr2Bmp, FromClientThroughScrollAndZoom)
{
    // Photo 1000 x 800 in a 200 x 100 client: larger than the client at every zoom here,
    // so no centring offset.
    const ScrCase c = GetParam();
    LayeredView v;
    v.SetClientSize(200, 100);
    WithPhoto(v, 1000, 800);
    v.SetZoom(c.zoom);
    v.SetViewXY(c.viewX, c.viewY);
    // This check proves the scroll position was accepted unclamped, so the case is tested as
    // written.
    ASSERT_EQ(v.ViewX(), c.viewX);
    EXPECT_EQ(v.XScr2Bmp(c.sx), c.bx);
    EXPECT_EQ(v.YScr2Bmp(c.sy), c.by);
    EXPECT_NEAR(v.XBmp2Scr(c.bx), c.sx, c.zoom / 100.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, XScr2Bmp,
                         ::testing::Values(ScrCase{100, 0, 0, 10, 20, 10, 20}, ScrCase{100, 300, 50, 10, 20, 310, 70},
                                           ScrCase{200, 0, 0, 11, 21, 5, 10}, ScrCase{200, 400, 100, 10, 20, 205, 60},
                                           ScrCase{50, 100, 20, 10, 20, 220, 80}, ScrCase{25, 40, 10, 3, 3, 172, 52}));

// A 100 x 50 photo at 100 % is centred in 300 x 200 with offsets 100 and 75. Screen (100, 75) is
// therefore bitmap (0, 0), and points left of the photo give negative values instead of being
// clamped.
TEST(LayeredView, XScr2BmpCentresASmallPhoto)
{
    LayeredView v;
    v.SetClientSize(300, 200);
    WithPhoto(v, 100, 50);
    EXPECT_EQ(v.XScr2Bmp(100), 0);
    EXPECT_EQ(v.YScr2Bmp(75), 0);
    EXPECT_EQ(v.XScr2Bmp(99), -1) << "left of the photo";
}
