/*
 * Builds a popup frame of three areas: a column of command buttons, a side pane with a heading,
 * and a bottom row of buttons. Each button copies its action's text, icon, enabled and visible
 * state and follows later changes, and a click hides the popup before triggering the action. items
 * and bottomItems record the actions in insertion order.
 */
#include "platform/widgets/ApplicationMenu.h"

#include "platform/widgets/ShellScheme.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// Qt::Popup makes it a top-level popup that closes when the user clicks outside it.
ApplicationMenu::ApplicationMenu(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ApplicationMenu"));
    setFrameShape(QFrame::Box);
    // A light popup, although it opens from the dark header.
    setPalette(QApplication::palette());
    setStyleSheet(
        QStringLiteral("ApplicationMenu { background: #ffffff; border: 1px solid #8a8a8a; }"
                       "QToolButton, QLabel { color: #1e1e1e; }"
                       "QToolButton:disabled { color: #9a9a9a; }"
                       "QToolButton { border: 1px solid transparent; padding: 6px 10px; text-align: left; }"
                       "QToolButton:hover { background: #fde3cc; border-color: #f2b27d; }"
                       "#SidePane { background: #f7f7f7; border-left: 1px solid #dddddd; }"
                       "#SidePaneHeader { font-weight: bold; padding: 6px; border-bottom: 1px solid #dddddd; }"
                       "#BottomRow { background: #f0f0f0; border-top: 1px solid #dddddd; }"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* column = new QWidget;
    itemColumn = new QVBoxLayout(column);
    itemColumn->setContentsMargins(4, 4, 4, 4);
    itemColumn->setSpacing(1);
    // The stretch stays last; items are inserted before it, so they pack at the top.
    itemColumn->addStretch();
    body->addWidget(column);

    auto* side = new QWidget;
    side->setObjectName(QStringLiteral("SidePane"));
    side->setAttribute(Qt::WA_StyledBackground);
    side->setMinimumWidth(220);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideHeader = new QLabel;
    sideHeader->setObjectName(QStringLiteral("SidePaneHeader"));
    sideLayout->addWidget(sideHeader);
    sideLayout->addStretch();
    // Stretch factor 1: the side pane takes any width beyond the column's.
    body->addWidget(side, 1);
    outer->addLayout(body, 1);

    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("BottomRow"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(4, 3, 4, 3);
    // The stretch comes first, so bottom buttons added after it sit at the right end.
    bottomRow->addStretch();
    outer->addWidget(bottom);
}

QToolButton* ApplicationMenu::MakeButton(QAction* action)
{
    auto* button = new QToolButton;
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    auto mirror = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
        // The accessible name drops the '&' that marks the mnemonic.
        button->setAccessibleName(QString(action->text()).remove(QLatin1Char('&')));
    };
    mirror();
    // The button is the context, so the connection ends when the button is destroyed.
    connect(action, &QAction::changed, button, mirror);
    connect(button, &QToolButton::clicked, this, [this, action] {
        hide();
        action->trigger();
    });
    return button;
}

QToolButton* ApplicationMenu::AddItem(QAction* action)
{
    QToolButton* button = MakeButton(action);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumWidth(200);
    itemColumn->insertWidget(itemColumn->count() - 1, button);
    items.append(action);
    return button;
}

void ApplicationMenu::AddSeparator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #dddddd;"));
    itemColumn->insertWidget(itemColumn->count() - 1, line);
    // A null entry keeps items in step with the column's entries.
    items.append(nullptr);
}

QToolButton* ApplicationMenu::AddBottomButton(QAction* action)
{
    QToolButton* button = MakeButton(action);
    // Bottom buttons keep their frame, unlike the flat entries of the column.
    button->setAutoRaise(false);
    bottomRow->addWidget(button);
    bottomItems.append(action);
    return button;
}

void ApplicationMenu::SetSidePaneHeader(const QString& text) { sideHeader->setText(text); }

QString ApplicationMenu::SidePaneHeader() const { return sideHeader->text(); }

void ApplicationMenu::Popup(const QPoint& globalPos)
{
    // Resizes to fit entries added since the last show, then puts the top left corner at
    // globalPos.
    adjustSize();
    move(globalPos);
    show();
    // Gives the popup keyboard focus, so its buttons can be reached with the keyboard.
    activateWindow();
}
