// Not a benchmark: the real main window with a finished "2 x 4" sheet made from the
// astronaut sample, to look at and to take a screenshot of. Quits after the seconds
// given (default 8).
#include "engine/Data.h"
#include "platform/base/Action.h"
#include "platform/base/DialogSeam.h"
#include "platform/view/LayeredView.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ShellScheme.h"
#include "tests/support/TempHome.h"
#include "ui/main/MainFm.h"
#include "ui/main/SchabloneFm.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdio>

namespace {

// Confirms the adult template in the palette; everything else is cancelled or ignored.
class DemoDialogs : public DialogSeam
{
public:
    void ShowMessage(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    int Confirm(const QString&, bool) override { return mrNo; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    void ShowError(const QString& message) override { std::fprintf(stderr, "error: %s\n", qPrintable(message)); }
    bool OpenFile(const FileDialogRequest&, QString&) override { return false; }
    bool SaveFile(FileDialogRequest&, QString&) override { return false; }
    bool BrowseFolder(const QString&, QString&) override { return false; }
    bool PrinterSetup() override { return false; }
    int ShowModal(QDialog& window) override
    {
        auto* palette = qobject_cast<TSchabloneFm*>(&window);
        if (!palette)
            return mrCancel;
        const auto found = palette->lbSchablonen->findItems(QStringLiteral("Biometrisch 35 x 45 mm"), Qt::MatchExactly);
        if (found.isEmpty())
            return mrCancel;
        palette->lbSchablonen->setCurrentItem(found.first());
        return mrOk;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Biometrische Kadrello Prof"));
    ShellScheme::ApplyLight(app);
    // A data folder of its own, so the demo leaves the user's settings alone.
    TempHome home;
    DemoDialogs dialogs;
    SetDialogs(&dialogs);

    TmainFm window;
    window.resize(1100, 800);
    window.move(150, 100);
    window.show();
    window.OpenImage(QStringLiteral(KADRELLO_SAMPLES "/photos/astronaut.png"));
    if (window.View().LayersCount() < 2) {
        std::fprintf(stderr, "no template: the \"Schablonen\" folder is missing beside the program\n");
        return 1;
    }
    // The template a little larger and over the face, as a user places it.
    ViewLayer& layer = window.View().Layers(1);
    layer.PosX = 70;
    layer.PosY = 20;
    layer.SetWidth(370);
    layer.SetHeight(476);
    window.dxBarComboFormat->setCurrentIndex(0); // "2 x 4"
    window.acCrop->Execute();

    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8;
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return QApplication::exec();
}
