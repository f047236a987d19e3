/*
 * Tests how the settings window and the TProfiles engine create, switch, find and delete named
 * profiles, each kept in its own file and listed in a profile list file. ProfilesTest builds a
 * two-profile start, and ClickEntry switches profiles by clicking as a user would. The tests check
 * which file the property store points to, what was written where, and that names differing only
 * in case, in ß against ẞ, or in surrounding blanks resolve to one profile. The last tests drive
 * TProfiles directly with a store that only records its storage name and active flag.
 */
#include "tests/settings/SettingsFixture.h"

#include "platform/base/Error.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Clicks an entry of the settings window's profile list as the user does.
void ClickEntry(ListBox* list, int row)
{
    // The list is shown first so that the item has a place on screen to be clicked.
    list->show();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

class ProfilesTest : public SettingsTest
{
protected:
    // "Standard Profile" stored with the file name "Standard"; a second profile "Zweit"
    // made by "Neu" and showing "Zweit", not stored yet.
    void TwoProfiles()
    {
        fm->InitPropertys(nullptr);
        fm->FileNameEd->setText(QStringLiteral("Standard"));
        // Closing stores "Standard" into the standard profile's file.
        fm->FormClose();
        // The dialog double answers "Zweit" when "Neu" asks for a name.
        dialogs.InputAnswers = {QStringLiteral("Zweit")};
        fm->btnNewClick();
        // The file name is set only in the control; Zweit's file stays empty until something
        // stores it.
        fm->FileNameEd->setText(QStringLiteral("Zweit"));
    }
};

TEST_F(ProfilesTest, ClickStoresFirstActivationFromOutsideDoesNot)
{
    TwoProfiles();
    const QByteArray standard = Read(ProfileFile(QStringLiteral("Standard Profile")));
    EXPECT_TRUE(Read(ProfileFile(QStringLiteral("Zweit"))).isEmpty());

    // Leaving Zweit stores its control values into its file before Standard's values are loaded.
    ClickEntry(fm->ProfileListBox, 0);
    EXPECT_TRUE(Read(ProfileFile(QStringLiteral("Zweit"))).contains("Text=\"Zweit\""));
    EXPECT_EQ(fm->FileNameEd->text(), QStringLiteral("Standard"));
    // The first profile cannot be deleted, so Delete stays disabled on row 0.
    EXPECT_FALSE(fm->btnDelete->isEnabled());

    ClickEntry(fm->ProfileListBox, 1);
    EXPECT_TRUE(fm->btnDelete->isEnabled());
    fm->FileNameEd->setText(QStringLiteral("Geändert"));
    // Activating from outside neither stores the changed text into Standard's file nor moves the
    // list: the file is unchanged, the control shows the stored "Standard", and row 1 stays
    // current.
    fm->AktivateProfileByName(QStringLiteral("Standard Profile"), false);
    EXPECT_EQ(Read(ProfileFile(QStringLiteral("Standard Profile"))), standard);
    EXPECT_EQ(fm->FileNameEd->text(), QStringLiteral("Standard"));
    EXPECT_EQ(fm->ProfileListBox->currentRow(), 1);
}

TEST_F(ProfilesTest, NewAsksAgainForANameTheListHoldsInAnyCase)
{
    fm->InitPropertys(nullptr);
    // "standard PROFILE" clashes with "Standard Profile" when case is ignored, so a message
    // appears and the name is asked for again with the refused text proposed; "Straße" is then
    // taken.
    dialogs.InputAnswers = {QStringLiteral("standard PROFILE"), QStringLiteral("Straße")};
    fm->btnNewClick();
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Wählen Sie bitte einen eindeutigen Namen aus")});
    EXPECT_EQ(dialogs.Proposals, (QStringList{QString(), QStringLiteral("standard PROFILE")}));
    EXPECT_EQ(dialogs.Prompts, (QStringList{QStringLiteral("Name"), QStringLiteral("Name")}));
    ASSERT_EQ(fm->ProfileListBox->count(), 2);
    // The list shows the name upper-cased, while the profile list file keeps it as typed.
    EXPECT_EQ(fm->ProfileListBox->currentItem()->text(), QStringLiteral("STRAßE"));

    QStringList names;
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Standard Profile"), QStringLiteral("Straße")}));
    EXPECT_EQ(fm->StorageName(), ProfileFile(QStringLiteral("Straße")));

    // "ẞ" is the capital of "ß": the same letter, so the same name.
    dialogs.InputAnswers = {QStringLiteral("sTRAßE"), QStringLiteral("STRAẞE"), std::nullopt};
    fm->btnNewClick();
    EXPECT_EQ(dialogs.Messages.size(), 3);
    EXPECT_EQ(fm->ProfileListBox->count(), 2);
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Standard Profile"), QStringLiteral("Straße")}));

    // Activated by the other form of the letter, the profile is found, not made anew.
    fm->AktivateProfileByName(QStringLiteral("STRAẞE"), false);
    // Activation by the ẞ spelling points the store at the existing file, and the count stays at
    // 2.
    EXPECT_EQ(fm->StorageName(), ProfileFile(QStringLiteral("Straße")));
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names.size(), 2);
}

// "ß" has no single capital: the upper-cased entry must still name the profile's
// section, or a click would make a second profile and "Löschen" would delete nothing.
TEST_F(ProfilesTest, ANameWithSharpSIsOneProfileOnEveryPath)
{
    TwoProfiles();
    fm->FormClose();
    dialogs.InputAnswers = {QStringLiteral("Passbild groß")};
    fm->btnNewClick();
    ASSERT_EQ(fm->ProfileListBox->count(), 3);
    EXPECT_EQ(fm->ProfileListBox->item(2)->text(), QStringLiteral("PASSBILD GROß"));
    const QString file = ProfileFile(QStringLiteral("Passbild groß"));
    EXPECT_EQ(fm->StorageName(), file);
    fm->FileNameEd->setText(QStringLiteral("Groß"));

    // Away and back: the value was stored into its file, and nothing new was made.
    const QStringList filesBefore = QDir(dataDir).entryList(QDir::Files);
    ClickEntry(fm->ProfileListBox, 0);
    EXPECT_TRUE(Read(file).contains("Text=\"Groß\""));
    ClickEntry(fm->ProfileListBox, 2);
    EXPECT_EQ(fm->StorageName(), file);
    EXPECT_EQ(fm->FileNameEd->text(), QStringLiteral("Groß"));
    EXPECT_EQ(QDir(dataDir).entryList(QDir::Files), filesBefore);
    QStringList names;
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{"Standard Profile", "Zweit", "Passbild groß"}));

    // After a restart the entry reads as typed and shows the same values.
    fm->FormClose();
    // A new window stands for a restart: the list is filled from the profile list file and shows
    // the name as typed.
    fm = MakeWindow();
    fm->InitPropertys(nullptr);
    ASSERT_EQ(fm->ProfileListBox->count(), 3);
    EXPECT_EQ(fm->ProfileListBox->item(2)->text(), QStringLiteral("Passbild groß"));
    ClickEntry(fm->ProfileListBox, 2);
    EXPECT_EQ(fm->StorageName(), file);
    EXPECT_EQ(fm->FileNameEd->text(), QStringLiteral("Groß"));

    // And "Löschen" in the session that made it erases file and section.
    fm = MakeWindow();
    fm->InitPropertys(nullptr);
    dialogs.InputAnswers = {QStringLiteral("Kleinbild groß")};
    fm->btnNewClick();
    const QString second = ProfileFile(QStringLiteral("Kleinbild groß"));
    ASSERT_EQ(fm->ProfileListBox->item(3)->text(), QStringLiteral("KLEINBILD GROß"));
    // Row 3 goes first, because deleting row 2 first would move "Kleinbild groß" up into row 2;
    // each delete follows a click and a Yes answer.
    for (int row : {3, 2}) {
        ClickEntry(fm->ProfileListBox, row);
        dialogs.ConfirmAnswers = {mrYes};
        fm->btnDeleteClick();
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(second));
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{"Standard Profile", "Zweit"}));
}

TEST_F(ProfilesTest, DeleteActsOnTheSelectionNotOnTheFocusedEntry)
{
    TwoProfiles();
    fm->FormClose();
    ClickEntry(fm->ProfileListBox, 1);
    ASSERT_TRUE(fm->btnDelete->isEnabled());
    // Ctrl+click takes the selection away; the entry keeps only the focus.
    const QRect rect = fm->ProfileListBox->visualItemRect(fm->ProfileListBox->item(1));
    // Ctrl+click deselects entry 1 while it stays the current row.
    QTest::mouseClick(fm->ProfileListBox->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    ASSERT_EQ(fm->ProfileListBox->currentRow(), 1);
    // ItemIndex() follows the selection, not the current row, so it is -1 here.
    ASSERT_EQ(fm->ProfileListBox->ItemIndex(), -1);
    EXPECT_FALSE(fm->btnDelete->isEnabled());

    const QString file = ProfileFile(QStringLiteral("Zweit"));
    dialogs.ConfirmAnswers = {mrYes};
    // With no selection the delete removes nothing, even with Yes ready as the answer.
    fm->btnDeleteClick();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(fm->ProfileListBox->count(), 2);
}

TEST_F(ProfilesTest, ANameOfBlanksOnlyIsRefused)
{
    fm->InitPropertys(nullptr);
    const QString before = fm->StorageName();
    const QStringList filesBefore = QDir(dataDir).entryList(QDir::Files);
    dialogs.InputAnswers = {QStringLiteral("   ")};
    // A name of blanks only throws Error; the store, the files and the list stay as they were.
    EXPECT_THROW(fm->btnNewClick(), Error);
    EXPECT_EQ(fm->StorageName(), before);
    EXPECT_EQ(QDir(dataDir).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(fm->ProfileListBox->count(), 1);
}

TEST_F(ProfilesTest, DeleteAnsweredNoKeepsAndYesDeletesTheSecond)
{
    TwoProfiles();
    fm->FormClose();
    const QString file = ProfileFile(QStringLiteral("Zweit"));
    // The answer No keeps file and entry; the question is asked once, as a warning.
    dialogs.ConfirmAnswers = {mrNo};
    fm->btnDeleteClick();
    EXPECT_EQ(fm->ProfileListBox->count(), 2);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(dialogs.Questions, QStringList{QStringLiteral("Soll das Einstellungsprofil wirklich gelöscht werden?")});
    EXPECT_EQ(dialogs.QuestionWarnings, std::vector<bool>{true});

    dialogs.ConfirmAnswers = {mrYes};
    fm->btnDeleteClick();
    EXPECT_FALSE(QFile::exists(file));
    // ProfileFile gives an empty name for a profile no longer in the list.
    EXPECT_TRUE(ProfileFile(QStringLiteral("Zweit")).isEmpty());
    ASSERT_EQ(fm->ProfileListBox->count(), 1);
    // After the delete, row 0 becomes current and its stored values are loaded.
    EXPECT_EQ(fm->ProfileListBox->currentRow(), 0);
    EXPECT_EQ(fm->FileNameEd->text(), QStringLiteral("Standard"));

    dialogs.ConfirmAnswers = {mrYes};
    // Deleting again on the remaining first profile leaves the count at 1 and its file in place.
    fm->btnDeleteClick();
    EXPECT_EQ(fm->ProfileListBox->count(), 1);
    EXPECT_TRUE(QFile::exists(ProfileFile(QStringLiteral("Standard Profile"))));
}

TEST_F(ProfilesTest, DeletedProfileFileGivesANewEmptyProfile)
{
    fm->InitPropertys(nullptr);
    const QString old = fm->StorageName();
    fm->FileNameEd->setText(QStringLiteral("bleibt"));
    // The profile file is removed behind the window's back.
    ASSERT_TRUE(QFile::remove(old));
    fm->AktivateProfileByName(QStringLiteral("Standard Profile"), false);
    const QString now = ProfileFile(QStringLiteral("Standard Profile"));
    // Activating the profile gives it a new file name, which the store then points to.
    EXPECT_NE(now, old);
    EXPECT_EQ(fm->StorageName(), now);
    EXPECT_TRUE(QFile::exists(now));
    // The new file holds no values yet, and the control keeps its unsaved text.
    EXPECT_EQ(fm->FileNameEd->text(), QStringLiteral("bleibt"));
}

// Points the store somewhere; the engine's operations only set the storage name.
struct NameOnlyStore : IPropertyStore
{
    QString StorageName() const override { return name; }
    void SetStorageName(const QString& fileName) override { name = fileName; }
    void SetActive(bool value) override { active = value; }
    QString name = QStringLiteral("empty");
    bool active = true;
};

TEST_F(ProfilesTest, ListsKeepCreationOrderAndFindSectionsInAnyCase)
{
    TProfiles& p = engine.profiles;
    NameOnlyStore store;
    for (const char* name : {"Zeta", "alpha", "Mitte"})
        p.SaveNewProfile(QString::fromLatin1(name), store);
    QStringList names{QStringLiteral("alt")};
    // GetProfileList replaces the earlier contents ("alt") and gives the names in creation order,
    // not sorted.
    p.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Mitte")}));
    // After the saves the store points at a file whose name begins with "pro".
    EXPECT_EQ(QFileInfo(store.name).fileName().left(3), QStringLiteral("pro"));

    const QString alpha = ProfileFile(QStringLiteral("alpha"));
    const QByteArray list = Read(p.ProfileListFile());
    // The upper-case name still finds alpha's file; loading deactivates the store and leaves the
    // profile list file unchanged.
    p.LoadProfile(QStringLiteral("ALPHA"), store);
    EXPECT_EQ(store.name, alpha);
    EXPECT_FALSE(store.active);
    EXPECT_EQ(Read(p.ProfileListFile()), list);
    EXPECT_NE(ProfileFile(QStringLiteral("Zeta")), alpha);

    // Deleting ignores case as well: "mitte" removes "Mitte".
    p.DeleteProfile(QStringLiteral("mitte"));
    p.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha")}));

    p.SavePrinterProfileToIni(QStringLiteral("A4"), QStringLiteral("prn1.TMP"));
    // Creates the printer profile's file so that its removal can be checked.
    QFile(dataDir + QStringLiteral("/prn1.TMP")).open(QIODevice::WriteOnly);
    // Deleting "a4" removes both the list entry "A4" and its file.
    p.DeletePrinterProfile(QStringLiteral("a4"));
    p.GetPrinterProfileList(names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(QFile::exists(dataDir + QStringLiteral("/prn1.TMP")));
}

TEST_F(ProfilesTest, NewProfileWithoutAFileNameFailsWithItsMessage)
{
    // The engine is given a folder that does not exist.
    TProfiles broken(dataDir + QStringLiteral("/fehlt"));
    NameOnlyStore store;
    try {
        broken.SaveNewProfile(QStringLiteral("X"), store);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not save this profile settings!"));
    }
    // The failed save leaves the store's name untouched.
    EXPECT_EQ(store.name, QStringLiteral("empty"));
}

TEST_F(ProfilesTest, NamesWithBlanksAroundThemAreTrimmedOnEveryPath)
{
    TwoProfiles();
    fm->FormClose();
    // "  Kunde " is trimmed to "Kunde" in the list file, in the list entry and in the file name.
    dialogs.InputAnswers = {QStringLiteral("  Kunde ")};
    fm->btnNewClick();
    fm->FileNameEd->setText(QStringLiteral("Kunde"));
    QStringList names;
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{"Standard Profile", "Zweit", "Kunde"}));
    ASSERT_EQ(fm->ProfileListBox->count(), 3);
    EXPECT_EQ(fm->ProfileListBox->item(2)->text(), QStringLiteral("KUNDE"));
    const QString file = ProfileFile(QStringLiteral("Kunde"));
    EXPECT_EQ(fm->StorageName(), file);

    // Switching away and back finds the same file with its values; nothing new is made.
    const QStringList filesBefore = QDir(dataDir).entryList(QDir::Files);
    ClickEntry(fm->ProfileListBox, 0);
    ClickEntry(fm->ProfileListBox, 2);
    EXPECT_EQ(fm->FileNameEd->text(), QStringLiteral("Kunde"));
    EXPECT_EQ(fm->StorageName(), file);
    EXPECT_EQ(QDir(dataDir).entryList(QDir::Files), filesBefore);
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names.size(), 3);

    // And "Löschen" erases it, file and section.
    dialogs.ConfirmAnswers = {mrYes};
    fm->btnDeleteClick();
    EXPECT_FALSE(QFile::exists(file));
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names, (QStringList{"Standard Profile", "Zweit"}));
}

TEST_F(ProfilesTest, ARefusedNameMakesNoFileAndLeavesTheStoreWhereItWas)
{
    TwoProfiles();
    fm->FormClose();
    const QString before = fm->StorageName();
    const QStringList filesBefore = QDir(dataDir).entryList(QDir::Files);
    // A name with brackets is refused with the same error as a failed save; store, files and list
    // stay as they were.
    dialogs.InputAnswers = {QStringLiteral("Kunde [A]")};
    try {
        fm->btnNewClick();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not save this profile settings!"));
    }
    EXPECT_EQ(fm->StorageName(), before);
    EXPECT_EQ(QDir(dataDir).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(fm->ProfileListBox->count(), 2);

    // The next change goes into the profile the list names.
    fm->FileNameEd->setText(QStringLiteral("Weiter"));
    fm->FormClose();
    // The close writes the new text into Zweit's file, the profile still current in the list.
    EXPECT_TRUE(Read(ProfileFile(QStringLiteral("Zweit"))).contains("Text=\"Weiter\""));
}

} // namespace
