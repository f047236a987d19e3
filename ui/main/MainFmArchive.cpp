// The archive command: choose an archived photo and reopen it as a sheet.
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "ui/dialogs/ImgSearch.h"

void TmainFm::acSearchArchivExecute(Action* /*Sender*/)
{
    // The folder is used as it stands; a folder that does not exist shows up as
    // missing files.
    const QString archive = Settings.ImageDestinationDir();
    if (archive.isEmpty()) {
        ShowMessage(QStringLiteral("Sie haben kein Bilddatenbankverzeichnis in den Einstellungen angegeben"));
        return;
    }
    if (fmImgSearch->ShowEx(archive) != mrOk)
        return;
    const QString fileName = Data->GetFileNameFromRecord(archive);
    if (!fileName.isEmpty())
        OpenArchivImage(fileName);
}
