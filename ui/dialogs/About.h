#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: the program's name, the maker's contact details and the way to the
// maker's home page and download page.
class TfmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* owner = nullptr);
    ~TfmAbout() override;

    QLabel* cxLabel3 = nullptr;
    QPlainTextEdit* cxMemo1 = nullptr;
    QLabel* cxLabel1 = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnOK = nullptr;

    void cxLabel1Click(QObject* Sender);
    void btnUpdateClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The about box of this run; set while one exists.
extern TfmAbout* fmAbout;
