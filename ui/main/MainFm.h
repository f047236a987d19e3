#pragma once

#include "ui/main/MainSettings.h"

#include <QCursor>
#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>

class Action;
class ActionList;
class PanelStatusBar;
class DropFileTarget;
class PhotoView;
class QComboBox;
class QFrame;
class QMenu;
class QToolBar;
class QToolButton;
class RibbonHeader;
class ScreenTips;
class LayeredView;
class MainSheetSettings;
class TDataSettings;
class TEinstellungenFm;
class TProfileDlgFM;
class TSchabloneFm;

// The main window: ribbon-like header, the "Bearbeiten" bar, the picture area and the
// status bar, and the commands of the photo road.
class TmainFm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TmainFm(QWidget* parent = nullptr);
    ~TmainFm() override;

    // Commands in the order of the action list.
    ActionList* actionList = nullptr;
    Action* acOpen = nullptr;
    Action* acOpenWithProfile = nullptr;
    Action* acClose = nullptr;
    Action* acCrop = nullptr;
    Action* acPrintImage = nullptr;
    Action* acPrinSetup = nullptr;
    Action* acZoomFull = nullptr;
    Action* acZoomFit = nullptr;
    Action* acRotateLeft = nullptr;
    Action* acRotateRight = nullptr;
    Action* acAbout = nullptr;
    Action* acSave = nullptr;
    Action* acUndo = nullptr;
    Action* acRotateDlg = nullptr;
    Action* acSetWhitePoint = nullptr;
    Action* acGradation = nullptr;
    Action* acShowLayer = nullptr;
    Action* acPrinterProfilDlg = nullptr;
    Action* acSchwarzweiss = nullptr;
    Action* acShowConfig = nullptr;
    Action* acSearchArchiv = nullptr;
    Action* acColorConfig = nullptr;
    Action* acSaveImageFast = nullptr;

    // The shell.
    RibbonHeader* dxRibbon = nullptr;
    QToolBar* BarManagerBar1 = nullptr;
    QToolButton* dxBarSubItem1 = nullptr;
    QToolBar* BarManagerBar2 = nullptr;
    QComboBox* dxBarComboFormat = nullptr;
    QFrame* Panel1 = nullptr;
    PanelStatusBar* dxStatusBar = nullptr;
    ScreenTips* screenTips = nullptr;
    // The photo view filling Panel1, and Panel1 as the target of dropped files.
    PhotoView* ImageEnView = nullptr;
    DropFileTarget* dropFileTarget = nullptr;

    // The owned windows.
    TEinstellungenFm* EinstellungenFm = nullptr;
    TProfileDlgFM* ProfileDlgFM = nullptr;
    TSchabloneFm* SchabloneFm = nullptr;

    // What the settings window provides.
    MainSettings Settings;

    // The photo state: nothing loaded; a photo loaded; the sheet made.
    bool IsLoad = false;
    bool IsCrop = false;
    // The photo view's cursor id to return to after panning.
    int OldCursor = 0;

    void FormCreate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormDestroy(QObject* Sender);

    void acUpdate(Action* Sender);
    void acPrintImageUpdate(Action* Sender);
    void acSaveImageFastUpdate(Action* Sender);
    void acUndoUpdate(Action* Sender);

    void acAboutExecute(Action* Sender);
    void acCloseExecute(Action* Sender);
    void acPrinSetupExecute(Action* Sender);
    void acPrinterProfilDlgExecute(Action* Sender);
    void acShowConfigExecute(Action* Sender);

    // The settings window reports a new picture count; `Sender` is not read.
    void AnzahlChange(QObject* Sender, int ItemIndex);
    void dxStatusBarPanels2Click(QObject* Sender);

    // Opening photos (MainFmOpen.cpp).
    void acOpenExecute(Action* Sender);
    void acOpenWithProfileExecute(Action* Sender);
    // Files dropped on the picture area; `Effect` is the drop effect reported back, which
    // the drop target never lets be a move.
    void DropFileTargetDrop(QObject* Sender, const QStringList& Files, Qt::DropAction& Effect);
    void OpenImage(const QString& FileName);
    void OpenArchivImage(const QString& FileName);

    // The template layer (MainFmLayer.cpp).
    void ShowLayer(bool Value);
    void acShowLayerExecute(Action* Sender);
    void ImageEnViewLayerNotify(QObject* Sender, int layer, int event);
    // The palette's rotate buttons: +90 or -90 degrees.
    void SchabloneRotateImage(QObject* Sender, int Angle);

    // The model of the photo view.
    LayeredView& View();

    // Editing and navigation (MainFmEdit.cpp). Key is the Qt key code; Shift is not read.
    void ImageEnViewKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ImageEnViewKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ImageEnViewMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void acSetWhitePointExecute(Action* Sender);
    void acZoomFitExecute(Action* Sender);
    void acZoomFullExecute(Action* Sender);
    void acUndoExecute(Action* Sender);
    void acRotateLeftExecute(Action* Sender);
    void acRotateRightExecute(Action* Sender);
    void acRotateDlgExecute(Action* Sender);
    void acGradationExecute(Action* Sender);
    void acSchwarzweissExecute(Action* Sender);
    void acColorConfigExecute(Action* Sender);
    // The archive (MainFmArchive.cpp).
    void acSearchArchivExecute(Action* Sender);
    // The sheet (MainFmSheet.cpp) and saving it (MainFmSave.cpp).
    // The photo's mean of red, green and blue, 0 to 255; makes layer 0 current.
    int GetAverageBrightness();
    void acCropExecute(Action* Sender);
    void acSaveExecute(Action* Sender);
    void acSaveImageFastExecute(Action* Sender);
    // Printing (MainFmPrint.cpp): the sheet at its physical size on the current printer,
    // after the print-profile chooser. Also run directly after the sheet is made and
    // after an archived picture is reopened, when the settings ask for it.
    void acPrintImageExecute(Action* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // The bars cannot be customised: no bar menu.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void CreateActions();
    void CreateShell();
    void CreateHeader();
    void CreateEditBar();
    void CreateStatusBar();
    void CreateScreenTips();
    // Undo steps of the photo view's processor.
    bool CanUndo() const;

    void CreatePhotoView();
    // The photo view's key and mouse events for panning and the pipette.
    void BindEditCommands();
    // Snapshot, a quarter turn of the photo (+90 counter-clockwise), fit.
    void QuarterTurn(double Angle);
    // The palette after a photo is opened: the chosen template drawn and placed.
    void ChooseTemplate();

    std::optional<QSize> outerSizeToRestore;
    std::unique_ptr<TDataSettings> DataSettings;
    std::unique_ptr<MainSheetSettings> SheetSettings;
};

// The main window of this run.
extern TmainFm* mainFm;
