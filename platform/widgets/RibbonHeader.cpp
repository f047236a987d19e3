/*
 * Builds a fixed-height dark header holding the application button, a quick-access bar and a
 * hidden key-tip label, and paints its own background and accent line. The constructor installs an
 * application-wide event filter, which the destructor removes, so eventFilter sees every key press
 * and release in the header's window. Alt pressed and released with no other key in between
 * toggles the key-tip label. While the label shows, the next key press either opens the menu
 * through OpenMenu or only hides the label. ShowKeyTips shows nothing until SetKeyTip has been
 * given non-empty text.
 */
#include "platform/widgets/RibbonHeader.h"

#include "platform/widgets/ApplicationMenu.h"
#include "platform/widgets/ShellScheme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

RibbonHeader::RibbonHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dxRibbon"));
    setFixedHeight(HeaderHeight);
    setFocusPolicy(Qt::NoFocus);
    ShellScheme::ApplyDark(*this);
    // The #ApplicationButton and #KeyTip selectors match the object names set below, so renaming
    // either object drops its style.
    setStyleSheet(QStringLiteral(
        "QToolBar { background: transparent; border: none; spacing: 2px; }"
        "QToolButton { color: #e6e6e6; border: 1px solid transparent; border-radius: 2px; padding: 3px 6px; }"
        "QToolButton:hover, QToolButton:open { background: #4a4a4a; border-color: #e0701b; }"
        "QToolButton::menu-indicator { image: none; }"
        "#ApplicationButton { padding: 3px; }"
        "#KeyTip { background: #fff4e8; color: black; border: 1px solid #e0701b; padding: 0 3px; }"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 8);
    row->setSpacing(8);

    appButton = new QToolButton(this);
    appButton->setObjectName(QStringLiteral("ApplicationButton"));
    appButton->setIconSize(QSize(28, 28));
    appButton->setFixedSize(38, 38);
    appButton->setAccessibleName(QStringLiteral("Anwendungsmenü"));
    // AlignTop keeps the 38-pixel button at the top of the 70-pixel header, which leaves room
    // under it for the key-tip badge.
    row->addWidget(appButton, 0, Qt::AlignTop);

    quickAccess = new QToolBar(this);
    quickAccess->setMovable(false);
    quickAccess->setFloatable(false);
    quickAccess->setIconSize(QSize(16, 16));
    quickAccess->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->addWidget(quickAccess, 0, Qt::AlignTop);
    row->addStretch();

    menu = new ApplicationMenu(this);
    connect(appButton, &QToolButton::clicked, this, &RibbonHeader::OpenMenu);

    // The badge is a child of the header but not in the layout, so ShowKeyTips positions it by
    // hand and it may overlap the button.
    keyTipBadge = new QLabel(this);
    keyTipBadge->setObjectName(QStringLiteral("KeyTip"));
    keyTipBadge->hide();

    // Filtering on qApp catches keys sent to whichever widget has focus, since the header itself
    // never takes focus.
    qApp->installEventFilter(this);
}

// Removing the filter keeps the application from calling into a destroyed header.
RibbonHeader::~RibbonHeader() { qApp->removeEventFilter(this); }

void RibbonHeader::SetApplicationPicture(const QPixmap& picture) { appButton->setIcon(QIcon(picture)); }

void RibbonHeader::SetKeyTip(const QString& text)
{
    keyTip = text;
    keyTipBadge->setText(text);
    // The badge is resized to its text here so that ShowKeyTips can centre it by its real width.
    keyTipBadge->adjustSize();
}

bool RibbonHeader::KeyTipsShown() const { return keyTipBadge->isVisible(); }

void RibbonHeader::ShowKeyTips(bool show)
{
    if (show && !keyTip.isEmpty()) {
        // Centres the badge under the button, overlapping its bottom edge by 4 pixels. With the
        // button at x 8..45 (centre 26), a 20-pixel-wide badge lands at x 16.
        keyTipBadge->move(appButton->geometry().center().x() - keyTipBadge->width() / 2,
                          appButton->geometry().bottom() - 4);
        // The badge overlaps the button, so it is raised above its siblings.
        keyTipBadge->raise();
        keyTipBadge->show();
    } else {
        keyTipBadge->hide();
    }
}

void RibbonHeader::OpenMenu()
{
    // The badge is hidden first so it does not stay visible behind the open menu.
    ShowKeyTips(false);
    menu->Popup(appButton->mapToGlobal(QPoint(0, appButton->height())));
}

void RibbonHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ShellScheme::DarkBackground);
    // The accent is a 3-pixel strip along the bottom; for a height of 70 it covers rows 67 to 69.
    painter.fillRect(QRect(0, height() - 3, width(), 3), ShellScheme::Accent);
}

bool RibbonHeader::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    // Keys meant for other top-level windows, or arriving while the header is hidden, pass through
    // untouched.
    if (!target || target->window() != window() || !isVisible())
        return QWidget::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Alt) {
            // A first Alt press arms the gesture, while an auto-repeat keeps the current state.
            // Returning false lets Alt still reach its target.
            altAlone = !key->isAutoRepeat() || altAlone;
            return false;
        }
        // Any other key press disarms the gesture, so releasing Alt after Alt+F does not toggle
        // the tip.
        altAlone = false;
        if (KeyTipsShown()) {
            const bool match = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               (!keyTip.isEmpty() && key->text().compare(keyTip.left(1), Qt::CaseInsensitive) == 0);
            ShowKeyTips(false);
            if (match)
                OpenMenu();
            // While the tip shows, every key press is swallowed; a key that does not match only
            // hides the tip.
            return true;
        }
    } else if (key->key() == Qt::Key_Alt && altAlone) {
        altAlone = false;
        ShowKeyTips(!KeyTipsShown());
        return true;
    }
    return false;
}
