// The main window's shell: header, bars, picture area, status bar and screen tips.
#include "ui/main/MainFm.h"

#include "engine/Maker.h"
#include "engine/PictureCount.h"
#include "platform/base/Action.h"
#include "platform/widgets/ApplicationMenu.h"
#include "platform/widgets/PanelStatusBar.h"
#include "platform/widgets/RibbonHeader.h"
#include "platform/widgets/ScreenTips.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A tool bar fixed to the top area: it cannot be moved, floated or closed. Its show/hide action is
// disabled and hidden, so it has no way to vanish.
QToolBar* MakeFixedBar(const QString& name, const QString& title, QWidget* parent)
{
    auto* bar = new QToolBar(title, parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->toggleViewAction()->setEnabled(false);
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

// An assistive tool toggles a bar button itself (its accessibility toggle action), which
// passes the button's command by. Run the command then, as a click does, and let it
// decide the checked state the button shows.
void ToggleRunsTheCommand(QToolButton& button, QAction& command)
{
    // The command is the context object, so the connection ends when the command is destroyed.
    QObject::connect(&button, &QToolButton::toggled, &command, [&button, &command](bool checked) {
        // A button takes its checked state from its command; when the two already agree, this
        // toggle is that following and runs nothing.
        if (checked == command.isChecked())
            return; // the button following its command
        {
            // The blocker keeps this reset from re-entering the handler. For example, if an
            // assistive tool checks the button of an unchecked command, the button goes back to
            // unchecked quietly and the command is then triggered once.
            const QSignalBlocker quiet(&button);
            button.setChecked(command.isChecked());
        }
        // The command's own handlers then decide its checked state, and the button follows it.
        command.trigger();
    });
}

} // namespace

// Needs the actions from CreateActions. It builds the header, the edit bar, then the picture area
// and the status bar stacked in the central widget.
void TmainFm::CreateShell()
{
    setWindowTitle(QStringLiteral("Kadrello 6.0 Prof"));
    // Sizeable, with the system menu, maximise and close buttons; no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Together with createPopupMenu returning null, this means no bar menu appears on a right
    // click.
    setContextMenuPolicy(Qt::PreventContextMenu);

    CreateHeader();
    CreateEditBar();

    // The picture area above the status bar, both as wide as the window.
    auto* client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);
    // Panel1 is where files are dropped onto the window.
    Panel1->setAcceptDrops(true);
    // Stretch 1 gives the picture area all height not taken by the status bar.
    clientLayout->addWidget(Panel1, 1);
    CreateStatusBar();
    clientLayout->addWidget(dxStatusBar);
    setCentralWidget(client);
    CreateScreenTips();
    // The design size, which FormCreate centres on the screen when no stored bounds can be read.
    resize(772, 675);
}

void TmainFm::CreateHeader()
{
    // The header becomes the window's menu widget and holds the application menu and the
    // quick-access bar.
    dxRibbon = new RibbonHeader(this);
    dxRibbon->SetKeyTip(QStringLiteral("Hauptmenu"));
    setMenuWidget(dxRibbon);

    ApplicationMenu* menu = dxRibbon->Menu();
    menu->setObjectName(QStringLiteral("dxBarApplicationMenu"));
    menu->AddItem(acOpen);
    menu->AddItem(acOpenWithProfile);
    menu->AddSeparator();
    menu->AddItem(acClose);
    menu->AddBottomButton(acShowConfig)->setObjectName(QStringLiteral("dxBarBtn_Einstellungen"));
    menu->SetSidePaneHeader(QStringLiteral("QJX Prof"));

    // The quick-access bar holds the "Datei" menu.
    BarManagerBar1 = dxRibbon->QuickAccessBar();
    BarManagerBar1->setObjectName(QStringLiteral("BarManagerBar1"));
    BarManagerBar1->setWindowTitle(QStringLiteral("MainMenu"));
    BarManagerBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* fileMenu = new QMenu(QStringLiteral("Datei"), this);
    fileMenu->setObjectName(QStringLiteral("dxBarSubItem1Menu"));
    fileMenu->addActions({acOpen, acSearchArchiv, acSave, acPrinSetup, acPrinterProfilDlg, acShowConfig});
    fileMenu->addSeparator();
    fileMenu->addAction(acClose);
    // It opens the "Datei" menu on a single click. FormCreate gives it its icon later, once the
    // engine's images exist.
    dxBarSubItem1 = new QToolButton(BarManagerBar1);
    dxBarSubItem1->setObjectName(QStringLiteral("dxBarSubItem1"));
    dxBarSubItem1->setText(QStringLiteral("Datei"));
    dxBarSubItem1->setAccessibleName(QStringLiteral("Datei"));
    dxBarSubItem1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    dxBarSubItem1->setPopupMode(QToolButton::InstantPopup);
    dxBarSubItem1->setMenu(fileMenu);
    BarManagerBar1->addWidget(dxBarSubItem1);
}

void TmainFm::CreateEditBar()
{
    BarManagerBar2 = MakeFixedBar(QStringLiteral("BarManagerBar2"), QStringLiteral("Bearbeiten"), this);
    addToolBar(Qt::TopToolBarArea, BarManagerBar2);

    // The picture-count combo with its caption beside it.
    auto* countBox = new QWidget(BarManagerBar2);
    auto* countLayout = new QHBoxLayout(countBox);
    countLayout->setContentsMargins(3, 0, 3, 0);
    countLayout->setSpacing(4);
    auto* countLabel = new QLabel(QStringLiteral("Anzahl"), countBox);
    dxBarComboFormat = new QComboBox(countBox);
    dxBarComboFormat->setObjectName(QStringLiteral("dxBarComboFormat"));
    dxBarComboFormat->setEditable(false);
    // The captions come from the picture-count table; FormCreate later sets the current entry to
    // the default from the settings.
    dxBarComboFormat->addItems(PictureCountCaptions());
    dxBarComboFormat->setCurrentIndex(0);
    dxBarComboFormat->setFixedWidth(46);
    dxBarComboFormat->setMinimumHeight(26);
    // Room for "2 x 4" beside the arrow in the narrow box.
    dxBarComboFormat->setStyleSheet(QStringLiteral("QComboBox { padding: 0 0 0 2px; }"));
    dxBarComboFormat->setAccessibleName(QStringLiteral("Anzahl"));
    // The buddy lets the label's mnemonic focus the combo.
    countLabel->setBuddy(dxBarComboFormat);
    countLayout->addWidget(countLabel);
    countLayout->addWidget(dxBarComboFormat);
    BarManagerBar2->addWidget(countBox);

    // Only these three buttons show their caption beside the icon; every other button shows its
    // icon alone.
    const QList<Action*> captioned{acCrop, acSaveImageFast, acPrintImage};
    auto add = [this, &captioned](Action* action) {
        BarManagerBar2->addAction(action);
        // addAction has just made the button for this action; the cast skips any action that is
        // not shown as a tool button.
        if (auto* button = qobject_cast<QToolButton*>(BarManagerBar2->widgetForAction(action))) {
            button->setObjectName(QStringLiteral("btn_") + action->objectName());
            button->setToolButtonStyle(captioned.contains(action) ? Qt::ToolButtonTextBesideIcon
                                                                  : Qt::ToolButtonIconOnly);
            button->setAccessibleName(action->Caption());
            // Hooks each button so a toggle that bypasses its command still runs that command.
            ToggleRunsTheCommand(*button, *action);
        }
    };
    for (Action* action : captioned)
        add(action);
    BarManagerBar2->addSeparator();
    for (Action* action : {acUndo, acGradation, acSchwarzweiss, acRotateLeft, acRotateRight, acRotateDlg,
                           acSetWhitePoint, acColorConfig})
        add(action);
    BarManagerBar2->addSeparator();
    for (Action* action : {acZoomFit, acZoomFull, acShowLayer})
        add(action);
    BarManagerBar2->addSeparator();
    add(acAbout);
}

void TmainFm::CreateStatusBar()
{
    dxStatusBar = new PanelStatusBar(this);
    dxStatusBar->setObjectName(QStringLiteral("dxStatusBar"));
    dxStatusBar->setAccessibleName(QStringLiteral("Statusleiste"));
    // Three panels; a click on the third one (index 2), the maker notice, opens the maker's web
    // address.
    dxStatusBar->AddPanel(40, QStringLiteral("Datei"));
    dxStatusBar->AddPanel(0);
    dxStatusBar->AddPanel(150, MakerNotice, true);
    connect(dxStatusBar, &PanelStatusBar::PanelClicked, this, [this](int index) {
        // Clicks on the other panels do nothing.
        if (index == 2)
            dxStatusBarPanels2Click(dxStatusBar);
    });
}

// Must run after CreateEditBar, because the tips are attached to the buttons that bar made for
// acCrop and acSaveImageFast.
void TmainFm::CreateScreenTips()
{
    screenTips = new ScreenTips(this);
    screenTips->setObjectName(QStringLiteral("ScreenTips"));
    screenTips->Footer = QStringLiteral("Kadrello 2.0");
    screenTips->Attach(dxBarComboFormat, QStringLiteral("Bildanzahl"), true);
    screenTips->Attach(BarManagerBar2->widgetForAction(acCrop), QStringLiteral("Passbilder erstellen"), true);
    screenTips->Attach(BarManagerBar2->widgetForAction(acSaveImageFast), QStringLiteral("Speichern"), false);
}
