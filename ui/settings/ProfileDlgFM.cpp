/*
 * Builds the profile chooser: a list inside a group box with two buttons below it. OK and a
 * double-click both end the dialog through CloseWithOk, which gives mrOk only while a selected
 * entry exists; Cancel always gives mrCancel. Each show selects the first entry, if any, and puts
 * the focus on the list.
 */
#include "ui/settings/ProfileDlgFM.h"

#include "platform/base/ModalResult.h"
#include "platform/widgets/DialogShape.h"
#include "platform/widgets/ListBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TProfileDlgFM::TProfileDlgFM(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ProfileDlgFM"));
    ShapeFixedDialog(*this, QStringLiteral("Profile"), {295, 234});

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Profil Auswahl"));
    group->setObjectName(QStringLiteral("GroupBox"));
    group->setAlignment(Qt::AlignRight);
    auto* groupLayout = new QVBoxLayout(group);
    ProfileListBox = new ListBox;
    ProfileListBox->setObjectName(QStringLiteral("ProfileListBox"));
    ProfileListBox->setAccessibleName(QStringLiteral("Profil Auswahl"));
    // The light scheme: white list on a light window.
    ProfileListBox->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
    groupLayout->addWidget(ProfileListBox);
    layout->addWidget(group, 1);

    btnOK = new QPushButton(QStringLiteral("Profil beim öffnen anwenden"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    layout->addLayout(bar);

    connect(btnOK, &QPushButton::clicked, this, &TProfileDlgFM::CloseWithOk);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ProfileListBox, &ListBox::DblClick, this, &TProfileDlgFM::ProfileListBoxDblClick);
    NoDefaultButton(*this);
}

void TProfileDlgFM::showEvent(QShowEvent* event)
{
    // The base class handles the event first, then FormShow sets the row and focus on the shown
    // window.
    QDialog::showEvent(event);
    FormShow();
}

void TProfileDlgFM::FormShow()
{
    // An empty list keeps no current row, so CloseWithOk then gives mrCancel.
    if (ProfileListBox->count() > 0)
        ProfileListBox->setCurrentRow(0);
    ProfileListBox->setFocus();
}

void TProfileDlgFM::ProfileListBoxDblClick() { CloseWithOk(); }

void TProfileDlgFM::CloseWithOk()
{
    const QListWidgetItem* item = ProfileListBox->currentItem();
    // A current item is not enough: it must also be selected, as a current item can exist with no
    // selection.
    done(item && item->isSelected() ? mrOk : mrCancel);
}
