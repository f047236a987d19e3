#pragma once

#include "platform/base/DialogSeam.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A dialog seam for tests: it records every call and answers from queues that the
// test fills beforehand. It installs itself on construction and puts the seam it
// replaced back on destruction, so one instance per test (a fixture member) is enough.
//
//   ScriptedDialogs dialogs;
//   dialogs.ConfirmAnswers = {mrNo};                  // the next Confirm answers No
//   dialogs.InputAnswers = {QString("Passfoto"), std::nullopt};  // a value, then Cancel
//   dialogs.FileAnswers = {QString("/tmp/a.jpg")};    // OpenFile, SaveFile, BrowseFolder
//   dialogs.FilterAnswers = {4};                      // SaveFile confirmed with the 4th filter
//   dialogs.ModalAnswers = {[](QDialog& w) { /* fill in w */ return int(mrOk); }};
//   RunTheCommand();
//   EXPECT_EQ(dialogs.Messages, QStringList{"Fertig."});
//
// A question asked when its queue is empty fails the test (ADD_FAILURE) and is
// answered the careful way: mrNo, cancelled, false, mrCancel. Messages and errors need
// no answer. Every call also lands in `Calls`, in order, for tests of the sequence.
class ScriptedDialogs : public DialogSeam
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    struct Call
    {
        // "ShowMessage", "Confirm", "InputQuery", "ShowError", "OpenFile", "SaveFile",
        // "BrowseFolder", "PrinterSetup" or "ShowModal".
        QString Kind;
        // The message, question or prompt; the dialog's title or caption; the
        // window's objectName for ShowModal.
        QString Text;
    };

    // --- what was asked ---
    QList<Call> Calls;
    QStringList Messages;                        // ShowMessage texts
    QStringList Errors;                          // ShowError texts (the standard error box)
    QStringList Questions;                       // Confirm texts
    std::vector<bool> QuestionWarnings;          // Confirm's `warning`, parallel to Questions
    QStringList Prompts;                         // InputQuery prompts
    std::vector<FileDialogRequest> FileRequests; // OpenFile and SaveFile requests

    // --- the answers, taken from the front ---
    std::deque<int> ConfirmAnswers;                  // mrYes, mrNo, ...
    std::deque<std::optional<QString>> InputAnswers; // nullopt = Cancel
    std::deque<std::optional<QString>> FileAnswers;  // OpenFile/SaveFile/BrowseFolder; nullopt = Cancel
    // The filter (1-based) a confirmed SaveFile leaves chosen; without one the offered filter stays.
    std::deque<int> FilterAnswers;
    std::deque<bool> PrinterSetupAnswers; // true = confirmed
    // ShowModal runs the front callback instead of a modal loop: it may work the
    // window's controls and returns the modal result.
    std::deque<std::function<int(QDialog& window)>> ModalAnswers;

    // Kinds of the recorded calls, in order: {"Confirm", "ShowMessage"}.
    QStringList Kinds() const;
    // Forgets what was recorded (answers stay).
    void ClearRecord();

    void ShowMessage(const QString& text) override;
    int Confirm(const QString& text, bool warning) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    void ShowError(const QString& message) override;
    bool OpenFile(const FileDialogRequest& request, QString& fileName) override;
    bool SaveFile(FileDialogRequest& request, QString& fileName) override;
    bool BrowseFolder(const QString& caption, QString& folder) override;
    bool PrinterSetup() override;
    int ShowModal(QDialog& window) override;

private:
    bool FileAnswer(const QString& kind, QString& name);

    DialogSeam* previous = nullptr;
};
