/*
 * Tests the undo list of the view's processor, Proc. SaveUndo, called explicitly or by operations
 * while AutoUndo is on, stores a snapshot of the current layer's picture together with that
 * layer's index. Undo puts the newest snapshot back but keeps it in the list, and ClearUndo drops
 * the newest, so stepping back one step is the pair Undo then ClearUndo; ClearAllUndo empties the
 * list. Older snapshots are packed, also in the background, and Undo, clearing and destruction
 * must wait for or stop that packing. Numbered and Noisy build pictures whose width or bytes
 * identify them, so each test can tell which snapshot came back.
 */
#include "platform/base/Error.h"
#include "platform/view/LayeredView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
// Pictures told apart by their size and by a pixel; big enough to be packed in bands.
LayerBitmap Numbered(int n)
{
    // The width 100 + n encodes n for NumberOf. The fill colour and one red pixel at x = n % 50 +
    // 1 make the contents differ as well. For n = 0 the fill is (0, 80, 160), and pixel (0, 0)
    // keeps it, because the red pixel lands at x = 1.
    LayerBitmap b(100 + n, 60, QColor(n * 20 % 256, 80, 160));
    b.Image().setPixel(n % 50 + 1, 1, qRgb(255, 0, 0));
    return b;
}

int NumberOf(const Picture& p) { return p.Width() - 100; }

struct UndoFixture
{
    LayeredView v;
    UndoFixture()
    {
        // Layer 0 holds picture 0 and layer 1 holds picture 50. Layer 0 is left current, so
        // Process works on layer 0.
        v.Layers(0).Bitmap = Numbered(0);
        v.LayersAdd();
        v.Layers(1).Bitmap = Numbered(50);
        v.SetLayersCurrent(0);
    }
    // What a processing operation does to the current layer, with its automatic snapshot.
    void Process(int n)
    {
        // This mirrors an operation: it takes the snapshot first (only with AutoUndo), then
        // replaces the picture.
        if (v.Proc.AutoUndo)
            v.Proc.SaveUndo(ieuImage);
        v.IEBitmap() = Numbered(n);
    }
};
} // namespace

TEST(Undo, SnapshotGoesBackIntoItsLayerAndStaysInTheList)
{
    UndoFixture f;
    f.Process(1);
    f.Process(2);
    // Layer 1 is made current only after both snapshots were taken, which shows that Undo targets
    // the layer recorded in the snapshot.
    f.v.SetLayersCurrent(1);
    ASSERT_EQ(f.v.Proc.UndoCount(), 2);

    f.v.Proc.Undo();
    EXPECT_EQ(NumberOf(f.v.Layers(0).Bitmap), 1) << "the snapshot's own layer, not the current one";
    EXPECT_EQ(NumberOf(f.v.Layers(1).Bitmap), 50);
    EXPECT_EQ(f.v.Proc.UndoCount(), 2) << "Undo leaves the snapshot in the list";
    f.v.Proc.Undo();
    EXPECT_EQ(NumberOf(f.v.Layers(0).Bitmap), 1) << "the same snapshot again: no visible change";

    // Dropping the newest snapshot (picture 1) leaves the oldest one, which holds picture 0.
    f.v.Proc.ClearUndo();
    EXPECT_EQ(f.v.Proc.UndoCount(), 1);
    f.v.Proc.Undo();
    EXPECT_EQ(NumberOf(f.v.Layers(0).Bitmap), 0) << "an older, packed snapshot comes back whole";
    EXPECT_EQ(f.v.Layers(0).Bitmap.Image().pixel(0, 0), qRgb(0, 80, 160));
    f.v.Proc.ClearAllUndo();
    EXPECT_FALSE(f.v.Proc.CanUndo());
}

TEST(Undo, QuarterTurnWithExplicitSnapshotAddsTwoAndOneUndoRestores)
{
    // The quarter-turn command: explicit snapshot, then the processor's own.
    UndoFixture f;
    const QImage before = f.v.IEBitmap().Image();
    // The explicit snapshot plus the one Rotate takes on its own makes two entries, and both hold
    // the unrotated picture. The turn makes the 100 x 60 picture 60 wide.
    f.v.Proc.SaveUndo(ieuImage);
    f.v.Proc.Rotate(90, true, proc::Filter::Fast);
    EXPECT_EQ(f.v.IEBitmap().Width(), 60);
    EXPECT_EQ(f.v.Proc.UndoCount(), 2);
    f.v.Proc.Undo();
    f.v.Proc.ClearUndo();
    EXPECT_EQ(f.v.IEBitmap().Image(), before);
    f.v.Proc.Undo();
    f.v.Proc.ClearUndo();
    EXPECT_EQ(f.v.IEBitmap().Image(), before) << "the second undo changes nothing visible";
    EXPECT_FALSE(f.v.Proc.CanUndo());
}

TEST(Undo, ProcessorWorksOnTheCurrentLayerAndFillsWithTheViewBackground)
{
    UndoFixture f;
    f.v.Background = Qt::green;
    f.v.SetLayersCurrent(1);
    // A crop starting at x = -2 reaches two columns outside the picture. Those columns are filled
    // with the view's green Background, as pixel (0, 5) shows. Layer 0 stays untouched, and the
    // later Undo restores layer 1 even though layer 0 is then current.
    f.v.Proc.Crop(-2, 0, 10, 10);
    EXPECT_EQ(f.v.Layers(1).Bitmap.Width(), 10);
    EXPECT_EQ(f.v.Layers(1).Bitmap.Image().pixel(0, 5), qRgb(0, 255, 0));
    EXPECT_EQ(NumberOf(f.v.Layers(0).Bitmap), 0);
    f.v.SetLayersCurrent(0);
    f.v.Proc.Undo();
    EXPECT_EQ(NumberOf(f.v.Layers(1).Bitmap), 50);
}

TEST(Undo, IntoTheLastExistingLayerWhenItsLayerIsGone)
{
    UndoFixture f;
    f.v.LayersAdd();
    f.v.Layers(2).Bitmap = Numbered(60);
    // The snapshot records layer 2. Once that layer is removed, Undo writes into layer 1, the last
    // one left, and not into the current layer 0.
    f.Process(3); // snapshot of layer 2
    f.v.LayersRemove(2);
    f.v.SetLayersCurrent(0);
    f.v.Proc.Undo();
    EXPECT_EQ(NumberOf(f.v.Layers(1).Bitmap), 60);
    EXPECT_EQ(NumberOf(f.v.Layers(0).Bitmap), 0);
}

TEST(Undo, LimitDropsTheOldest)
{
    UndoFixture f;
    ASSERT_EQ(f.v.Proc.UndoLimit(), 10);
    // Twelve steps store snapshots of pictures 0 to 11. With the default limit of 10, pictures 0
    // and 1 are pushed out.
    for (int n = 1; n <= 12; ++n)
        f.Process(n);
    EXPECT_EQ(f.v.Proc.UndoCount(), 10);
    std::vector<int> seen;
    while (f.v.Proc.CanUndo()) {
        f.v.Proc.Undo();
        seen.push_back(NumberOf(f.v.IEBitmap()));
        f.v.Proc.ClearUndo();
    }
    EXPECT_EQ(seen, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) << "pictures 0 and 1 were dropped";

    // After lowering the limit to 3, five more steps still leave only 3 entries.
    f.v.Proc.SetUndoLimit(3);
    for (int n = 1; n <= 5; ++n)
        f.Process(n);
    EXPECT_EQ(f.v.Proc.UndoCount(), 3);
}

TEST(Undo, WithoutAutoUndoOperationsTakeNoSnapshot)
{
    UndoFixture f;
    // With AutoUndo off, ConvertToGray takes no snapshot, and Undo on the empty list does nothing.
    f.v.Proc.AutoUndo = false;
    f.v.Proc.ConvertToGray();
    EXPECT_FALSE(f.v.Proc.CanUndo());
    f.v.Proc.Undo(); // nothing to undo: no change, no error
    const QRgb grey = f.v.IEBitmap().Image().pixel(50, 30);
    EXPECT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey)) << "the operation stays done";
}

TEST(Undo, PackedSnapshotKeepsFormatResolutionAndAlpha)
{
    QImage img(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, (x + y) % 256));
    // The pattern varies all four channels, including alpha. The resolutions differ (300 and 600)
    // and the layer is 1, so Restore must bring each of these back exactly.
    UndoSnapshot s(Picture(img, 300, 600), 1);
    s.Compact();
    ASSERT_TRUE(s.IsCompact());
    const Picture back = s.Restore();
    EXPECT_EQ(back.Image(), img);
    EXPECT_EQ(back.DpiX(), 300);
    EXPECT_EQ(back.DpiY(), 600);
    EXPECT_EQ(s.Layer(), 1);
}

TEST(Undo, FailedOperationLeavesNoStepAndThePictureAsItWas)
{
    UndoFixture f;
    // At a limit of 2 the list is full. A zero-width crop or a zero tile count throws Error
    // without pushing a snapshot, which would otherwise have pushed out the oldest.
    f.v.Proc.SetUndoLimit(2);
    f.Process(1);
    f.Process(2);
    const QImage shown = f.v.IEBitmap().Image();
    EXPECT_THROW(f.v.Proc.Crop(0, 0, 0, 5), Error);
    EXPECT_THROW(f.v.Proc.MakeTile(0, 1), Error);
    EXPECT_EQ(f.v.Proc.UndoCount(), 2);
    EXPECT_TRUE(f.v.IEBitmap().Image() == shown);
    f.v.Proc.Undo();
    EXPECT_EQ(NumberOf(f.v.Layers(0).Bitmap), 1) << "the newest snapshot is still the last real step";
    f.v.Proc.ClearUndo();
    f.v.Proc.Undo();
    EXPECT_EQ(NumberOf(f.v.Layers(0).Bitmap), 0) << "and the oldest was not pushed out at the limit";

    // A successful crop at the limit adds its snapshot and drops the oldest, so the count stays 2.
    f.v.Proc.Crop(0, 0, 10, 5);
    EXPECT_EQ(f.v.Proc.UndoCount(), 2) << "a successful one still takes its snapshot";
    EXPECT_EQ(f.v.IEBitmap().Width(), 10);
}

namespace {
// Big and noisy enough that packing takes a while, so the step right after a snapshot
// usually meets the previous one still packing.
LayerBitmap Noisy(int n)
{
    // Each picture holds 1600 x 1200 pixels of 4 bytes. The first two bytes come from a
    // pseudo-random sequence seeded from n, the third byte is n, and the fourth is 255.
    LayerBitmap b(1600, 1200, Qt::white);
    uchar* bits = b.Image().bits();
    quint32 seed = 2654435761u * quint32(n + 1);
    for (qsizetype i = 0; i < b.Image().sizeInBytes(); i += 4) {
        seed = seed * 1664525u + 1013904223u;
        bits[i] = uchar(seed >> 24);
        bits[i + 1] = uchar(seed >> 16);
        bits[i + 2] = uchar(n);
        bits[i + 3] = 255;
    }
    return b;
}

// Snapshots of Noisy(0 .. steps - 1) with Noisy(steps) on the view.
void Edit(LayeredView& v, int steps)
{
    // After `steps` rounds the list holds snapshots of Noisy(0) up to Noisy(steps - 1).
    v.Layers(0).Bitmap = Noisy(0);
    for (int n = 1; n <= steps; ++n) {
        v.Proc.SaveUndo(ieuImage);
        v.IEBitmap() = Noisy(n);
    }
}
} // namespace

TEST(UndoWhilePacking, UndoWaitsForTheSnapshotBeingPacked)
{
    LayeredView v;
    Edit(v, 3);
    // Stepping back from Noisy(3) must give 2, then 1, then 0.
    for (int n = 2; n >= 0; --n) {
        v.Proc.Undo(); // snapshot 1 is usually still packing when it is needed
        EXPECT_EQ(v.IEBitmap().Image(), Noisy(n).Image()) << "snapshot " << n;
        v.Proc.ClearUndo();
    }
    EXPECT_FALSE(v.Proc.CanUndo());
}

TEST(UndoWhilePacking, ClearingStopsThePackingAndTheListWorksOn)
{
    LayeredView v;
    Edit(v, 2);
    // The list is emptied while a snapshot may still be packing, and the next Edit must start
    // cleanly.
    v.Proc.ClearAllUndo();
    EXPECT_FALSE(v.Proc.CanUndo());
    Edit(v, 2);
    // Edit(v, 2) stores snapshots of 0 and 1. Dropping 1 leaves 0, which Undo must restore even if
    // it is still packing.
    v.Proc.ClearUndo(); // the newest goes; the one still packing becomes the newest
    v.Proc.Undo();
    EXPECT_EQ(v.IEBitmap().Image(), Noisy(0).Image());
}

TEST(UndoWhilePacking, DestroyedWhilePacking)
{
    for (int i = 0; i < 4; ++i) {
        // Each snapshot is destroyed right after its packing starts, exercising the destructor's
        // stop-and-wait.
        auto s = std::make_unique<UndoSnapshot>(Noisy(i), 0);
        s->CompactInBackground();
        s.reset(); // stops the packing and waits for it
    }
    {
        LayeredView v;
        Edit(v, 2); // the view goes while its older snapshot is being packed
    }
    // Restore is called while packing may still run. It must return the unchanged picture, and
    // afterwards the snapshot is compact.
    UndoSnapshot s(Noisy(7), 0);
    s.CompactInBackground();
    EXPECT_EQ(s.Restore().Image(), Noisy(7).Image());
    EXPECT_TRUE(s.IsCompact());
}

// The operations that write into the picture work on a copy of their own when the undo
// list shares it: the result is the operation's, and the snapshot keeps the original.
TEST(UndoWhilePacking, OperationsInPlaceLeaveTheSnapshotAlone)
{
    proc::Lut lift;
    // A curve that lifts every value by 9, capped at 255.
    for (int i = 0; i < 256; ++i)
        lift[size_t(i)] = quint8(std::min(255, i + 9));
    // Each pair holds the view's operation and the same free function, which is applied to a copy
    // of its own to build the expected result.
    const std::vector<std::pair<std::function<void(ViewProcessor&)>, std::function<void(Picture&)>>> ops = {
        {[](ViewProcessor& p) { p.ConvertToGray(); }, [](Picture& p) { proc::ConvertToGray(p); }},
        {[](ViewProcessor& p) { p.WhiteBalance_AutoWhite(); }, [](Picture& p) { proc::WhiteBalance_AutoWhite(p); }},
        {[](ViewProcessor& p) { p.AdjustGainOffset(); }, [](Picture& p) { proc::AdjustGainOffset(p); }},
        {[&](ViewProcessor& p) { p.ApplyCurves(lift, lift, lift, lift); },
         [&](Picture& p) { proc::ApplyCurves(p, lift, lift, lift, lift); }},
    };
    for (size_t i = 0; i < ops.size(); ++i) {
        LayeredView v;
        Edit(v, 1);
        // copy() gives the expected picture its own pixel buffer, so computing it cannot touch
        // Noisy(1).
        Picture expected(Noisy(1).Image().copy(), 96, 96);
        ops[i].second(expected);
        ops[i].first(v.Proc);
        EXPECT_EQ(v.IEBitmap().Image(), expected.Image()) << "operation " << i;
        // The first Undo restores the operation's own snapshot, Noisy(1). After ClearUndo, the
        // next Undo restores Noisy(0).
        v.Proc.Undo();
        EXPECT_EQ(v.IEBitmap().Image(), Noisy(1).Image()) << "operation " << i;
        v.Proc.ClearUndo();
        v.Proc.Undo();
        EXPECT_EQ(v.IEBitmap().Image(), Noisy(0).Image()) << "operation " << i;
    }
}
