// Saving the sheet: through the save dialog, or at once under a generated name.
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "engine/SaveNames.h"
#include "platform/base/Action.h"

void TmainFm::acSaveExecute(Action* /*Sender*/)
{
    // The dialog save never scales the picture.
    Data->SaveImage(View(), SaveNames::SaveFolder(Settings.ImageSaveDir(), Data->SaveDir), QString(), false);
}

void TmainFm::acSaveImageFastExecute(Action* /*Sender*/)
{
    const QString name = Data->GetFileName(Settings.FileNameEd(), Settings.FileVarCombo(), Settings.FileTypCombo());
    Data->SaveImage(View(), SaveNames::SaveFolder(Settings.ImageSaveDir(), Data->SaveDir), name,
                    Settings.ScaleImageCk());
}
