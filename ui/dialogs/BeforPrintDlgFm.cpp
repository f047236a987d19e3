/*
 * Lets the user print with a chosen printer profile, print without one or cancel; ShowEx returns
 * mrYes, mrNo or mrCancel. ShowEx refills the list from Data with nothing selected and runs the
 * dialog modally through Dialogs(). When shown, and if Settings asks to print after cropping, the
 * saved profile index is selected and a 500 ms timer presses the profile button by itself. The
 * overridden done stops that timer before closing. The global BeforPrintDlgFm points at the latest
 * constructed dialog.
 */
#include "ui/dialogs/BeforPrintDlgFm.h"

#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"
#include "platform/base/ModalResult.h"
#include "platform/widgets/DialogShape.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TBeforPrintDlgFm* BeforPrintDlgFm = nullptr;

TBeforPrintDlgFm::TBeforPrintDlgFm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BeforPrintDlgFm"));
    ShapeFixedDialog(*this, QStringLiteral("Print Profiles"), {321, 225});

    // Created without a parent; the layouts below hand the widgets to the dialog.
    lbProfiles = new QListWidget;
    lbProfiles->setObjectName(QStringLiteral("lbProfiles"));
    lbProfiles->setAccessibleName(QStringLiteral("lbProfiles"));
    lbProfiles->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
    btnProfile = new QPushButton(QStringLiteral("Mit Profil drucken"));
    btnProfile->setObjectName(QStringLiteral("btnProfile"));
    btnNoProfile = new QPushButton(QStringLiteral("Ohne Profil drucken"));
    btnNoProfile->setObjectName(QStringLiteral("btnNoProfile"));
    Button1 = new QPushButton(QStringLiteral("Abbrechen"));
    Button1->setObjectName(QStringLiteral("Button1"));
    // Out of the Tab order, and none answers Enter: Tab stays in the list.
    for (QPushButton* button : {btnProfile, btnNoProfile, Button1}) {
        button->setFocusPolicy(Qt::ClickFocus);
        button->setAutoDefault(false);
    }

    auto* bar = new QHBoxLayout;
    bar->addWidget(btnProfile);
    bar->addWidget(btnNoProfile);
    bar->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbProfiles, 1);
    layout->addLayout(bar);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Used as a single shot: TimerTimer stops it before it acts.
    Timer->setInterval(500);

    connect(btnProfile, &QPushButton::clicked, this, Guarded([this] { btnProfileClick(); }));
    connect(btnNoProfile, &QPushButton::clicked, this, [this] { done(mrNo); });
    // Esc rejects the window, which also counts as "Abbrechen".
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Timer, &QTimer::timeout, this, Guarded([this] { TimerTimer(); }));

    BeforPrintDlgFm = this;
}

int TBeforPrintDlgFm::ShowEx()
{
    QStringList names;
    Data->GetPrinterProfileList(names);
    lbProfiles->clear();
    lbProfiles->addItems(names);
    // Both calls are needed, so SelectedProfile stays null until the user or FormShow picks a row.
    lbProfiles->clearSelection();
    lbProfiles->setCurrentRow(-1);
    return Dialogs().ShowModal(*this);
}

void TBeforPrintDlgFm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    lbProfiles->setFocus();
    // Runs after the base class and after focusing the list, so the list already has focus when
    // FormShow selects a row.
    RunGuarded([this] { FormShow(); });
}

QListWidgetItem* TBeforPrintDlgFm::SelectedProfile() const
{
    QListWidgetItem* item = lbProfiles->currentItem();
    // A current row counts only while it is selected; a current row that has been deselected
    // yields null.
    return item && item->isSelected() ? item : nullptr;
}

void TBeforPrintDlgFm::FormShow()
{
    if (!Settings.PrintAfterCrop())
        return;
    const int index = Settings.PrintProfileIndex();
    // An index out of range, for example 5 with three profiles, selects nothing, so the timer is
    // not started and the user must choose.
    if (index >= 0 && index < lbProfiles->count())
        lbProfiles->setCurrentRow(index);
    if (SelectedProfile())
        Timer->start();
}

void TBeforPrintDlgFm::TimerTimer()
{
    Timer->stop();
    // The click goes through btnProfileClick, which checks the selection again; if it was cleared
    // meanwhile, the message is shown instead of closing.
    btnProfile->click();
}

void TBeforPrintDlgFm::btnProfileClick()
{
    if (!SelectedProfile()) {
        Dialogs().ShowMessage(QStringLiteral("Please select a Profile"));
        return;
    }
    done(mrYes);
}

void TBeforPrintDlgFm::done(int result)
{
    // A tick after the window closed would answer for a chooser no one sees.
    Timer->stop();
    // Every close that goes through done stops the timer first.
    QDialog::done(result);
}
