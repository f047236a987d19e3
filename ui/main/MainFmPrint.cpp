// Printing: the print command with the print-profile chooser, the printer set-up and
// the print-profile manager.
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/Error.h"
#include "platform/imagefiles/PrintImage.h"
#include "platform/printing/Printer.h"
#include "platform/view/LayeredView.h"
#include "ui/dialogs/BeforPrintDlgFm.h"
#include "ui/dialogs/PrintProfilDlg.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>

void TmainFm::acPrintImageExecute(Action* /*Sender*/)
{
    if (!BeforPrintDlgFm)
        throw Error(QStringLiteral("Die Auswahl der Druckprofile ist nicht verfügbar."));
    const int result = BeforPrintDlgFm->ShowEx();
    if (result == mrCancel)
        return;
    if (result == mrYes) {
        const QListWidgetItem* chosen = BeforPrintDlgFm->SelectedProfile();
        if (!chosen)
            return;
        Data->LoadPrintProfile(chosen->text());
    } else if (result == mrNo && !Dialogs().PrinterSetup()) {
        return;
    }
    // The sheet at its physical size: its pixels at the resolution the sheet was given.
    Picture sheet = View().Layers(0).Bitmap;
    sheet.SetDpi(View().IO.Params.DpiX, View().IO.Params.DpiY);
    // The job's title in the print queue (and the name a PDF printer files it under).
    CurrentPrinter().setDocName(QFileInfo(Data->OrgFileName).fileName());
    PrintImage(CurrentPrinter(), sheet);
}

void TmainFm::acPrinSetupExecute(Action* /*Sender*/)
{
    // The chosen printer prints next; the dialog's result is not used.
    Dialogs().PrinterSetup();
}

void TmainFm::acPrinterProfilDlgExecute(Action* /*Sender*/)
{
    if (PrintProfilDlg)
        Dialogs().ShowModal(*PrintProfilDlg);
}
