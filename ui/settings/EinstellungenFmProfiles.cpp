// The settings window's setting profiles: start-up, activation, the profile list and its buttons.
#include "ui/settings/EinstellungenFm.h"

#include "engine/ArchivPath.h"
#include "engine/ISettingsEngine.h"
#include "engine/Profiles.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/NameCase.h"
#include "platform/widgets/ListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The profile loaded at start-up when profiles exist, and created from the current controls when
// the list is empty.
const QString StandardProfile = QStringLiteral("Standard Profile");

} // namespace

void TEinstellungenFm::InitPropertys(QObject* /*sender*/)
{
    FrameSize->setText(QString::number(Data.GetFramesize()));

    QStringList names;
    // A pick list selects its first entry when it gets entries; these start with none selected.
    const int schablone = SchabloneBox->currentIndex();
    // The engine's template names are appended and the old index set again, undoing the
    // first-entry selection of addItems.
    Data.GetSchablonenList(names);
    SchabloneBox->addItems(names);
    SchabloneBox->setCurrentIndex(schablone);

    Data.Profiles().GetPrinterProfileList(names);
    PrintProfileBox->clear();
    PrintProfileBox->addItems(names);
    // No print profile is selected until the restored profile sets one.
    PrintProfileBox->setCurrentIndex(-1);

    Data.Profiles().GetProfileList(names);
    ProfileListBox->clear();
    ProfileListBox->addItems(names);

    // With an empty list, the standard profile is saved from the current controls and becomes the
    // only entry, at row 0.
    if (ProfileListBox->count() > 0) {
        ProfileListBox->setCurrentRow(0);
        Data.Profiles().LoadProfile(StandardProfile, *this);
    } else {
        Data.Profiles().SaveNewProfile(StandardProfile, *this);
        ProfileListBox->addItem(StandardProfile);
        ProfileListBox->setCurrentRow(0);
    }
    // The restore runs after the load or save so the controls show the profile's values; the
    // archive folder and gap are then set outside the profile.
    cxPropertiesStore.RestoreFrom();
    ImageDestinationDir->setText(GetArchivPath());
    GapHandOver();
    // Delete is enabled only for rows above 0, so the first entry can never be deleted.
    UpdateDeleteButton();
}

void TEinstellungenFm::AktivateProfileByName(const QString& profileName, bool storeIt)
{
    // With storeIt the outgoing profile's controls are saved first; false drops their changes.
    if (storeIt && cxPropertiesStore.StorageName != QLatin1String(PropertyStore::EmptyStorageName))
        cxPropertiesStore.StoreTo();
    Data.Profiles().LoadProfile(profileName, *this);
    cxPropertiesStore.RestoreFrom();
    GapHandOver();
    // The null sender tells the listener the count came from a profile switch, not from the pick
    // list.
    if (AnzahlChangeEvent)
        AnzahlChangeEvent(nullptr, ImageCount->currentIndex());
}

void TEinstellungenFm::UpdateDeleteButton() { btnDelete->setEnabled(ProfileListBox->ItemIndex() > 0); }

bool TEinstellungenFm::ListHolds(const QString& name) const
{
    for (int i = 0; i < ProfileListBox->count(); ++i)
        if (NameCase::Same(ProfileListBox->item(i)->text(), name))
            return true;
    return false;
}

void TEinstellungenFm::btnNewClick()
{
    QString name;
    // Asks again until the name is new or the user cancels, and a cancel leaves everything
    // unchanged.
    for (;;) {
        if (!Dialogs().InputQuery(QStringLiteral("New Profile"), QStringLiteral("Name"), name))
            return;
        // Blanks around a name would make it differ from what the list file gives back.
        name = name.trimmed();
        // The comparison ignores letter case, so "abc" is refused while "ABC" is listed.
        if (!ListHolds(name))
            break;
        ShowMessage(QStringLiteral("Wählen Sie bitte einen eindeutigen Namen aus"));
    }
    Data.Profiles().SaveNewProfile(name, *this);
    // The new profile is saved from the current controls and restored, so it starts as a copy of
    // the settings shown.
    cxPropertiesStore.RestoreFrom();
    // Upper case one character at a time, so that the entry still names its section.
    ProfileListBox->addItem(NameCase::Upper(name));
    // The new entry is only selected, not loaded, since the controls already hold its values.
    ProfileListBox->setCurrentRow(ProfileListBox->count() - 1);
}

void TEinstellungenFm::btnDeleteClick()
{
    if (Dialogs().Confirm(QStringLiteral("Soll das Einstellungsprofil wirklich gelöscht werden?"), true) == mrNo)
        return;
    const int row = ProfileListBox->ItemIndex();
    // Row 0 and no selection are never deleted, even after the confirmation.
    if (row <= 0)
        return;
    Data.Profiles().DeleteProfile(ProfileListBox->item(row)->text());
    delete ProfileListBox->takeItem(row);
    ProfileListBox->setCurrentRow(0);
    // Activated without storing, so nothing is written for the removed profile.
    AktivateProfileByName(ProfileListBox->item(0)->text(), false);
}

void TEinstellungenFm::ProfileListBoxClick()
{
    if (const int row = ProfileListBox->ItemIndex(); row >= 0)
        AktivateProfileByName(ProfileListBox->item(row)->text(), true);
    // Runs also when nothing is selected, which disables Delete.
    UpdateDeleteButton();
}
