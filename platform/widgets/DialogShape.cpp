/*
 * Gives the program's modal dialogs one look: ShapeFixedDialog sets the caption, border flags,
 * font, fixed size and modality, and NoDefaultButton, run once the buttons exist, takes default
 * status from every push button.
 */
#include "platform/widgets/DialogShape.h"

#include <QDialog>
#include <QFont>
#include <QPushButton>

void ShapeFixedDialog(QDialog& dialog, const QString& caption, QSize clientSize)
{
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFont(QFont(QStringLiteral("Tahoma"), 8));
    dialog.setFixedSize(clientSize);
    dialog.setModal(true);
}

void NoDefaultButton(QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}
