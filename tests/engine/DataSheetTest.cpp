// Making the sheet on a photo view: crop to the template layer, resolution, gap,
// archiving, quarter turn, tiling; and the free rotation through its dialog.
#include "engine/Data.h"

#include "engine/IKeywordEditor.h"
#include "engine/IRotateDialog.h"
#include "engine/ISheetSettings.h"
#include "engine/LayerPlacement.h"
#include "engine/MaskFile.h"
#include "platform/base/ModalResult.h"
#include "platform/view/LayeredView.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Grey fills every photo built here, so the checks read any white pixel as gap or as template area
// lying beyond the photo.
const QRgb Grey = qRgb(90, 90, 90);
const QRgb White = qRgb(255, 255, 255);

// Supplies the three settings the sheet code asks for through data.SheetSettings; all start off or
// empty, so archiving and the quarter turn happen only in cases that switch them on.
struct FakeSettings : ISheetSettings
{
    bool autoSave = false, rotate = false;
    QString archive;
    bool ImageAutoSave() const override { return autoSave; }
    bool RotateBeforeTileImg() const override { return rotate; }
    QString ImageDestinationDir() const override { return archive; }
};

// Answers the keyword editor; `onShow` sees the view as it is when the editor comes up.
struct FakeEditor : IKeywordEditor
{
    // Value ShowEx hands back (mrOk, mrCancel or mrNo); it decides whether the keywords are taken.
    int result = mrOk;
    QString text;
    // Every text the editor was opened with, in call order, so a case can check it opened once and
    // empty.
    QStringList shownWith;
    // Counts Text() calls; a case resets it and reads a nonzero count as the keywords having been
    // taken.
    int textReads = 0;
    std::function<void()> onShow;
    int ShowEx(const QString& Text) override
    {
        shownWith << Text;
        // Runs before the result is returned, so the hook sees the photo as it is while archiving,
        // not the finished sheet.
        if (onShow)
            onShow();
        return result;
    }
    QString Text() const override
    {
        // Text() is const by the interface, so the counter is bumped through const_cast on this
        // object.
        ++const_cast<FakeEditor*>(this)->textReads;
        return text;
    }
};

struct FakeRotateDialog : IRotateDialog
{
    // The view the rotate code fills with its preview; cases inspect it inside answer and again
    // after the call returns.
    LayeredView preview;
    int shown = 0;
    // Defaults to cancelling, so a case that sets no answer leaves the photo untouched.
    std::function<int(LayeredView&)> answer = [](LayeredView&) { return int(mrCancel); };
    LayeredView& Preview() override { return preview; }
    int ShowModal() override
    {
        ++shown;
        // The answer gets the preview, so a case can check it or set layer 1's Rotate before
        // returning the modal result.
        return answer(preview);
    }
};

class DataSheetTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: home and dialogs exist before data, whose
    // constructor sets up its folders, and they outlive it.
    TempHome home;
    ScriptedDialogs dialogs;
    TData data;
    QTemporaryDir dir;
    LayeredView view;
    FakeSettings settings;
    FakeEditor editor;

    // InitSystem runs first; the fakes are then hooked into data, so CropImage reads its settings
    // and keywords from them.
    void SetUp() override
    {
        data.InitSystem();
        data.SheetSettings = &settings;
        data.KeywordEditor = &editor;
    }

    // A photo of w x h with a template of 35 x 45 mm (350 x 450 units) placed at `rect`.
    void PhotoWithTemplate(int w, int h, QRect rect, int maskWidth = 350)
    {
        // Clear lets the same view be rebuilt several times within one case, as the archiving case
        // does between crops.
        view.Clear();
        view.Layers(0).Bitmap = LayerBitmap(w, h, Grey);
        // 72 dpi is the starting resolution; it survives only when the template has no width, as
        // in NoTemplateWidth.
        view.IO.Params.SetDpi(72);
        // A single rectangle of maskWidth x 450 units; a maskWidth of 0 gives a template with no
        // width.
        TMask frame;
        frame.DrawType = TDrawType::Rec;
        frame.X1 = maskWidth;
        frame.Y1 = 450;
        // The frame goes through a real .msk file in the temp folder and is loaded back;
        // ASSERT_TRUE leaves the helper early if loading fails, and the case then fails.
        const QString path = dir.filePath(QStringLiteral("pass.msk"));
        MaskFile::Write(path, {frame});
        ASSERT_TRUE(data.MaskLoadFromFile(path));
        // DrawMask adds the template as layer 1 over the photo; its position and size set below
        // become the area CropImage cuts.
        data.DrawMask(view);
        ViewLayer& layer = view.Layers(1);
        layer.PosX = rect.x();
        layer.PosY = rect.y();
        layer.SetWidth(rect.width());
        layer.SetHeight(rect.height());
    }

    // Both helpers read layer 0, which holds the finished sheet after CropImage.
    QSize Size() const { return view.Layers(0).Bitmap.Image().size(); }
    QRgb Pixel(int x, int y) const { return view.Layers(0).Bitmap.Image().pixel(x, y); }
};

// One row of the parameter table: cut is the template layer's size, tileIndex picks the layout and
// framesize the gap, while sheet and dpi are what CropImage must produce.
struct RoadCase
{
    const char* name;
    QSize cut;
    int maskWidth, tileIndex, framesize;
    bool rotate;
    QSize sheet;
    int dpi;
};

class SheetRoad : public DataSheetTest, public ::testing::WithParamInterface<RoadCase>
{ };

TEST_P(SheetRoad, CutsGivesResolutionGapAndTiles)
{
    const RoadCase& c = GetParam();
    // The photo is 2000 x 1500 and the template sits at (100, 50), so even the largest cut, 827 x
    // 1063, lies fully inside the photo.
    PhotoWithTemplate(2000, 1500, QRect(QPoint(100, 50), c.cut), c.maskWidth);
    data.Framesize = c.framesize;
    settings.rotate = c.rotate;
    data.CropImage(view, c.tileIndex);

    EXPECT_EQ(view.LayersCount(), 1) << "the template is gone";
    EXPECT_EQ(view.LayersCurrent(), 0);
    EXPECT_EQ(Size(), c.sheet);
    EXPECT_EQ(view.IO.Params.DpiX, c.dpi);
    EXPECT_EQ(view.IO.Params.DpiY, c.dpi);
    EXPECT_FALSE(view.IsPaintLocked());
    // Where the template lay over the photo, under the photo's size before the cut.
    const TLayerPos stored = data.ReadLayerPosFromIni(LayerPlacement::Section(data.MaskName, 2000, 1500));
    EXPECT_EQ(QRect(stored.PosX, stored.PosY, stored.Width, stored.Height), QRect(QPoint(100, 50), c.cut));
}

// Worked: Dpi300 cuts 413 x 531 under a 35 mm template: 413 / 3.5 * 2.54 = 299.7, so 300 dpi. The
// gap of 25 makes each copy 438 x 556, and index 1 lays 3 across and 2 down. TwoByThree gives 400
// / 3.5 * 2.54 = 290.3, so 290, with 425 x 525 copies; turned, each becomes 525 x 425, hence 1575
// x 850. Index 6 is one copy without gap, 0 four across and two down, 4 three across and one down,
// 7 three by three.
INSTANTIATE_TEST_SUITE_P(Cases, SheetRoad,
                         ::testing::Values(RoadCase{"Dpi300", {413, 531}, 350, 1, 25, false, {3 * 438, 2 * 556}, 300},
                                           RoadCase{"Dpi600WithGap", {827, 1063}, 350, 6, 25, false, {827, 1063}, 600},
                                           RoadCase{
                                               "Dpi600Tile852", {827, 1063}, 350, 4, 25, false, {3 * 852, 1088}, 600},
                                           RoadCase{"TwoByThree", {400, 500}, 350, 1, 25, false, {1275, 1050}, 290},
                                           RoadCase{"TwoByThreeTurned", {400, 500}, 350, 1, 25, true, {1575, 850}, 290},
                                           RoadCase{"TwoByFourNoGap", {400, 500}, 350, 0, 0, false, {1600, 1000}, 290},
                                           RoadCase{"ThreeByThree", {400, 500}, 350, 7, 25, false, {1275, 1575}, 290},
                                           // No template width: the photo keeps the resolution it had.
                                           RoadCase{"NoTemplateWidth", {400, 500}, 0, 6, 25, false, {400, 500}, 72}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DataSheetTest, GapIsWhiteAndCopiesLieSideBySide)
{
    // A 100 x 120 cut with a gap of 25 makes each copy 125 x 145, and index 5 puts two side by
    // side, 250 wide.
    PhotoWithTemplate(1000, 1000, QRect(0, 0, 100, 120));
    data.Framesize = 25;
    data.CropImage(view, 5); // "1 x 2"
    ASSERT_EQ(Size(), QSize(250, 145));
    // The odd gap: 12 pixels left of and above each copy, 13 right and below.
    EXPECT_EQ(Pixel(11, 60), White);
    EXPECT_EQ(Pixel(12, 60), Grey);
    // Last grey column of the first copy is 12 + 100 - 1 = 111; its gap then runs through 124
    // before the second copy's own gap starts at 125.
    EXPECT_EQ(Pixel(111, 60), Grey);
    EXPECT_EQ(Pixel(112, 60), White);
    // The second copy starts at 125 + 12 = 137, and its top row is 12, matching the 12 pixels
    // above.
    EXPECT_EQ(Pixel(125 + 12, 12), Grey);
    EXPECT_EQ(Pixel(125 + 12, 11), White);
    // The bottom right corner falls in the 13-pixel gap right of and below the second copy.
    EXPECT_EQ(Pixel(249, 144), White);
}

TEST_F(DataSheetTest, TemplatePastTheEdgeLeavesAWhiteStrip)
{
    // The template at (250, 350) reaches 50 pixels into the 300 x 400 photo each way, so only the
    // top left 50 x 50 of the 100 x 120 cut holds photo.
    PhotoWithTemplate(300, 400, QRect(250, 350, 100, 120));
    data.Framesize = 0;
    data.CropImage(view, 6);
    ASSERT_EQ(Size(), QSize(100, 120));
    EXPECT_EQ(Pixel(49, 49), Grey);
    EXPECT_EQ(Pixel(50, 10), White);
    EXPECT_EQ(Pixel(10, 50), White);
}

TEST_F(DataSheetTest, HiddenTemplateStillCutsAndIsRemoved)
{
    PhotoWithTemplate(300, 400, QRect(10, 20, 100, 120));
    // Hiding the template and selecting the photo layer does not stop layer 1 from serving as the
    // cut.
    view.Layers(1).Visible = false;
    view.SetLayersCurrent(0);
    data.CropImage(view, 6);
    EXPECT_EQ(view.LayersCount(), 1);
    EXPECT_EQ(Size(), QSize(100, 120));
}

TEST_F(DataSheetTest, WithoutTemplateLayerThePhotoStaysWhole)
{
    PhotoWithTemplate(300, 400, QRect(10, 20, 100, 120));
    // With layer 1 removed only the photo is left, so the whole 300 x 400 is taken as the cut and
    // stored as the placement.
    view.LayersRemove(1);
    data.Framesize = 0;
    data.CropImage(view, 6);
    EXPECT_EQ(Size(), QSize(300, 400));
    const TLayerPos stored = data.ReadLayerPosFromIni(LayerPlacement::Section(data.MaskName, 300, 400));
    EXPECT_EQ(QRect(stored.PosX, stored.PosY, stored.Width, stored.Height), QRect(0, 0, 300, 400));
    // The template width drawn last still gives the resolution.
    EXPECT_EQ(view.IO.Params.Dpi(), 218); // 300 / 3.5 * 2.54 = 217.7
}

TEST_F(DataSheetTest, ArchivesTheCutPhotoWithItsGapBeforeTurningAndTiling)
{
    PhotoWithTemplate(1000, 1000, QRect(0, 0, 413, 531));
    data.Framesize = 25;
    settings.autoSave = true;
    settings.rotate = true;
    QSize atArchive;
    int dpiAtArchive = 0;
    // The hook records the photo when the editor comes up: 413 x 531 plus the gap of 25 is 438 x
    // 556 at 300 dpi, not yet turned or tiled.
    editor.onShow = [&] {
        atArchive = Size();
        dpiAtArchive = view.IO.Params.Dpi();
    };

    // Cancel, confirm and No each still produce the sheet; only confirm reads the keywords.
    for (const int result : {int(mrCancel), int(mrOk), int(mrNo)}) {
        editor.result = result;
        editor.textReads = 0;
        editor.shownWith.clear();
        // Each round starts from a fresh photo because the previous round's CropImage left a sheet
        // in layer 0.
        PhotoWithTemplate(1000, 1000, QRect(0, 0, 413, 531));
        // Index 1 again lays 3 across and 2 down, but each 438 x 556 copy is first turned to 556 x
        // 438, giving 1668 x 876.
        data.CropImage(view, 1);
        EXPECT_EQ(editor.shownWith, QStringList{QString()}) << "opens empty";
        EXPECT_EQ(atArchive, QSize(438, 556));
        EXPECT_EQ(dpiAtArchive, 300);
        EXPECT_EQ(editor.textReads > 0, result == mrOk) << "the keywords are taken only when confirmed";
        EXPECT_EQ(Size(), QSize(3 * 556, 2 * 438)) << "the sheet is made in any case";
    }

    // Archiving off: the editor is not shown; without an editor it is as if cancelled.
    settings.autoSave = false;
    editor.shownWith.clear();
    PhotoWithTemplate(1000, 1000, QRect(0, 0, 413, 531));
    // Index 6 is a single copy; with archiving off the editor records no call.
    data.CropImage(view, 6);
    EXPECT_TRUE(editor.shownWith.isEmpty());
    settings.autoSave = true;
    // With no editor set, archiving goes on as if cancelled and the sheet is still made.
    data.KeywordEditor = nullptr;
    PhotoWithTemplate(1000, 1000, QRect(0, 0, 413, 531));
    data.CropImage(view, 6);
    EXPECT_EQ(Size(), QSize(531, 413)) << "\"1 x 1\": no gap, turned";
}

TEST_F(DataSheetTest, FailureKeepsWhatWasDone)
{
    PhotoWithTemplate(300, 400, QRect(10, 20, 100, 120));
    // An empty template bitmap with zero width makes CropImage throw; the checks after it look at
    // what was done before the throw.
    view.Layers(1).Bitmap = LayerBitmap();
    view.Layers(1).SetWidth(0);
    EXPECT_THROW(data.CropImage(view, 0), std::exception);
    EXPECT_EQ(Size(), QSize(300, 400)) << "nothing cut";
    const TLayerPos stored = data.ReadLayerPosFromIni(LayerPlacement::Section(data.MaskName, 300, 400));
    EXPECT_EQ(stored.PosX, 10) << "the placement stored before the failure stays";
}

// Layer 1 of the preview: the 400 x 300 photo reduced to 300 x 225, nearly opaque.
void ExpectLayer(LayeredView& p)
{
    ASSERT_EQ(p.LayersCount(), 2);
    EXPECT_EQ(p.LayersCurrent(), 1);
    const ViewLayer& layer = p.Layers(1);
    // 400 x 300 reduced to 300 wide keeps its aspect: 300 * 300 / 400 = 225.
    EXPECT_EQ(layer.Rect(), QRect(0, 0, 300, 225));
    EXPECT_EQ(layer.Bitmap.Image().size(), QSize(300, 225));
    EXPECT_EQ(layer.Transparency, 230);
}

// The photo is 400 x 300 grey with a red column at x = 200 on every row, so a quarter turn shows
// as that column becoming a row.
class RotateImageTest : public DataSheetTest
{
protected:
    FakeRotateDialog dialog;
    void SetUp() override
    {
        DataSheetTest::SetUp();
        data.RotateDialog = &dialog;
        view.Layers(0).Bitmap = LayerBitmap(400, 300, Grey);
        for (int y = 0; y < 300; ++y)
            view.Layers(0).Bitmap.Image().setPixel(200, y, qRgb(200, 0, 0));
        // Starts from the default cursor; the accepted-angle case sets another one to see it put
        // back afterwards.
        view.SetCursor(ViewCursor::crDefault);
    }
};

TEST_F(RotateImageTest, PreviewShowsTheReducedPhotoOverTheGuideLine)
{
    // An undo step is saved on the preview beforehand, so the zero count seen inside the dialog
    // shows the rotate code cleared it.
    dialog.preview.Proc.SaveUndo();
    dialog.answer = [](LayeredView& p) {
        EXPECT_EQ(p.Proc.UndoCount(), 0);
        const LayerBitmap& background = p.Layers(0).Bitmap;
        EXPECT_EQ(background.Image().size(), QSize(307, 354));
        // The background must carry a black horizontal line across its full width at row 120, with
        // white just above it.
        EXPECT_EQ(QColor(background.Image().pixel(0, 120)), QColor(Qt::black));
        EXPECT_EQ(QColor(background.Image().pixel(306, 120)), QColor(Qt::black));
        EXPECT_EQ(QColor(background.Image().pixel(150, 119)), QColor(Qt::white));
        QRgb key = 0;
        EXPECT_TRUE(background.TransparentKey(key));
        EXPECT_EQ(key, White) << "white is left out, the line stays";
        ExpectLayer(p);
        return int(mrCancel);
    };
    const QImage before = view.Layers(0).Bitmap.Image();
    data.RotateImage(view);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(view.Layers(0).Bitmap.Image(), before) << "cancelled: unchanged";
    // After cancelling, the preview is back to one layer, and that layer's bitmap is empty.
    EXPECT_EQ(dialog.preview.LayersCount(), 1);
    EXPECT_TRUE(dialog.preview.Layers(0).Bitmap.IsEmpty()) << "the preview is cleared";
}

TEST_F(RotateImageTest, AcceptedAngleTurnsThePhotoAndRestoresTheCursor)
{
    view.SetCursor(ViewCursor::OpenHand);
    dialog.answer = [](LayeredView& p) {
        // A Rotate of 90 on the preview's photo layer is the chosen angle; returning mrOk applies
        // it to the real photo.
        p.Layers(1).Rotate = 90;
        return int(mrOk);
    };
    data.RotateImage(view);
    // Turned a quarter, the 400 x 300 photo becomes 300 x 400, and the red column at x = 200 lands
    // on row 199.
    EXPECT_EQ(view.Layers(0).Bitmap.Image().size(), QSize(300, 400));
    EXPECT_EQ(view.Layers(0).Bitmap.Image().pixel(150, 199), qRgb(200, 0, 0)) << "the red column lies across";
    // The cursor is back to OpenHand, the one set before the call.
    EXPECT_EQ(view.Cursor(), ViewCursor::OpenHand);
    EXPECT_EQ(dialog.preview.LayersCount(), 1);

    // Accepted without turning: byte for byte the same.
    dialog.answer = [](LayeredView&) { return int(mrOk); };
    const QImage before = view.Layers(0).Bitmap.Image();
    // The undo count is taken so an accepted call without any turn can be shown to add no undo
    // step.
    const int undo = view.Proc.UndoCount();
    data.RotateImage(view);
    EXPECT_EQ(view.Layers(0).Bitmap.Image(), before);
    EXPECT_EQ(view.Proc.UndoCount(), undo);
}

TEST_F(RotateImageTest, NothingToShowDoesNothing)
{
    // An empty photo and a one-pixel-wide photo both return before the dialog is shown.
    for (const QSize size : {QSize(0, 0), QSize(1, 1000)}) {
        view.Layers(0).Bitmap = LayerBitmap(size.width(), size.height(), Grey);
        data.RotateImage(view);
    }
    EXPECT_EQ(dialog.shown, 0);
    // With no dialog set, the call runs on a 40 x 30 photo and only has to return.
    data.RotateDialog = nullptr;
    view.Layers(0).Bitmap = LayerBitmap(40, 30, Grey);
    data.RotateImage(view); // no dialog: nothing happens
}

} // namespace
