/*
 * Implements DialogSeam with Qt message boxes, input dialogs, the program's FileDialog and the
 * printer set-up dialog. Each one runs modally over whichever window is active at the call.
 * Results map to the seam's mr codes. The out-parameters value, fileName, folder and FilterIndex
 * change only when the user accepts, and each bool return reports that acceptance.
 */
#include "platform/widgets/WidgetDialogs.h"

#include "platform/printing/PrintQueues.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSetupDialog.h"
#include "platform/widgets/FileDialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// activeWindow is null when no window of the application is active; the dialog then has no owner.
QWidget* Owner() { return QApplication::activeWindow(); }

bool RunFileDialog(const FileDialogRequest& request, QString& fileName, QFileDialog::AcceptMode mode,
                   int* chosenFilter = nullptr)
{
    FileDialog dialog(Owner(), request, mode);
    // An accepted dialog with no selected file counts as cancelled, and fileName stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    if (chosenFilter)
        *chosenFilter = dialog.ChosenFilter();
    return true;
}

} // namespace

WidgetDialogs::WidgetDialogs(QString title) : title(std::move(title)) { }

void WidgetDialogs::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, Owner());
    box.exec();
}

int WidgetDialogs::Confirm(const QString& text, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No, Owner());
    switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    // Any result of exec other than Yes or No is reported as mrCancel.
    default: return mrCancel;
    }
}

bool WidgetDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    // The current value is offered as the initial text and is replaced only when the user presses
    // OK.
    const QString text = QInputDialog::getText(Owner(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

void WidgetDialogs::ShowError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, Owner());
    box.exec();
}

bool WidgetDialogs::OpenFile(const FileDialogRequest& request, QString& fileName)
{
    return RunFileDialog(request, fileName, QFileDialog::AcceptOpen);
}

bool WidgetDialogs::SaveFile(FileDialogRequest& request, QString& fileName)
{
    // chosen starts at the offered index and is overwritten by ChosenFilter on accept. Only values
    // of 1 or more replace FilterIndex.
    int chosen = request.FilterIndex;
    if (!RunFileDialog(request, fileName, QFileDialog::AcceptSave, &chosen))
        return false;
    // A cancelled dialog leaves the filter as it was offered.
    if (chosen >= 1)
        request.FilterIndex = chosen;
    return true;
}

bool WidgetDialogs::BrowseFolder(const QString& caption, QString& folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(Owner(), caption, folder);
    // An empty result means the user cancelled, so folder is left unchanged.
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

bool WidgetDialogs::PrinterSetup()
{
    PrinterSetupDialog dialog(CurrentPrinter(), PrintQueues(), Owner());
    // The result is true only when the set-up dialog is accepted.
    return dialog.exec() == QDialog::Accepted;
}

int WidgetDialogs::ShowModal(QDialog& window)
{
    // Windows end with done(mrOk), done(mrYes)...; closing one otherwise (Escape, the
    // title bar) rejects it, which counts as cancelling.
    const int result = window.exec();
    // Any other exec value passes through unchanged, so done(mrYes) returns mrYes.
    return result == QDialog::Rejected ? mrCancel : result;
}
