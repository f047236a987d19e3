// The command table of the main window and the update handlers that enable and show them.
#include "ui/main/MainFm.h"

#include "engine/CommandImages.h"
#include "engine/PictureCount.h"
#include "platform/base/Action.h"
#include "platform/base/ActionList.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"

#include <QComboBox>
#include <QKeySequence>

namespace {

using UpdateHandler = void (TmainFm::*)(Action*);
using ExecuteHandler = void (TmainFm::*)(Action*);

// One row of the command table. `member` names the TmainFm field that receives the created action.
// `update` and `execute` are handlers of the main window; a null one leaves the action without
// that handler.
struct Command
{
    Action* TmainFm::*member;
    const char* name;
    const char* caption;
    const char* hint;
    QKeyCombination shortcut;
    // Read by acUpdate. Tags 1 to 4 pick the setting that hides the command; 0 and 5 to 7 only
    // take part in enabling.
    int tag;
    int image;
    // Copied as it stands into Action::GroupIndex.
    int group;
    UpdateHandler update;
    ExecuteHandler execute;
};

// A default combination that means "no shortcut"; rows holding it get no key sequence.
constexpr QKeyCombination None{};

} // namespace

// Runs first in the constructor because CreateShell and its helpers put these actions into the
// menus and bars by their fields.
void TmainFm::CreateActions()
{
    using namespace CommandImage;
    // Commands whose handlers are not connected yet do nothing when run.
    static const Command commands[] = {
        {&TmainFm::acOpen, "acOpen", "Öffnen", "Bild öffnen", Qt::CTRL | Qt::Key_N, 0, Open, 0, nullptr,
         &TmainFm::acOpenExecute},
        {&TmainFm::acOpenWithProfile, "acOpenWithProfile", "Mit Einstellungen öffnen",
         "Wendet Einstellungen automatisch an", None, 0, Open, 0, nullptr, &TmainFm::acOpenWithProfileExecute},
        {&TmainFm::acClose, "acClose", "Beenden", "Beenden", Qt::CTRL | Qt::Key_Q, 0, Close, 0, nullptr,
         &TmainFm::acCloseExecute},
        {&TmainFm::acCrop, "acCrop", "Passbilder erstellen", "Passbilder erstellen", Qt::CTRL | Qt::Key_P, 5, Crop, 0,
         &TmainFm::acUpdate, &TmainFm::acCropExecute},
        {&TmainFm::acPrintImage, "acPrintImage", "Drucken", "Drucken", None, 5, Print, 0, &TmainFm::acPrintImageUpdate,
         &TmainFm::acPrintImageExecute},
        {&TmainFm::acPrinSetup, "acPrinSetup", "Drucker Einstellung", "Drucker Einstellung", None, 0, PrinterSetup, 0,
         nullptr, &TmainFm::acPrinSetupExecute},
        {&TmainFm::acZoomFull, "acZoomFull", "Volle Bildgröße", "Volle Bildgröße", None, 0, ZoomFull, 0, nullptr,
         &TmainFm::acZoomFullExecute},
        {&TmainFm::acZoomFit, "acZoomFit", "Bildgröße anpassen", "Bildgröße anpassen", None, 0, ZoomFit, 0, nullptr,
         &TmainFm::acZoomFitExecute},
        {&TmainFm::acRotateLeft, "acRotateLeft", "Nach Links drehen", "Nach Links drehen", None, 0, RotateLeft, 0,
         nullptr, &TmainFm::acRotateLeftExecute},
        {&TmainFm::acRotateRight, "acRotateRight", "Nach Rechts drehen", "Nach Rechts drehen", None, 0, RotateRight, 0,
         nullptr, &TmainFm::acRotateRightExecute},
        {&TmainFm::acAbout, "acAbout", "Über", "Info", None, 0, About, 0, nullptr, &TmainFm::acAboutExecute},
        {&TmainFm::acSave, "acSave", "Speichern", "Speichern", Qt::CTRL | Qt::Key_S, 0, Save, 0,
         &TmainFm::acPrintImageUpdate, &TmainFm::acSaveExecute},
        {&TmainFm::acUndo, "acUndo", "Rückgängig", "Rückgängig", Qt::CTRL | Qt::Key_Z, 0, Undo, 0,
         &TmainFm::acUndoUpdate, &TmainFm::acUndoExecute},
        {&TmainFm::acRotateDlg, "acRotateDlg", "Bild drehen", "Bild stufenweise drehen", None, 3, RotateDialog, 0,
         &TmainFm::acUpdate, &TmainFm::acRotateDlgExecute},
        {&TmainFm::acSetWhitePoint, "acSetWhitePoint", "Weißpunkt", "Weißpunkt setzen", None, 4, WhitePoint, 1,
         &TmainFm::acUpdate, &TmainFm::acSetWhitePointExecute},
        {&TmainFm::acGradation, "acGradation", "Gradation", "Gradationskurve", Qt::CTRL | Qt::Key_G, 1, Gradation, 0,
         &TmainFm::acUpdate, &TmainFm::acGradationExecute},
        {&TmainFm::acShowLayer, "acShowLayer", "Schablone an/aus", "Schablone an/aus", Qt::CTRL | Qt::Key_L, 7,
         TemplateShown, 1, &TmainFm::acUpdate, &TmainFm::acShowLayerExecute},
        {&TmainFm::acPrinterProfilDlg, "acPrinterProfilDlg", "Druck Profile", "Druck Profile", None, 0, PrintProfiles,
         0, nullptr, &TmainFm::acPrinterProfilDlgExecute},
        {&TmainFm::acSchwarzweiss, "acSchwarzweiss", "Schwarz Weiß", "Schwarz Weiß Bild", None, 2, BlackWhite, 0,
         &TmainFm::acUpdate, &TmainFm::acSchwarzweissExecute},
        {&TmainFm::acShowConfig, "acShowConfig", "Einstellungen", "Einstellungen", None, 0, CommandImage::Settings, 0,
         nullptr, &TmainFm::acShowConfigExecute},
        {&TmainFm::acSearchArchiv, "acSearchArchiv", "Bild Archiv", "Bild Archiv öffnen", Qt::CTRL | Qt::Key_F, 0,
         Archive, 0, nullptr, &TmainFm::acSearchArchivExecute},
        {&TmainFm::acColorConfig, "acColorConfig", "Farben anpassen", nullptr, None, 6, Colors, 0, &TmainFm::acUpdate,
         &TmainFm::acColorConfigExecute},
        {&TmainFm::acSaveImageFast, "acSaveImageFast", "Speichern", nullptr, None, 0, Open, 0,
         &TmainFm::acSaveImageFastUpdate, &TmainFm::acSaveImageFastExecute},
    };

    // The list is a child of the window; each action is a child of the list, so both go with the
    // window.
    actionList = new ActionList(this);
    actionList->setObjectName(QStringLiteral("ActionList"));
    for (const Command& c : commands) {
        auto* action = new Action(actionList, QLatin1String(c.name));
        // Stores the new action in the row's field; the first row, for example, fills acOpen.
        this->*c.member = action;
        action->SetCaption(QString::fromUtf8(c.caption));
        // acColorConfig and acSaveImageFast have a null hint and get an empty one.
        action->SetHint(c.hint ? QString::fromUtf8(c.hint) : QString());
        // Only rows with a real key get a shortcut; acOpen, for example, gets Ctrl+N.
        if (c.shortcut != None)
            action->SetShortCut(QKeySequence(c.shortcut));
        // The shortcut fires while the main window is the active window, not only when a bar
        // button has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        action->Tag = c.tag;
        action->GroupIndex = c.group;
        action->SetImageIndex(c.image);
        if (c.update)
            action->OnUpdate = [this, f = c.update](Action* sender) { (this->*f)(sender); };
        if (c.execute)
            action->OnExecute = [this, f = c.execute](Action* sender) { (this->*f)(sender); };
        // Adding the action to the window lets its shortcut work even where no menu or bar shows
        // it.
        addAction(action);
    }

    // The template toggle is checked while the template is hidden: its picture is grey
    // then, coloured while the template shows.
    acShowLayer->setCheckable(true);
    // Swaps the picture on every change of the checked state, whoever changes it.
    connect(acShowLayer, &QAction::toggled, this, [this](bool checked) {
        acShowLayer->SetImageIndex(checked ? CommandImage::TemplateHidden : CommandImage::TemplateShown);
    });
}

// Shared by every command that needs a photo loaded but no sheet made yet. For example,
// acGradation (tag 1) is enabled only while IsLoad is true and IsCrop is false, and it is hidden
// while ShowGradation is checked.
void TmainFm::acUpdate(Action* Sender)
{
    Sender->SetEnabled(IsLoad && !IsCrop);
    switch (Sender->Tag) {
    case 1: Sender->SetVisible(!Settings.ShowGradation()); break;
    case 2: Sender->SetVisible(!Settings.ShowBlackWhite()); break;
    case 3: Sender->SetVisible(!Settings.ShowRotate()); break;
    case 4: Sender->SetVisible(!Settings.WhiteBalancePipette()); break;
    default: break;
    }
}

// Serves both acPrintImage and acSave. They are usable once the sheet is made and are hidden when
// printing follows the crop by itself.
void TmainFm::acPrintImageUpdate(Action* Sender)
{
    Sender->SetEnabled(IsCrop);
    Sender->SetVisible(!Settings.PrintAfterCrop());
}

void TmainFm::acSaveImageFastUpdate(Action* Sender)
{
    // Beyond the sheet being made, the picture count must be the single-picture entry.
    Sender->SetEnabled(IsCrop && dxBarComboFormat->currentIndex() == SinglePictureIndex);
    Sender->SetVisible(!Settings.PrintAfterCrop());
}

void TmainFm::acUndoUpdate(Action* Sender) { Sender->SetEnabled(CanUndo()); }

// False while the photo view does not exist yet, so an update before CreatePhotoView reads no null
// view.
bool TmainFm::CanUndo() const { return ImageEnView && ImageEnView->View().Proc.CanUndo(); }
