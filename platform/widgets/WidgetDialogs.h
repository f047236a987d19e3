#pragma once

#include "platform/base/DialogSeam.h"

// The dialog seam on Qt's own boxes and dialogs; the program installs it at start:
//   WidgetDialogs dialogs(title);  SetDialogs(&dialogs);
// Message boxes carry the application title as caption.
class WidgetDialogs : public DialogSeam
{
public:
    explicit WidgetDialogs(QString title = QString());

    void ShowMessage(const QString& text) override;
    int Confirm(const QString& text, bool warning) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    void ShowError(const QString& message) override;
    bool OpenFile(const FileDialogRequest& request, QString& fileName) override;
    bool SaveFile(FileDialogRequest& request, QString& fileName) override;
    bool BrowseFolder(const QString& caption, QString& folder) override;
    // The printer set-up dialog on CurrentPrinter(): queue and settings, no printing.
    bool PrinterSetup() override;
    int ShowModal(QDialog& window) override;

private:
    QString title;
};
