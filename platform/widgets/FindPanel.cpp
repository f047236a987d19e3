/*
 * Builds the panel's row of label, text box and clear button and wires them. Each text change is
 * passed on as FilterChanged. The button and Esc clear the box, which emits FilterChanged again
 * with empty text.
 */
#include "platform/widgets/FindPanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FindPanel::FindPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(7, 5, 7, 5);
    auto* label = new QLabel(QStringLiteral("&Suchen:"));
    FindEdit = new QLineEdit;
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setPlaceholderText(QStringLiteral("Suchtext eingeben..."));
    FindEdit->setAccessibleName(QStringLiteral("Suchen"));
    // The buddy lets the label's mnemonic, Alt+S, move focus into the box.
    label->setBuddy(FindEdit);
    ClearButton = new QPushButton(QStringLiteral("Leeren"));
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    // Without auto-default, focus never makes this button a dialog's default, so Enter does not
    // clear the text.
    ClearButton->setAutoDefault(false);
    layout->addWidget(label);
    layout->addWidget(FindEdit, 1);
    layout->addWidget(ClearButton);
    FindEdit->installEventFilter(this);
    connect(FindEdit, &QLineEdit::textChanged, this, &FindPanel::FilterChanged);
    connect(ClearButton, &QPushButton::clicked, this, &FindPanel::Clear);
}

QString FindPanel::Text() const { return FindEdit->text(); }

void FindPanel::Clear() { FindEdit->clear(); }

bool FindPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in a non-empty box clears it; in an empty one it goes on to the window.
    if (watched == FindEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !FindEdit->text().isEmpty()) {
        Clear();
        // Returning true stops the key here, so the window does not act on the same Esc as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
