// Life cycle of the main window: creation, closing, destruction, and the small commands
// that only open another window or close this one.
#include "ui/main/MainFm.h"

#include "engine/CommandImages.h"
#include "engine/Data.h"
#include "engine/DataSettings.h"
#include "platform/system/Folders.h"
#include "platform/base/Action.h"
#include "platform/base/ActionList.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"
#include "platform/view/widget/PhotoView.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/RibbonHeader.h"
#include "ui/dialogs/About.h"
#include "ui/main/MainGeometry.h"
#include "ui/main/MainSheetSettings.h"
#include "engine/Maker.h"
#include "ui/main/SchabloneFm.h"
#include "ui/settings/EinstellungenFm.h"
#include "ui/settings/ProfileDlgFM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

TmainFm* mainFm = nullptr;

namespace {
const QString GeometrySection = QStringLiteral("mainFm");
}

TmainFm::TmainFm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainFm"));
    mainFm = this;
    CreateActions();
    CreateShell();
    CreatePhotoView();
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
    // The settings window and the chooser go before the engine adapter they were given.
    delete ProfileDlgFM;
    delete EinstellungenFm;
    if (mainFm == this)
        mainFm = nullptr;
}

void TmainFm::FormCreate(QObject* /*Sender*/)
{
    // The engine first: the rest needs it. Without any data folder it raises, and the
    // program cannot start.
    Data = new TData(this);
    actionList->SetImages([](int index) { return Data->img16.Icon(index); });
    dxBarSubItem1->setIcon(Data->img16.Icon(CommandImage::Open));
    dxRibbon->SetApplicationPicture(ApplicationButtonPicture());

    // The settings window, on the engine's settings side.
    DataSettings = std::make_unique<TDataSettings>(*Data);
    EinstellungenFm = new TEinstellungenFm(this, *DataSettings);
    // Bound before the engine's start-up, which fills the settings window and restores
    // "Standard Profile"; the main window reads every setting through `Settings`.
    Data->DoInitPropertys = [this](QObject* Sender) { EinstellungenFm->InitPropertys(Sender); };
    EinstellungenFm->AnzahlChangeEvent = [this](QObject* Sender, int ItemIndex) { AnzahlChange(Sender, ItemIndex); };
    auto checked = [](QCheckBox* box) { return [box] { return box->isChecked(); }; };
    auto text = [](QLineEdit* edit) { return [edit] { return edit->text(); }; };
    auto index = [](QComboBox* box) { return [box] { return box->currentIndex(); }; };
    Settings.ShowGradation = checked(EinstellungenFm->ShowGradation);
    Settings.ShowBlackWhite = checked(EinstellungenFm->ShowBlackWhite);
    Settings.ShowRotate = checked(EinstellungenFm->ShowRotate);
    Settings.WhiteBalancePipette = checked(EinstellungenFm->WhiteBalancePipette);
    Settings.PrintAfterCrop = checked(EinstellungenFm->PrintAfterCrop);
    Settings.AutoWhiteBalance = checked(EinstellungenFm->AutoWhiteBalance);
    Settings.RotateBeforeTileImg = checked(EinstellungenFm->RotateBeforeTileImg);
    Settings.ImageCount = index(EinstellungenFm->ImageCount);
    Settings.ImageAutoSave = checked(EinstellungenFm->ImageAutoSave);
    Settings.ImageDestinationDir = text(EinstellungenFm->ImageDestinationDir);
    Settings.ImageAutoSave2 = checked(EinstellungenFm->ImageAutoSave2);
    Settings.ImageSaveDir = text(EinstellungenFm->ImageSaveDir);
    Settings.FileNameEd = text(EinstellungenFm->FileNameEd);
    Settings.FileVarCombo = index(EinstellungenFm->FileVarCombo);
    Settings.FileTypCombo = index(EinstellungenFm->FileTypCombo);
    Settings.ScaleImageCk = checked(EinstellungenFm->ScaleImageCk);
    SheetSettings = std::make_unique<MainSheetSettings>(Settings);
    Data->SheetSettings = SheetSettings.get();

    // An error in the engine's start-up is shown; the window is built all the same,
    // so what does not depend on the failed step works.
    RunGuarded([] { Data->InitSystem(); });

    // The template palette; its rotate buttons turn the photo.
    SchabloneFm = new TSchabloneFm(this, *EinstellungenFm);
    SchabloneFm->OnRotateImage = [this](QObject* Sender, int Angle) { SchabloneRotateImage(Sender, Angle); };
    // The setting-profile chooser of "Mit Einstellungen öffnen".
    ProfileDlgFM = new TProfileDlgFM(this);
    // The palette's templates, once for the run.
    QStringList templates;
    Data->GetSchablonenList(templates);
    SchabloneFm->lbSchablonen->addItems(templates);
    // The photo view: resizing the template keeps its aspect; automatic undo, 10 steps.
    View().ForceALTkey = true;
    View().Proc.AutoUndo = true;
    View().Proc.SetUndoLimit(10);

    // The window where it was closed last, or centred on the screen at its design size.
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

    // No photo yet.
    IsLoad = false;
    IsCrop = false;

    // The picture count starts at the default of the settings.
    dxBarComboFormat->setCurrentIndex(Settings.ImageCount());

    // The photo view's cursor, to return to after panning.
    OldCursor = View().Cursor();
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
    delete SchabloneFm;
    SchabloneFm = nullptr;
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
    if (fmAbout)
        Dialogs().ShowModal(*fmAbout);
}

void TmainFm::acCloseExecute(Action* /*Sender*/) { close(); }

void TmainFm::acShowConfigExecute(Action* /*Sender*/) { EinstellungenFm->ShowEx(); }

void TmainFm::AnzahlChange(QObject* /*Sender*/, int ItemIndex) { dxBarComboFormat->setCurrentIndex(ItemIndex); }

void TmainFm::dxStatusBarPanels2Click(QObject* /*Sender*/) { OpenWebAddress(MakerWebAddress); }
