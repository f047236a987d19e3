#pragma once

#include "platform/base/FileDialogRequest.h"
#include "platform/base/ModalResult.h"

#include <QString>
#include <QStringList>

class QDialog;

// The one seam through which every message box, input query, file, folder and
// printer dialog and every modal window of the program passes. The program installs
// the widget implementation at start; tests install one that answers from a script.
class DialogSeam
{
public:
    virtual ~DialogSeam() = default;

    // A plain message box with one OK button; its caption is the application title.
    virtual void ShowMessage(const QString& text) = 0;
    // A warning or confirmation with Yes and No; returns mrYes or mrNo (or another
    // result when the box is closed otherwise: callers treat anything but mrNo as going on).
    virtual int Confirm(const QString& text, bool warning) = 0;
    // An input query; false when cancelled. `value` comes in as the proposal.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    // The application's standard error box.
    virtual void ShowError(const QString& message) = 0;

    virtual bool OpenFile(const FileDialogRequest& request, QString& fileName) = 0;
    // On confirming, `request.FilterIndex` becomes the filter the user left chosen and
    // `fileName` the name accepted. Callers write to request.SaveName(fileName); the real
    // dialog applies that rule itself before it asks whether to replace a file.
    virtual bool SaveFile(FileDialogRequest& request, QString& fileName) = 0;
    virtual bool BrowseFolder(const QString& caption, QString& folder) = 0;
    // The printer set-up dialog; true when the user confirmed it.
    virtual bool PrinterSetup() = 0;

    // Shows one of the program's own windows modally and returns its modal result.
    // A window sets its result with done(mrOk), done(mrYes)...; a rejected window
    // (Escape, closed from its title bar) gives mrCancel.
    virtual int ShowModal(QDialog& window) = 0;
};

// The installed seam. Without one installed, a fallback logs every call to stderr and
// answers the careful way (No, cancelled), so a headless run never blocks or overwrites.
DialogSeam& Dialogs();
// Installs `seam` (not owned) and returns the one installed before.
DialogSeam* SetDialogs(DialogSeam* seam);

// Shorthands as the program's handlers use them.
void ShowMessage(const QString& text);
