#include "engine/Data.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"
#include "platform/widgets/WidgetDialogs.h"
#include "platform/widgets/ProgramStart.h"
#include "ui/dialogs/About.h"
#include "ui/dialogs/BeforPrintDlgFm.h"
#include "ui/dialogs/ImageTagEdit.h"
#include "ui/dialogs/ImgSearch.h"
#include "ui/dialogs/PrintProfilDlg.h"
#include "ui/dialogs/PrintProfileSettings.h"
#include "ui/dialogs/RGBKurve.h"
#include "ui/main/MainFm.h"
#include "ui/main/RotateDlg.h"

#include <QApplication>

#include <memory>

// The program reads no command-line arguments of its own.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ProgramStart::Prepare(app);

    // The application title; plain message boxes show it as their caption. It is not
    // Qt's display name, which the window system would append to every window title.
    WidgetDialogs dialogs(QStringLiteral("Biometrische Kadrello Prof"));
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
    auto rotateDlg = std::make_unique<TfmRotateDlg>();
    Data->RotateDialog = rotateDlg.get();
    auto aboutBox = std::make_unique<TfmAbout>();
    auto imageTagEdit = std::make_unique<TfmImageTagEdit>();
    Data->KeywordEditor = imageTagEdit.get();
    auto imgSearch = std::make_unique<TfmImgSearch>();
    auto rgbKurve = std::make_unique<TfmRGBKurve>();

    mainWindow->show();
    const int result = QApplication::exec();
    // Freed in the reverse order of creation: the main window goes last.
    rgbKurve.reset();
    imgSearch.reset();
    imageTagEdit.reset();
    aboutBox.reset();
    rotateDlg.reset();
    beforPrintDlgFm.reset();
    printProfilDlg.reset();
    mainWindow.reset();
    return result;
}
