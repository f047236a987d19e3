// Opening photos: the open commands, dropped files, and loading a photo or an archived
// picture into the photo view.
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "engine/DataSettings.h"
#include "engine/PictureCount.h"
#include "platform/base/Action.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PanelStatusBar.h"
#include "ui/main/SchabloneFm.h"
#include "ui/settings/EinstellungenFm.h"
#include "ui/settings/ProfileDlgFM.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

const QString StandardProfile = QStringLiteral("Standard Profile");

// The start of every load: the old template and picture gone, the view shown, painting
// locked with the hour-glass, the status bar naming what comes. Painting stays locked
// until Release; an error on the way still unlocks it.
class LoadScope
{
public:
    LoadScope(PhotoView& widget, PanelStatusBar& statusBar, const QString& status) : view(widget.View())
    {
        if (view.LayersCount() > 0)
            view.LayersRemove(1);
        view.Clear();
        widget.setVisible(true);
        view.LockPaint();
        view.SetCursor(ViewCursor::crHourGlass);
        statusBar.SetPanelText(1, status);
    }
    ~LoadScope() { Release(); }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;
    void Release()
    {
        if (locked)
            view.UnlockPaint();
        locked = false;
    }

private:
    LayeredView& view;
    bool locked = true;
};

// Reads the photo before anything of the window changes, under the busy cursor: a large
// photo takes a while to decode. A file that cannot be read is reported through the
// error box, which comes once the read has unwound and so under the usual cursor, and
// leaves the photo shown, its template, its undo steps and the file parameters as they were.
bool ReadPhoto(const QString& fileName, Picture& photo, IOParams& params)
{
    return RunGuarded([&] {
        const BusyCursor busy;
        ImageIO::LoadFromFileAuto(fileName, photo, params);
    });
}

// Puts the photo read by ReadPhoto into the (cleared) view.
void ShowPhoto(LayeredView& view, Picture photo, const IOParams& params)
{
    view.IO.Params = params;
    view.IEBitmap() = LayerBitmap(std::move(photo));
    view.Update();
}

// The open dialog, starting in the folder of the photo last opened.
void OpenFromDialog(TmainFm& window)
{
    Data->OpenPictureDialog.InitialDir = Data->OpenDir;
    QString fileName;
    if (Dialogs().OpenFile(Data->OpenPictureDialog, fileName))
        window.OpenImage(fileName);
}

} // namespace

LayeredView& TmainFm::View() { return ImageEnView->View(); }

void TmainFm::acOpenExecute(Action* /*Sender*/)
{
    EinstellungenFm->AktivateProfileByName(StandardProfile, false);
    OpenFromDialog(*this);
}

void TmainFm::acOpenWithProfileExecute(Action* /*Sender*/)
{
    QStringList names;
    DataSettings->Profiles().GetProfileList(names);
    ProfileDlgFM->ProfileListBox->clear();
    ProfileDlgFM->ProfileListBox->addItems(names);
    if (Dialogs().ShowModal(*ProfileDlgFM) != mrOk)
        return;
    const QListWidgetItem* chosen = ProfileDlgFM->ProfileListBox->currentItem();
    if (!chosen)
        return;
    EinstellungenFm->AktivateProfileByName(chosen->text(), false);
    OpenFromDialog(*this);
}

void TmainFm::DropFileTargetDrop(QObject* /*Sender*/, const QStringList& Files, Qt::DropAction& /*Effect*/)
{
    EinstellungenFm->AktivateProfileByName(StandardProfile, false);
    if (!Files.isEmpty())
        OpenImage(Files.first());
}

void TmainFm::OpenImage(const QString& FileName)
{
    LayeredView& view = View();
    IOParams params = view.IO.Params;
    params.JPEG_EnableAdjustOrientation = true;
    params.RAW_AutoAdjustColors = true;
    params.RAW_UseCameraWB = true;
    Picture photo;
    if (!ReadPhoto(FileName, photo, params))
        return;
    BusyCursor busy; // on while the photo goes into the view
    LoadScope lock(*ImageEnView, *dxStatusBar, FileName);
    Data->OrgFileName = FileName;
    Data->OpenDir = FileName.left(FileName.lastIndexOf(QLatin1Char('/')) + 1);
    view.AutoCursors = true;
    view.Proc.ClearAllUndo();
    ShowPhoto(view, std::move(photo), params);
    lock.Release();

    view.FitOnce();
    view.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    view.SetCursor(ViewCursor::crDefault);
    IsCrop = false;
    IsLoad = true;
    if (Settings.AutoWhiteBalance())
        view.Proc.WhiteBalance_AutoWhite();
    busy.Release();
    acShowLayer->SetChecked(false);
    ChooseTemplate();
}

void TmainFm::ChooseTemplate()
{
    if (Dialogs().ShowModal(*SchabloneFm) == mrOk) {
        const QString F = Data->GetMaskFileName(SchabloneFm->lbSchablonen->ItemIndex());
        if (Data->MaskLoadFromFile(F))
            Data->DrawMask(View());
    }
    // Also without a new template: a template layer, if any, goes where it was last placed.
    Data->LoadLayer(View());
}

void TmainFm::OpenArchivImage(const QString& FileName)
{
    LayeredView& view = View();
    IOParams params = view.IO.Params;
    Picture photo;
    if (!ReadPhoto(FileName, photo, params))
        return;
    BusyCursor busy; // on while the photo goes into the view
    LoadScope lock(*ImageEnView, *dxStatusBar, QStringLiteral("Archiv Image"));
    view.AutoCursors = true;
    view.Proc.ClearAllUndo();
    Data->OrgFileName = QFileInfo(FileName).fileName();
    ShowPhoto(view, std::move(photo), params);
    view.FitOnce();
    view.SetCursor(ViewCursor::crDefault);
    IsCrop = true;
    IsLoad = true;
    // The archive keeps the single picture with its gap and resolution; only the sheet is made here.
    if (Settings.RotateBeforeTileImg())
        view.Proc.Rotate(90, true, proc::Filter::Bicubic);
    if (const auto layout = PictureCount(dxBarComboFormat->currentIndex()))
        view.Proc.MakeTile(layout->Columns, layout->Rows);
    lock.Release();
    view.FitOnce();
    view.Update();
    busy.Release();
    if (Settings.PrintAfterCrop())
        acPrintImageExecute(acPrintImage);
}
