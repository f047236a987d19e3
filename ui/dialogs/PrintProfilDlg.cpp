/*
 * Builds the print-profile manager: a list of profile names read from the engine once at
 * construction, an explanation, and buttons for new, delete and close. A new profile starts with
 * the printer set-up dialog, then asks for a name and has the engine save a profile under it.
 * Deleting removes the profile in the engine and from the list, then resets the settings window's
 * default profile and automatic printing through Settings, which does nothing until it is bound.
 * Engine exceptions are shown as messages and leave the list unchanged.
 */
#include "ui/dialogs/PrintProfilDlg.h"

#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"
#include "platform/base/ModalResult.h"
#include "platform/base/NameCase.h"
#include "platform/widgets/DialogShape.h"
#include "platform/widgets/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPrintProfilDlg* PrintProfilDlg = nullptr;

TPrintProfilDlg::TPrintProfilDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PrintProfilDlg"));
    ShapeFixedDialog(*this, QStringLiteral("Druck Profile"), {398, 329});

    cxLabel1 = new QLabel(QStringLiteral("Profile"));
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    lbProfiles = new ListBox;
    lbProfiles->setObjectName(QStringLiteral("lbProfiles"));
    lbProfiles->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; }"));
    cxLabel1->setBuddy(lbProfiles);
    lbProfiles->setAccessibleName(cxLabel1->text());
    cxLabel2 =
        new QLabel(QStringLiteral("Hier können Sie beliebige Druckereinstellungen speichern und bei Bedarf anwenden."));
    cxLabel2->setObjectName(QStringLiteral("cxLabel2"));
    cxLabel2->setWordWrap(true);
    cxLabel2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnNewProfile = new QPushButton(QStringLiteral("Neues Profil"));
    btnNewProfile->setObjectName(QStringLiteral("btnNewProfile"));
    btnDelProfile = new QPushButton(QStringLiteral("Profil löschen"));
    btnDelProfile->setObjectName(QStringLiteral("btnDelProfile"));
    Button3 = new QPushButton(QStringLiteral("Schließen"));
    Button3->setObjectName(QStringLiteral("Button3"));

    auto* body = new QGridLayout;
    body->addWidget(cxLabel1, 0, 0);
    body->addWidget(lbProfiles, 1, 0);
    body->addWidget(cxLabel2, 1, 1);
    body->setColumnStretch(0, 3);
    body->setColumnStretch(1, 2);
    auto* bar = new QHBoxLayout;
    bar->addWidget(btnNewProfile);
    bar->addWidget(btnDelProfile);
    bar->addStretch(1);
    bar->addWidget(Button3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(bar);

    connect(btnNewProfile, &QPushButton::clicked, this, Guarded([this] { btnNewProfileClick(); }));
    connect(btnDelProfile, &QPushButton::clicked, this, Guarded([this] { btnDelProfileClick(); }));
    // Close answers mrOk. Each new or deleted profile has already been written by then, so the
    // result carries no decision.
    connect(Button3, &QPushButton::clicked, this, [this] { done(mrOk); });

    PrintProfilDlg = this;
    // FormCreate needs lbProfiles built, and it uses Data without a check, so Data must exist
    // before this window is created.
    FormCreate();
}

void TPrintProfilDlg::FormCreate()
{
    QStringList names;
    Data->GetPrinterProfileList(names);
    lbProfiles->addItems(names);
}

void TPrintProfilDlg::btnNewProfileClick()
{
    // If the printer set-up is cancelled, no name is asked for and nothing is saved.
    if (!Dialogs().PrinterSetup())
        return;
    try {
        QString typed;
        if (!Dialogs().InputQuery(QStringLiteral("New Profile"), QStringLiteral("Name"), typed))
            return;
        // The list file keeps names trimmed; the entry shows what it will give back.
        // A name of blanks only is not empty: saving refuses it with its reason.
        const QString name = typed.trimmed();
        // Duplicates are found on the trimmed name with NameCase::Same. Example: typing "Foto A "
        // while "Foto A" is listed returns silently and saves nothing.
        for (int i = 0; i < lbProfiles->count(); ++i)
            if (NameCase::Same(lbProfiles->item(i)->text(), name))
                return;
        if (typed.isEmpty())
            return;
        // The profile is saved before the entry is added, so an exception from saving leaves the
        // list without the name.
        Data->SavePrintProfile(name);
        lbProfiles->addItem(name);
    } catch (const std::exception& e) {
        Dialogs().ShowMessage(ErrorText(e));
    }
}

void TPrintProfilDlg::btnDelProfileClick()
{
    QListWidgetItem* item = lbProfiles->currentItem();
    // A current item alone is not enough: the list can have a current entry with nothing selected,
    // and then nothing is deleted.
    if (!item || !item->isSelected())
        return;
    // Only mrNo stops here; any other answer goes on to delete the profile.
    if (Dialogs().Confirm(QStringLiteral("Druck Profil löschen?"), true) == mrNo)
        return;
    try {
        Data->DeletePrinterProfile(item->text());
        // takeItem hands the item back to the caller, so it is deleted here, and only after the
        // engine has removed the profile.
        delete lbProfiles->takeItem(lbProfiles->row(item));
    } catch (const std::exception& e) {
        Dialogs().ShowMessage(ErrorText(e));
        return;
    }
    // The reset follows every successful delete, even when the deleted profile was not the default
    // one.
    Settings.ResetPrintSettings();
    Dialogs().ShowMessage(QStringLiteral("Das Profil wurde gelöscht und die Einstellungen zurückgesetzt.\r\n"
                                         "Wechseln Sie zu den Einstellungen und konfigurieren die Druckausgabe "
                                         "erneut!"));
}
