// Life cycle of the main window: creation, closing, destruction, and the small commands
// that only open another window or close this one.
#include "ui/main/MainFm.h"

#include "engine/CommandImages.h"
#include "engine/Data.h"
#include "platform/system/Folders.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ErrorBox.h"
#include "platform/widgets/RibbonHeader.h"
#include "ui/main/Maker.h"
#include "ui/main/MainGeometry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

TmainFm* mainFm = nullptr;

namespace {
const QString GeometrySection = QStringLiteral("mainFm");
}

TmainFm::TmainFm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainFm"));
    mainFm = this;
    CreateActions();
    CreateShell();
    try {
        FormCreate(this);
    } catch (...) {
        mainFm = nullptr;
        throw;
    }
}

TmainFm::~TmainFm()
{
    FormDestroy(this);
    if (mainFm == this)
        mainFm = nullptr;
}

void TmainFm::FormCreate(QObject* /*Sender*/)
{
    // 1. The engine. Without any data folder it raises, and the program cannot start.
    Data = new TData(this);
    actionList->SetImages([](int index) { return Data->img16.Icon(index); });
    dxBarSubItem1->setIcon(Data->img16.Icon(CommandImage::Open));
    dxRibbon->SetApplicationPicture(ApplicationButtonPicture());

    // 2.-4. The settings window joins here: created owned by this window, its
    // InitPropertys bound to Data->DoInitPropertys, its AnzahlChangeEvent to AnzahlChange,
    // and its controls to Settings.

    // 5. An error in the engine's start-up is shown; the window is built all the same,
    // so what does not depend on the failed step works.
    RunGuarded([] { Data->InitSystem(); });

    // 6. The template palette joins here (with OnRotateImage := SchabloneRotateImage).
    // 7. The setting-profile chooser joins here.
    // 8. The palette's template list is filled here from the engine.
    // 9. The photo view's settings join here: aspect-keeping resize, automatic undo, 10 steps.

    // 10. Geometry.
    std::optional<QRect> bounds;
    RunGuarded([&bounds] { bounds = StoredWindowBounds(Data->ReadLayerPosFromIni(GeometrySection)); });
    if (bounds) {
        move(bounds->topLeft());
        resize(bounds->size());
        outerSizeToRestore = bounds->size();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // 11. The no-photo state.
    IsLoad = false;
    IsCrop = false;

    // 12. The default picture count of the settings.
    dxBarComboFormat->setCurrentIndex(Settings.ImageCount());

    // 13. The photo view's cursor (the view joins with its issue; until then the picture area's).
    OldCursor = Panel1->cursor();
}

void TmainFm::FormCloseQuery(QObject* /*Sender*/, bool& CanClose)
{
    const TLayerPos p = WindowBoundsToLayerPos(frameGeometry());
    // Closing is never refused, not even when the bounds cannot be written.
    if (Data)
        RunGuarded([&p] { Data->SaveLayerPosToIni(GeometrySection, p); });
    CanClose = true;
}

void TmainFm::FormDestroy(QObject* /*Sender*/)
{
    delete Data;
    Data = nullptr;
    // The template palette is freed here once it exists.
}

void TmainFm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

bool TmainFm::event(QEvent* event)
{
    // Stored sizes are outer sizes; the frame is known only once the window manager has
    // framed the shown window, so the client size is corrected then, once.
    if (outerSizeToRestore && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QSize frameExtra = frameGeometry().size() - size();
        if (isVisible() && (frameExtra.width() > 0 || frameExtra.height() > 0)) {
            const QSize outer = *outerSizeToRestore;
            outerSizeToRestore.reset();
            if (!isMaximized())
                resize(outer - frameExtra);
        }
    }
    return QMainWindow::event(event);
}

void TmainFm::acAboutExecute(Action* /*Sender*/)
{
    // The about box joins here: shown modally, its result not used.
}

void TmainFm::acCloseExecute(Action* /*Sender*/)
{
    close();
}

void TmainFm::acPrinSetupExecute(Action* /*Sender*/)
{
    // The chosen printer prints next; the dialog's result is not used.
    Dialogs().PrinterSetup();
}

void TmainFm::acPrinterProfilDlgExecute(Action* /*Sender*/)
{
    // The print-profile manager joins here: shown modally, its result not used.
}

void TmainFm::acShowConfigExecute(Action* /*Sender*/)
{
    // The settings window joins here: EinstellungenFm->ShowEx(), its result not used.
}

void TmainFm::AnzahlChange(QObject* /*Sender*/, int ItemIndex)
{
    dxBarComboFormat->setCurrentIndex(ItemIndex);
}

void TmainFm::dxStatusBarPanels2Click(QObject* /*Sender*/)
{
    OpenWebAddress(MakerWebAddress);
}
