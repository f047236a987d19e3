// Saving the photo view's picture: the fast save under a generated name and the save
// through the dialog.
#include "engine/ClientRoutines.h"
#include "engine/Data.h"
#include "engine/SaveNames.h"
#include "platform/view/LayeredView.h"

namespace {

// The file size that the Bundesdruckerei's output names.
constexpr int ScaledWidth = 413;
constexpr int ScaledHeight = 531;

void WriteWithSoftwareText(LayeredView& view, const QString& path)
{
    view.IO.Params.EXIF_Software = SaveNames::SoftwareText();
    view.IO.Params.EXIF_HasEXIFData = true;
    view.IO.SaveToFile(path);
}

// The save dialog with the picture to be saved in its preview; the dialog keeps the
// filter the user chose for the next call. `chosen` is the file to write: the chosen
// filter's extension is added to a name without one of the dialog's picture extensions,
// so the extension always names the format written.
bool RunSaveDialog(FileDialogRequest& dialog, const LayeredView& view, QString& chosen)
{
    dialog.PreviewPicture = view.IEBitmap().Image();
    const bool confirmed = Dialogs().SaveFile(dialog, chosen);
    // The engine keeps the dialog; it must not keep the sheet alive as well.
    dialog.PreviewPicture = QImage();
    if (confirmed)
        chosen = dialog.SaveName(chosen);
    return confirmed;
}

} // namespace

void TData::SaveImage(LayeredView& ImageEnView, const QString& aSaveDir, const QString& aFileName, bool aScaleImg)
{
    const QString folder = RemoveTrailingBackslash(aSaveDir);
    SavePictureDialog.InitialDir = folder;
    SavePictureDialog.FileName = SaveNames::GetBaseNameWithSuffix(OrgFileName, QStringLiteral("_kmt"));

    ViewProcessor& proc = ImageEnView.Proc;
    if (aScaleImg) {
        proc.AutoUndo = false;
        proc.SaveUndo(ieuImage);
    }
    // The scaled picture is for the file alone; the view gets the unscaled one back,
    // with automatic undo on again, also when the write fails.
    auto unscale = [&proc, aScaleImg] {
        if (!aScaleImg)
            return;
        proc.Undo();
        proc.ClearUndo();
        proc.AutoUndo = true;
    };
    try {
        if (aScaleImg) {
            proc.ResampleTo(ScaledWidth, ScaledHeight, proc::Filter::Bicubic, false);
            ImageEnView.Update();
        }
        if (!aFileName.isEmpty()) {
            const QString path = JoinPath(folder, aFileName);
            WriteWithSoftwareText(ImageEnView, path);
            // Modal: the scaled picture stays in view until the box is closed.
            ShowMessage(QStringLiteral("Das Bild wurde unter ") + path + QStringLiteral(" gespeichert"));
        } else {
            QString chosen;
            if (RunSaveDialog(SavePictureDialog, ImageEnView, chosen))
                WriteWithSoftwareText(ImageEnView, chosen);
        }
    } catch (...) {
        unscale();
        throw;
    }
    unscale();
}

QString TData::GetFileName(const QString& aName, int aVar, int aExt) const
{
    return SaveNames::FastSaveName(aName, aVar, aExt, QDate::currentDate());
}
