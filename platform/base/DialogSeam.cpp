/*
 * Hands out the installed dialog seam, or a fallback at namespace scope while none is installed.
 * SetDialogs only swaps the pointer and returns the previous one, so a caller can put it back
 * afterwards. The fallback never shows anything: it logs each call and gives the answer that stops
 * the caller, leaving every output parameter untouched.
 */
#include "platform/base/DialogSeam.h"

#include <cstdio>

namespace {

// Answers when no seam is installed (a headless run or a tool): every question is
// logged to stderr and answered the careful way, so nothing is overwritten or deleted.
class HeadlessDialogs : public DialogSeam
{
public:
    void ShowMessage(const QString& text) override { Log("Message", text); }
    int Confirm(const QString& text, bool) override
    {
        Log("Question (answered No)", text);
        // No is the only answer that stops a caller, since callers go on for anything else.
        return mrNo;
    }
    bool InputQuery(const QString& caption, const QString& prompt, QString&) override
    {
        Log("Input (cancelled)", caption + QStringLiteral(": ") + prompt);
        // Returning false leaves `value` at the caller's proposal.
        return false;
    }
    void ShowError(const QString& message) override { Log("Error", message); }
    bool OpenFile(const FileDialogRequest& request, QString&) override
    {
        Log("Open file (cancelled)", request.Title);
        return false;
    }
    // Neither FilterIndex nor fileName changes, so a kept request still holds the previous choice.
    bool SaveFile(FileDialogRequest& request, QString&) override
    {
        Log("Save file (cancelled)", request.Title);
        return false;
    }
    bool BrowseFolder(const QString& caption, QString&) override
    {
        Log("Folder (cancelled)", caption);
        return false;
    }
    bool PrinterSetup() override
    {
        // There is no text to log for this call.
        Log("Printer set-up (cancelled)", QString());
        return false;
    }
    int ShowModal(QDialog&) override
    {
        Log("Modal window (cancelled)", QString());
        // The same result a window rejected with Escape gives.
        return mrCancel;
    }

private:
    static void Log(const char* what, const QString& text)
    {
        // The text is converted to the local 8-bit encoding before printing.
        std::fprintf(stderr, "kadrello: %s: %s\n", what, text.toLocal8Bit().constData());
    }
};

HeadlessDialogs headless;
// Not owned; setting it to null brings back the fallback.
DialogSeam* installed = nullptr;

} // namespace

DialogSeam& Dialogs() { return installed ? *installed : headless; }

DialogSeam* SetDialogs(DialogSeam* seam)
{
    DialogSeam* before = installed;
    installed = seam;
    return before;
}

void ShowMessage(const QString& text) { Dialogs().ShowMessage(text); }
