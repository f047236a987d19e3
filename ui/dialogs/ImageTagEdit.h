#pragma once

#include "engine/IKeywordEditor.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The keyword editor: one keyword per line, the first line being the photo's title.
// Shown by the engine while it makes a sheet to archive and by the archive window.
class TfmImageTagEdit : public QDialog, public IKeywordEditor
{
    Q_OBJECT
public:
    explicit TfmImageTagEdit(QWidget* owner = nullptr);
    ~TfmImageTagEdit() override;

    QPlainTextEdit* TagMemo = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnCancel = nullptr;

    // Puts aTags into the memo, shows the window modally and returns its modal result.
    int ShowEx(const QString& aTags) override;
    // The memo's whole text, lines separated by CR LF.
    QString Text() const override;

protected:
    void showEvent(QShowEvent* event) override;
};

// The keyword editor of this run; set while one exists.
extern TfmImageTagEdit* fmImageTagEdit;
