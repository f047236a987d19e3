/*
 * Implements the scripted dialog seam. Each override first appends a Call with its kind and text,
 * then fills its record list, and questions draw their answer from the front of their queue
 * through Take. An empty queue fails the test and yields the cautious answer. OpenFile, SaveFile
 * and BrowseFolder share FileAnswers through FileAnswer. Construction installs the object as the
 * seam and destruction puts back the one it replaced, so instances must end in reverse order of
 * creation.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

// Moves the front answer into `answer`; an empty queue fails the test.
template <class T>
bool Take(std::deque<T>& queue, const char* kind, const QString& text, T& answer)
{
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << kind << ": " << text.toStdString();
        return false;
    }
    // Moving lets the std::function answers of ShowModal leave the queue without a copy.
    answer = std::move(queue.front());
    queue.pop_front();
    return true;
}

} // namespace

// Keeps the seam that SetDialogs replaced, for the destructor to put back.
ScriptedDialogs::ScriptedDialogs() : previous(SetDialogs(this)) { }

ScriptedDialogs::~ScriptedDialogs() { SetDialogs(previous); }

QStringList ScriptedDialogs::Kinds() const
{
    QStringList kinds;
    for (const Call& call : Calls)
        kinds << call.Kind;
    return kinds;
}

void ScriptedDialogs::ClearRecord()
{
    Calls.clear();
    Messages.clear();
    Errors.clear();
    Questions.clear();
    QuestionWarnings.clear();
    Prompts.clear();
    FileRequests.clear();
}

void ScriptedDialogs::ShowMessage(const QString& text)
{
    Calls.append({QStringLiteral("ShowMessage"), text});
    Messages << text;
}

int ScriptedDialogs::Confirm(const QString& text, bool warning)
{
    Calls.append({QStringLiteral("Confirm"), text});
    Questions << text;
    QuestionWarnings.push_back(warning);
    // No stands in when the queue is empty; Take has then already failed the test.
    int answer = mrNo;
    return Take(ConfirmAnswers, "Confirm", text, answer) ? answer : int(mrNo);
}

bool ScriptedDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    Calls.append({QStringLiteral("InputQuery"), prompt});
    Prompts << prompt;
    std::optional<QString> answer;
    // An empty queue and a queued nullopt both mean Cancel: false is returned and `value` keeps
    // what the caller passed.
    if (!Take(InputAnswers, "InputQuery", caption + QStringLiteral(": ") + prompt, answer) || !answer)
        return false;
    value = *answer;
    return true;
}

void ScriptedDialogs::ShowError(const QString& message)
{
    Calls.append({QStringLiteral("ShowError"), message});
    Errors << message;
}

bool ScriptedDialogs::FileAnswer(const QString& kind, QString& name)
{
    std::optional<QString> answer;
    // Must only be called right after the caller appended its Call, because the failure text comes
    // from Calls.last().
    if (!Take(FileAnswers, kind.toUtf8().constData(), Calls.last().Text, answer) || !answer)
        return false;
    name = *answer;
    return true;
}

bool ScriptedDialogs::OpenFile(const FileDialogRequest& request, QString& fileName)
{
    Calls.append({QStringLiteral("OpenFile"), request.Title});
    FileRequests.push_back(request);
    return FileAnswer(QStringLiteral("OpenFile"), fileName);
}

bool ScriptedDialogs::SaveFile(FileDialogRequest& request, QString& fileName)
{
    Calls.append({QStringLiteral("SaveFile"), request.Title});
    FileRequests.push_back(request);
    // A cancelled or unanswered save leaves FilterAnswers untouched, so a queued filter waits for
    // the next confirmed save.
    if (!FileAnswer(QStringLiteral("SaveFile"), fileName))
        return false;
    // Without a queued filter, request.FilterIndex keeps the value the caller offered.
    if (!FilterAnswers.empty()) {
        request.FilterIndex = FilterAnswers.front();
        FilterAnswers.pop_front();
    }
    return true;
}

bool ScriptedDialogs::BrowseFolder(const QString& caption, QString& folder)
{
    Calls.append({QStringLiteral("BrowseFolder"), caption});
    return FileAnswer(QStringLiteral("BrowseFolder"), folder);
}

bool ScriptedDialogs::PrinterSetup()
{
    Calls.append({QStringLiteral("PrinterSetup"), QString()});
    bool answer = false;
    // Confirmed only when an answer was queued and that answer is true.
    return Take(PrinterSetupAnswers, "PrinterSetup", QString(), answer) && answer;
}

int ScriptedDialogs::ShowModal(QDialog& window)
{
    Calls.append({QStringLiteral("ShowModal"), window.objectName()});
    std::function<int(QDialog&)> answer;
    // An empty std::function in the queue counts as no answer and gives mrCancel; otherwise the
    // callback's return value is the modal result.
    return Take(ModalAnswers, "ShowModal", window.objectName(), answer) && answer ? answer(window) : int(mrCancel);
}
