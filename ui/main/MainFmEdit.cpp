// Editing and looking at the photo: panning with Ctrl or the space bar, the white-point
// pipette, zoom, undo, quarter and free turns, gradation, black and white and colour
// adjustment. All of them work on layer 0, the photo, through the view's processor.
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "platform/base/Action.h"
#include "platform/base/ErrorBox.h"
#include "platform/base/ModalResult.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"
#include "platform/widgets/ColorEffectDialog.h"
#include "ui/dialogs/RGBKurve.h"

namespace {

bool IsPanKey(int key) { return key == Qt::Key_Control || key == Qt::Key_Space; }

} // namespace

void TmainFm::BindEditCommands()
{
    acSetWhitePoint->setCheckable(true);
    ImageEnView->OnKeyDown = [this](int key) {
        RunGuarded([&] { ImageEnViewKeyDown(ImageEnView, key, Qt::NoModifier); });
    };
    ImageEnView->OnKeyUp = [this](int key) { RunGuarded([&] { ImageEnViewKeyUp(ImageEnView, key, Qt::NoModifier); }); };
    ImageEnView->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        RunGuarded([&] { ImageEnViewMouseDown(ImageEnView, button, Qt::NoModifier, x, y); });
    };
}

void TmainFm::ImageEnViewKeyDown(QObject* /*Sender*/, int& Key, Qt::KeyboardModifiers /*Shift*/)
{
    LayeredView& view = View();
    if (!IsPanKey(Key) || !view.MouseInteractLayers().testFlag(mlMoveLayers))
        return;
    // Taking scrolling takes layer moving away, so the repeats of a held key change nothing.
    OldCursor = view.Cursor();
    view.SetCursor(ViewCursor::OpenHand);
    view.SetMouseInteractGeneral(miScroll);
}

void TmainFm::ImageEnViewKeyUp(QObject* /*Sender*/, int& Key, Qt::KeyboardModifiers /*Shift*/)
{
    LayeredView& view = View();
    if (!IsPanKey(Key) || !view.MouseInteractGeneral().testFlag(miScroll))
        return;
    view.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    view.SetCursor(OldCursor);
}

void TmainFm::ImageEnViewMouseDown(QObject* /*Sender*/, Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/, int X,
                                   int Y)
{
    LayeredView& view = View();
    if (view.MouseInteractGeneral().testFlag(miScroll))
        return;
    if (!acSetWhitePoint->Checked() || Button != Qt::LeftButton)
        return;
    view.Proc.SaveUndo(ieuImage);
    view.SetLayersCurrent(0);
    const int x = view.XScr2Bmp(X, false);
    const int y = view.YScr2Bmp(Y, false);
    view.Proc.WhiteBalance_WhiteAt(x, y);
    view.Proc.AutoUndo = false;
    try {
        view.Proc.AdjustGainOffset();
    } catch (...) {
        view.Proc.AutoUndo = true;
        throw;
    }
    view.Proc.AutoUndo = true;
    acSetWhitePoint->SetChecked(false);
    view.SetCursor(ViewCursor::CrossHair);
    ShowLayer(true);
}

void TmainFm::acSetWhitePointExecute(Action* Sender)
{
    Sender->SetChecked(!Sender->Checked());
    if (Sender->Checked()) {
        View().SetCursor(ViewCursor::Pipette);
        ShowLayer(false);
        acZoomFitExecute(acZoomFit);
    } else {
        View().SetCursor(ViewCursor::CrossHair);
        ShowLayer(true);
        acZoomFullExecute(acZoomFull);
    }
}

void TmainFm::acZoomFitExecute(Action* /*Sender*/)
{
    // Fitted once: a later change of the window's size does not fit again.
    View().FitOnce();
}

void TmainFm::acZoomFullExecute(Action* /*Sender*/)
{
    LayeredView& view = View();
    view.AutoFit = false;
    view.SetZoom(100);
    view.Update();
}

void TmainFm::acUndoExecute(Action* /*Sender*/)
{
    LayeredView& view = View();
    view.SetLayersCurrent(0);
    view.Proc.Undo();
    view.Proc.ClearUndo();
}

void TmainFm::QuarterTurn(double Angle)
{
    LayeredView& view = View();
    view.Proc.SaveUndo(ieuImage);
    view.SetLayersCurrent(0);
    view.Proc.Rotate(Angle, true, proc::Filter::Fast);
    if (!IsCrop)
        view.SetLayersCurrent(1);
    acZoomFit->Execute();
}

void TmainFm::acRotateLeftExecute(Action* /*Sender*/) { QuarterTurn(90); }

void TmainFm::acRotateRightExecute(Action* /*Sender*/) { QuarterTurn(-90); }

void TmainFm::acRotateDlgExecute(Action* /*Sender*/)
{
    LayeredView& view = View();
    view.Proc.SaveUndo(ieuImage);
    view.SetLayersCurrent(0);
    // The engine's free-rotation dialog turns layer 0 when the user accepts.
    Data->RotateImage(view);
    view.SetLayersCurrent(1);
}

void TmainFm::acGradationExecute(Action* /*Sender*/)
{
    // The template comes back in every case, also after an error.
    auto showAgain = [this] {
        if (!acShowLayer->Checked())
            ShowLayer(true);
    };
    try {
        if (!acShowLayer->Checked())
            ShowLayer(false);
        LayeredView& view = View();
        view.Proc.SaveUndo(ieuImage);
        view.SetLayersCurrent(0);
        if (fmRGBKurve->ShowEx(view) != mrOk)
            view.Proc.Undo();
    } catch (...) {
        showAgain();
        throw;
    }
    showAgain();
}

void TmainFm::acSchwarzweissExecute(Action* /*Sender*/)
{
    LayeredView& view = View();
    view.SetLayersCurrent(0);
    view.Proc.SaveUndo(ieuImage);
    view.SetCursor(ViewCursor::crHourGlass);
    try {
        view.Proc.ConvertToGray();
    } catch (...) {
        view.SetCursor(ViewCursor::CrossHair);
        throw;
    }
    view.SetCursor(ViewCursor::CrossHair);
    view.SetLayersCurrent(1);
}

void TmainFm::acColorConfigExecute(Action* /*Sender*/)
{
    ShowLayer(false);
    LayeredView& view = View();
    view.Proc.SaveUndo(ieuImage);
    ColorEffectDialog ImageEnProc(this);
    if (ImageEnProc.DoPreviews(view.IEBitmap(), 800, 800, -1, -1))
        view.Update();
    else
        view.Proc.Undo();
    ShowLayer(true);
}
