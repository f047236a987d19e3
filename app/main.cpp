#include "platform/printing/SystemPrinter.h"
#include "platform/vcl/DialogSeam.h"
#include "platform/vcl/ErrorBox.h"
#include "platform/vcl/WidgetDialogs.h"
#include "platform/widgets/ShellScheme.h"
#include "ui/dialogs/BeforPrintDlgFm.h"
#include "ui/dialogs/PrintProfilDlg.h"
#include "ui/main/MainFm.h"

#include <QApplication>

#include <memory>

// The program reads no command-line arguments of its own.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application title; plain message boxes show it as their caption.
    QApplication::setApplicationDisplayName(QStringLiteral("Biometrische Kadrello Prof"));
    ShellScheme::ApplyLight(app);

    WidgetDialogs dialogs;
    SetDialogs(&dialogs);
    // The current printer, on the system's default print queue.
    SystemPrinter printer;
    SetPrinterObject(&printer);

    // The windows that live for the whole run, in this order. The main window comes first;
    // without a data folder it cannot be built, and the program ends with the message.
    std::unique_ptr<TmainFm> mainWindow;
    std::unique_ptr<TPrintProfilDlg> printProfilDlg;
    std::unique_ptr<TBeforPrintDlgFm> beforPrintDlgFm;
    try {
        mainWindow = std::make_unique<TmainFm>();
        // Centred on the main window; freed here before it, not by it.
        printProfilDlg = std::make_unique<TPrintProfilDlg>(mainWindow.get());
        printProfilDlg->Settings = BindPrintProfileSettings(*mainWindow->EinstellungenFm);
        beforPrintDlgFm = std::make_unique<TBeforPrintDlgFm>(mainWindow.get());
        beforPrintDlgFm->Settings = BindPrintProfileSettings(*mainWindow->EinstellungenFm);
    } catch (const std::exception& e) {
        ShowException(e);
        return 1;
    }
    // Then, as they come: fmRotateDlg, fmAbout, fmImageTagEdit, fmImgSearch, fmRGBKurve.

    mainWindow->show();
    const int result = QApplication::exec();
    // Freed in the reverse order of creation: the main window goes last.
    beforPrintDlgFm.reset();
    printProfilDlg.reset();
    mainWindow.reset();
    return result;
}
