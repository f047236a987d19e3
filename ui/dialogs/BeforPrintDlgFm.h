#pragma once

#include "ui/dialogs/PrintProfileSettings.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

// The print-profile chooser "Print Profiles", shown before every print: print with the
// selected profile (mrYes), without one (mrNo), or not at all (mrCancel). With automatic
// printing and a default print profile it selects that profile and answers by itself.
class TBeforPrintDlgFm : public QDialog
{
    Q_OBJECT
public:
    explicit TBeforPrintDlgFm(QWidget* owner);

    // Refills the list, shows the chooser modally and returns its modal result.
    int ShowEx();

    // The entry the user or FormShow selected; none while nothing is selected (the
    // list may still hold a current entry from gaining the focus).
    QListWidgetItem* SelectedProfile() const;

    void FormShow();
    void TimerTimer();
    void btnProfileClick();

    PrintProfileSettings Settings;

    QListWidget* lbProfiles = nullptr;
    QPushButton* btnProfile = nullptr;
    QPushButton* btnNoProfile = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

// The chooser of this run; set while it exists.
extern TBeforPrintDlgFm* BeforPrintDlgFm;
