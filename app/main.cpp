#include "platform/vcl/DialogSeam.h"
#include "platform/vcl/ErrorBox.h"
#include "platform/vcl/WidgetDialogs.h"
#include "platform/widgets/ProgramStart.h"
#include "ui/main/MainFm.h"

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

    // The windows that live for the whole run, in this order. The main window comes first;
    // without a data folder it cannot be built, and the program ends with the message.
    std::unique_ptr<TmainFm> mainWindow;
    try {
        mainWindow = std::make_unique<TmainFm>();
    } catch (const std::exception& e) {
        ShowException(e);
        return 1;
    }
    // Then, as they come: PrintProfilDlg, BeforPrintDlgFm, fmRotateDlg, fmAbout,
    // fmImageTagEdit, fmImgSearch, fmRGBKurve.

    mainWindow->show();
    const int result = QApplication::exec();
    // Freed in the reverse order of creation: the main window goes last.
    mainWindow.reset();
    return result;
}
