// The sheet: cutting the photo to the template, giving it its print resolution and
// gap, archiving it, and tiling it; and the free rotation of the photo.
#include "engine/Data.h"

#include "engine/IKeywordEditor.h"
#include "engine/IRotateDialog.h"
#include "engine/ISheetSettings.h"
#include "engine/KeywordText.h"
#include "engine/LayerPlacement.h"
#include "engine/PictureCount.h"
#include "engine/SheetRules.h"
#include "platform/base/ModalResult.h"
#include "platform/imaging/Canvas.h"
#include "platform/view/LayeredView.h"

namespace {

// Holds a view's painting until the scope ends, also when an operation raises.
class PaintLock
{
public:
    explicit PaintLock(LayeredView& v) : view(v) { view.LockPaint(); }
    ~PaintLock() { view.UnlockPaint(); }
    PaintLock(const PaintLock&) = delete;
    PaintLock& operator=(const PaintLock&) = delete;

private:
    LayeredView& view;
};

// Runs `f` when the scope ends, however it ends.
template <class F>
class AtExit
{
public:
    explicit AtExit(F f) : f(std::move(f)) { }
    ~AtExit() { f(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    F f;
};

} // namespace

void TData::CropImage(LayeredView& ImageEnView, int TileIndex)
{
    // Without a template layer layer 0 stays current and its own rectangle is read: the
    // photo stays whole.
    ImageEnView.SetLayersCurrent(1);
    const ViewLayer& frame = ImageEnView.Layers(ImageEnView.LayersCurrent());
    const TLayerPos rect{frame.PosX, frame.PosY, frame.Width(), frame.Height()};
    ImageEnView.SetLayersCurrent(0);

    // Stored under the photo's size before the cut, where LoadLayer looks for it.
    const LayerBitmap& photo = ImageEnView.IEBitmap();
    SaveLayerPosToIni(LayerPlacement::Section(MaskName, photo.Width(), photo.Height()), rect);

    // What lies outside the photo takes the view's background.
    ImageEnView.Proc.Crop(rect.PosX, rect.PosY, rect.Width, rect.Height);
    if (ImageEnView.LayersCount() > 1)
        ImageEnView.LayersRemove(1);

    TileImage(ImageEnView, TileIndex);

    ImageEnView.AutoFit = true;
    ImageEnView.Update();
    ImageEnView.AutoFit = false;
    ImageEnView.Update();
}

void TData::TileImage(LayeredView& ImageEnView, int TileIndex)
{
    const int W = ImageEnView.IEBitmap().Width();
    const int H = ImageEnView.IEBitmap().Height();

    // Without a template width the picture keeps the resolution it has.
    if (const auto dpi = SheetRules::PrintResolution(W, CurrentMaskWidth)) {
        ImageEnView.IO.Params.SetDpi(*dpi);
        ImageEnView.IEBitmap().SetDpi(*dpi);
    }

    if (const int gap = SheetRules::SheetGap(TileIndex, Framesize); gap > 0)
        ImageEnView.Proc.ImageResize(W + gap, H + gap, proc::HAlign::Center, proc::VAlign::Center, {}, 255);
    ImageEnView.Update();

    // The archive keeps the single cut photo with its gap and resolution. Without a
    // keyword editor it is as if the user cancelled it.
    if (SheetSettings && SheetSettings->ImageAutoSave() && KeywordEditor && KeywordEditor->ShowEx(QString()) == mrOk) {
        const QString keywords = KeywordEditor->Text();
        SaveImageToArchiv(ImageEnView, SheetSettings->ImageDestinationDir(), keywords, FirstKeywordLine(keywords));
    }

    if (SheetSettings && SheetSettings->RotateBeforeTileImg())
        ImageEnView.Proc.Rotate(90, true, proc::Filter::Bicubic);

    // The view paints the finished sheet once.
    const PaintLock lock(ImageEnView);
    if (const auto layout = PictureCount(TileIndex))
        ImageEnView.Proc.MakeTile(layout->Columns, layout->Rows);
}

void TData::RotateImage(LayeredView& ImageEnView)
{
    const QSize previewSize =
        SheetRules::RotatePreviewSize(ImageEnView.IEBitmap().Width(), ImageEnView.IEBitmap().Height());
    if (!RotateDialog || previewSize.isEmpty())
        return;
    LayeredView& preview = RotateDialog->Preview();
    preview.Proc.ClearAllUndo();
    // The next call starts from an empty preview, whatever happens here.
    const AtExit clearPreview([&preview] { preview.LayersClear(true); });

    // The guide line, on a white background as large as the preview; white is left out
    // when the background is drawn.
    preview.SetLayersCurrent(0);
    LayerBitmap& background = preview.IEBitmap();
    background =
        LayerBitmap(SheetRules::RotatePreviewCanvas.width(), SheetRules::RotatePreviewCanvas.height(), Qt::white);
    Canvas canvas(background);
    canvas.SetPen(Qt::black, 1);
    canvas.SetBrush(Qt::black, Canvas::BrushStyle::Solid);
    canvas.Line(0, SheetRules::RotateGuideLineY, background.Width(), SheetRules::RotateGuideLineY);
    background.TransparentMode = tmAuto;
    background.Transparent = true;

    // A reduced copy of the photo as layer 1, nearly opaque so the line shows through.
    // It is made outside the preview's processor, so its undo list stays empty.
    const int layer = preview.LayersAdd(-1, -1, 0, 0);
    ViewLayer& copy = preview.Layers(layer);
    copy.SetWidth(previewSize.width());
    copy.SetHeight(previewSize.height());
    Picture reduced = ImageEnView.IEBitmap();
    proc::Resample(reduced, previewSize.width(), previewSize.height(), proc::Filter::Bicubic, false);
    copy.Bitmap = LayerBitmap(std::move(reduced));
    copy.Transparency = 230;
    preview.Update();

    if (RotateDialog->ShowModal() != mrOk)
        return;
    const double angle = preview.Layers(layer).Rotate;
    const int oldCursor = ImageEnView.Cursor();
    const AtExit restoreCursor([&ImageEnView, oldCursor] { ImageEnView.SetCursor(oldCursor); });
    ImageEnView.SetCursor(ViewCursor::crHourGlass);
    if (angle != 0)
        ImageEnView.Proc.Rotate(angle, true, proc::Filter::Bicubic);
    ImageEnView.Update();
}
