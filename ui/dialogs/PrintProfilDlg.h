#pragma once

#include "ui/dialogs/PrintProfileSettings.h"

#include <QDialog>

class ListBox;
class QLabel;
class QPushButton;

// The print-profile manager "Druck Profile": new print profiles from the printer
// set-up dialog, and deleting them. The list is filled once, at creation.
class TPrintProfilDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TPrintProfilDlg(QWidget* owner);

    void FormCreate();
    void btnNewProfileClick();
    void btnDelProfileClick();

    PrintProfileSettings Settings;

    QLabel* cxLabel1 = nullptr;
    ListBox* lbProfiles = nullptr;
    QLabel* cxLabel2 = nullptr;
    QPushButton* btnNewProfile = nullptr;
    QPushButton* btnDelProfile = nullptr;
    QPushButton* Button3 = nullptr;
};

// The manager of this run; set while it exists.
extern TPrintProfilDlg* PrintProfilDlg;
