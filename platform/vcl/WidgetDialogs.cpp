/*
 * Carries out the program's dialog requests with Qt widgets, each parented to the active window
 * and captioned with the application's display name. Open and save share one helper that turns a
 * request into a QFileDialog, and message boxes map Qt's buttons to mr* results. The query calls
 * write their out-parameter only when the user accepts.
 */
#include "platform/vcl/WidgetDialogs.h"

#include "platform/printing/PrintQueues.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSetupDialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QWidget* Owner() { return QApplication::activeWindow(); }

QString Caption() { return QGuiApplication::applicationDisplayName(); }

// Open mode accepts only an existing file, save mode any name. FilterIndex counts from 1, and a
// value outside the filter list keeps Qt's default choice.
bool RunFileDialog(const FileDialogRequest& request, QString& fileName, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(Owner(), request.Title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const QString& entry : request.Filters)
        filters << WidgetDialogs::NameFilter(entry);
    dialog.setNameFilters(filters);
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.FilterIndex - 1]);
    if (!request.InitialDir.isEmpty())
        dialog.setDirectory(request.InitialDir);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    dialog.setDefaultSuffix(request.DefaultExt);
    // Qt asks before overwriting unless told not to, so the request's OverwritePrompt is inverted
    // here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace

// Turns a "caption|masks" entry into Qt's "caption (masks)" form, and an entry without a bar
// passes unchanged. Example: "Images (*.jpg;*.png)|*.jpg;*.png" loses its repeated "
// (*.jpg;*.png)" and becomes "Images (*.jpg *.JPG *.png *.PNG)". Masks already in upper case add
// nothing, and empty parts between semicolons are skipped.
QString WidgetDialogs::NameFilter(const QString& entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return entry;
    QString caption = entry.left(bar);
    const QString masks = entry.mid(bar + 1);
    // The caption usually names its masks already; show them once.
    const QString named = QLatin1String(" (") + masks + QLatin1Char(')');
    if (caption.endsWith(named))
        caption.chop(named.size());
    QStringList patterns;
    for (const QString& mask : masks.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        patterns << mask;
        if (mask.toUpper() != mask)
            patterns << mask.toUpper();
    }
    return caption + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void WidgetDialogs::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, Caption(), text, QMessageBox::Ok, Owner());
    box.exec();
}

int WidgetDialogs::Confirm(const QString& text, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question, Caption(), text,
                    QMessageBox::Yes | QMessageBox::No, Owner());
    // Any result of exec() other than Yes or No becomes mrCancel.
    switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;
    }
}

bool WidgetDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    // value is both the text shown at first and, only when the user accepts, the result.
    const QString text = QInputDialog::getText(Owner(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

void WidgetDialogs::ShowError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, Caption(), message, QMessageBox::Ok, Owner());
    box.exec();
}

bool WidgetDialogs::OpenFile(const FileDialogRequest& request, QString& fileName)
{
    return RunFileDialog(request, fileName, QFileDialog::AcceptOpen);
}

bool WidgetDialogs::SaveFile(const FileDialogRequest& request, QString& fileName)
{
    return RunFileDialog(request, fileName, QFileDialog::AcceptSave);
}

bool WidgetDialogs::BrowseFolder(const QString& caption, QString& folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(Owner(), caption, folder);
    // An empty result means the user cancelled; folder, which is also the start folder, keeps its
    // value.
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

bool WidgetDialogs::PrinterSetup()
{
    PrinterSetupDialog dialog(CurrentPrinter(), PrintQueues(), Owner());
    // True only when the user accepts the dialog opened on the current printer.
    return dialog.exec() == QDialog::Accepted;
}

int WidgetDialogs::ShowModal(QDialog& window)
{
    // Windows end with done(mrOk), done(mrYes)...; closing one otherwise (Escape, the
    // title bar) rejects it, which counts as cancelling.
    const int result = window.exec();
    return result == QDialog::Rejected ? mrCancel : result;
}
