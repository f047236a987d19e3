#pragma once

#include <QDialog>

class ListBox;
class QPushButton;

// The setting-profile chooser: the user picks the profile to open a photo with.
// The owner fills ProfileListBox before every show and reads its selected entry
// after the OK result.
class TProfileDlgFM : public QDialog
{
    Q_OBJECT
public:
    explicit TProfileDlgFM(QWidget* owner);

    void FormShow();
    void ProfileListBoxDblClick();
    // Closes with mrOk while an entry is selected, otherwise with mrCancel.
    void CloseWithOk();

    ListBox* ProfileListBox = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
