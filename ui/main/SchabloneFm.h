#pragma once

#include "ui/main/SchabloneSettings.h"

#include <QDialog>

#include <functional>

class ListBox;
class QPushButton;
class QTimer;

// Asks the main window to turn the photo: +90 to the left, -90 to the right.
// Sender is the palette.
using TOnRotateImage = std::function<void(QObject* Sender, int Angle)>;

// The template palette, shown modally after each photo is opened. It preselects the
// default template and confirms it by itself half a second after opening. The result
// is mrOk when a template was chosen; the caller reads it from lbSchablonen.
class TSchabloneFm : public QDialog
{
    Q_OBJECT
public:
    TSchabloneFm(QWidget* owner, SchabloneSettings settings);
    TSchabloneFm(QWidget* owner, const TEinstellungenFm& settings);

    TOnRotateImage OnRotateImage;

    ListBox* lbSchablonen = nullptr;
    QPushButton* btnRotateLeft = nullptr;  // Tag 1
    QPushButton* btnRotateRight = nullptr; // Tag 2
    QPushButton* btnOk = nullptr;
    QTimer* Timer = nullptr;

    // Handlers, public so the shell and tests can run them as the user would.
    void FormShow(QObject* Sender);
    // Sender is the pressed button; its Tag (property "Tag") gives the angle.
    void RotateClick(QObject* Sender);
    void TimerTimer(QObject* Sender);
    void lbSchablonenDblClick(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);

    // Closes with `result` unless FormCloseQuery forbids it.
    void done(int result) override;
    // Esc and the window's close request: see FormCloseQuery.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    SchabloneSettings settings;
};
