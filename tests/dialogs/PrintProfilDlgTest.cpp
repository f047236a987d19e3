/*
 * Tests the print profile dialog with a temporary home, scripted dialogs and a fake printer. A new
 * profile passes through the printer set-up and a name query before TData stores it. Names are
 * trimmed and compared without case, and names that cannot be held are refused before any file is
 * written. Deleting asks first and then resets the print choices in a bound settings window. Dlg
 * creates the dialog on first use, so a test can store profiles first and check what the dialog
 * lists when it is created.
 */
#include "ui/dialogs/PrintProfilDlg.h"

#include "engine/Data.h"
#include "engine/Profiles.h"
#include "platform/base/IniFile.h"
#include "platform/widgets/ListBox.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/FakePrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Collects the list's item texts in display order.
QStringList Entries(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A profile file's text with plain line ends.
QString ReadText(const QString& path)
{
    // A file that cannot be opened gives an empty string, which then fails the contains checks.
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
               : QString();
}

// Records the input query's caption and the value it proposes.
struct CaptionDialogs : ScriptedDialogs
{
    // Records the caption and the proposed value, then delegates, so the base still plays back the
    // scripted answer.
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override
    {
        Captions << caption;
        Proposals << value;
        return ScriptedDialogs::InputQuery(caption, prompt, value);
    }
    QStringList Captions;
    QStringList Proposals;
};

class PrintProfilDlgTest : public ::testing::Test
{
protected:
    // Gives the fake printer a single queue and selects it as the device; one test replaces device
    // to make saving fail.
    PrintProfilDlgTest()
    {
        printer.Queues = {QStringLiteral("Kadrello_PDF")};
        printer.device = QStringLiteral("Kadrello_PDF");
        printer.block = QByteArray("a4");
    }

    // Created on first use, so profiles stored beforehand show up in the list that the constructor
    // fills.
    TPrintProfilDlg& Dlg()
    {
        if (!dlg)
            dlg = std::make_unique<TPrintProfilDlg>(nullptr);
        return *dlg;
    }
    // Reads the stored names back through TData, apart from what the dialog's list shows.
    QStringList Stored() const
    {
        QStringList names;
        data.GetPrinterProfileList(names);
        return names;
    }
    // "Neues Profil" with the printer set-up confirmed and `name` typed.
    void NewProfile(const QString& name)
    {
        dialogs.PrinterSetupAnswers = {true};
        dialogs.InputAnswers = {name};
        Dlg().btnNewProfile->click();
    }

    // Members are built in declaration order and destroyed in reverse, so the temporary home and
    // the fake printer outlive TData and the dialog.
    TempHome home;
    CaptionDialogs dialogs;
    FakePrinter printer;
    TData data;
    std::unique_ptr<TPrintProfilDlg> dlg;
};

TEST_F(PrintProfilDlgTest, FormAndListAtCreation)
{
    data.SavePrintProfile(QStringLiteral("Zweites"));
    data.SavePrintProfile(QStringLiteral("Erstes"));
    TPrintProfilDlg& d = Dlg();
    // Creating the dialog sets the global PrintProfilDlg to it.
    EXPECT_EQ(PrintProfilDlg, &d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Druck Profile"));
    EXPECT_EQ(d.size(), QSize(398, 329));
    // The list keeps storage order, not sorted order: "Zweites" was saved first.
    EXPECT_EQ(Entries(d.lbProfiles), (QStringList{QStringLiteral("Zweites"), QStringLiteral("Erstes")}));
    EXPECT_EQ(d.lbProfiles->accessibleName(), QStringLiteral("Profile"));
    EXPECT_TRUE(d.cxLabel2->wordWrap());
    EXPECT_EQ(d.btnNewProfile->text(), QStringLiteral("Neues Profil"));
    EXPECT_EQ(d.btnDelProfile->text(), QStringLiteral("Profil löschen"));
    // Button3 closes the dialog with mrOk.
    d.Button3->click();
    EXPECT_EQ(d.result(), int(mrOk));
}

TEST_F(PrintProfilDlgTest, NewProfileIsStoredAndAppended)
{
    NewProfile(QStringLiteral("Passbild A4"));
    EXPECT_EQ(dialogs.Kinds(), (QStringList{QStringLiteral("PrinterSetup"), QStringLiteral("InputQuery")}));
    EXPECT_EQ(dialogs.Captions, QStringList{QStringLiteral("New Profile")});
    // The name query proposes an empty name.
    EXPECT_EQ(dialogs.Proposals, QStringList{QString()});
    EXPECT_EQ(dialogs.Prompts, QStringList{QStringLiteral("Name")});
    EXPECT_EQ(Entries(Dlg().lbProfiles), QStringList{QStringLiteral("Passbild A4")});
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("Passbild A4")});
}

TEST_F(PrintProfilDlgTest, DuplicateEmptyOrCancelledNamesStoreNothingAndSayNothing)
{
    NewProfile(QStringLiteral("Passbild"));
    // A name that differs only in case, and an empty name, both run both dialogs and are then
    // dropped without a message.
    for (const QString& name : {QStringLiteral("PASSBILD"), QString()}) {
        dialogs.ClearRecord();
        NewProfile(name);
        EXPECT_EQ(dialogs.Kinds(), (QStringList{QStringLiteral("PrinterSetup"), QStringLiteral("InputQuery")}));
    }
    dialogs.ClearRecord();
    dialogs.PrinterSetupAnswers = {true};
    // std::nullopt makes the name query report a cancel.
    dialogs.InputAnswers = {std::nullopt};
    Dlg().btnNewProfile->click();
    // Cancelling the printer set-up ends before the name is asked.
    dialogs.PrinterSetupAnswers = {false};
    Dlg().btnNewProfile->click();
    EXPECT_EQ(dialogs.Kinds(), (QStringList{QStringLiteral("PrinterSetup"), QStringLiteral("InputQuery"),
                                            QStringLiteral("PrinterSetup")}));
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("Passbild")});
    EXPECT_EQ(Entries(Dlg().lbProfiles), QStringList{QStringLiteral("Passbild")});
}

TEST_F(PrintProfilDlgTest, ANameWithBlanksAroundItIsStoredTrimmedAndCanBeDeleted)
{
    // The trailing blank is trimmed before storing, and the profile gets its own file in SaveDir
    // under the name TProfiles derives.
    NewProfile(QStringLiteral("A4 "));
    EXPECT_EQ(Entries(Dlg().lbProfiles), QStringList{QStringLiteral("A4")});
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("A4")});
    const QString file = data.SaveDir + u'/' + TProfiles(data.SaveDir).PrinterProfileFileName(QStringLiteral("A4"));
    ASSERT_TRUE(QFileInfo(file).isFile());

    // The same name with other blanks or in other case is the same profile.
    dialogs.ClearRecord();
    // " a4" trims to "a4", which equals "A4" ignoring case, so nothing new is stored.
    NewProfile(QStringLiteral(" a4"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("A4")});

    Dlg().lbProfiles->setCurrentRow(0);
    // Confirming with yes removes the list entry, the stored name and the file.
    dialogs.ConfirmAnswers = {mrYes};
    Dlg().btnDelProfile->click();
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(Dlg().lbProfiles->count(), 0);
}

TEST_F(PrintProfilDlgTest, ANameTheListCannotHoldIsRefusedBeforeAFileIsMade)
{
    const QStringList before = QDir(data.SaveDir).entryList(QDir::Files);
    // Each name fails with its message before the printer set-up file is written, so the directory
    // listing must stay as it was.
    const struct
    {
        const char* name;
        const char* message;
    } cases[] = {
        {"   ", "Ein Name aus Leerzeichen allein kann nicht gespeichert werden."},
        {"A4]", "Ungültiger Eintrag für eine INI-Datei: [A4]]"},
        {"[A4]", "Ungültiger Eintrag für eine INI-Datei: [[A4]]"},
    };
    for (const auto& c : cases) {
        dialogs.ClearRecord();
        NewProfile(QString::fromUtf8(c.name));
        EXPECT_EQ(dialogs.Messages, QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(QDir(data.SaveDir).entryList(QDir::Files), before) << c.name << ": no printer-setup file";
    }
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(Dlg().lbProfiles->count(), 0);
}

TEST_F(PrintProfilDlgTest, ErrorWhileSavingIsShownInAMessageBox)
{
    // A 40-character device name passes the 32-character limit named in the message, so saving
    // fails; this comes as a message box, not an error, and nothing is listed.
    printer.device = QString(40, u'p');
    NewProfile(QStringLiteral("Lang"));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("länger als 32 Zeichen")));
    EXPECT_TRUE(dialogs.Errors.isEmpty());
    EXPECT_EQ(Dlg().lbProfiles->count(), 0);
}

TEST_F(PrintProfilDlgTest, DeletingAskesFirstThenResetsThePrintSettings)
{
    data.SavePrintProfile(QStringLiteral("Eins"));
    data.SavePrintProfile(QStringLiteral("Zwei"));
    // A settings window over a fake engine on the same SaveDir; StoreTo writes its current state
    // to the profile file before the deletion.
    FakeEngine engine(data.SaveDir);
    TEinstellungenFm settings(nullptr, engine);
    settings.InitPropertys(nullptr);
    settings.PrintProfileBox->setCurrentIndex(0); // "Eins" is the default, "Zwei" is deleted
    settings.PrintAfterCrop->setChecked(true);
    settings.cxPropertiesStore.StoreTo();
    // Binds the dialog to the settings window's print profile controls, so deleting can reset
    // them.
    Dlg().Settings = BindPrintProfileSettings(settings);
    const QString profileFile = settings.cxPropertiesStore.StorageName;

    Dlg().btnDelProfile->click(); // nothing selected: nothing asked
    EXPECT_TRUE(dialogs.Calls.isEmpty());

    Dlg().lbProfiles->setCurrentRow(1);
    // Answering no keeps both profiles; the question is asked as a warning.
    dialogs.ConfirmAnswers = {mrNo};
    Dlg().btnDelProfile->click();
    EXPECT_EQ(Stored().size(), 2);
    EXPECT_EQ(dialogs.Questions, QStringList{QStringLiteral("Druck Profil löschen?")});
    EXPECT_TRUE(dialogs.QuestionWarnings.at(0));

    dialogs.ConfirmAnswers = {mrYes};
    Dlg().btnDelProfile->click();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("Eins")});
    EXPECT_EQ(Entries(Dlg().lbProfiles), QStringList{QStringLiteral("Eins")});
    // After deletion the combo box has no selection but keeps both items, and PrintAfterCrop is
    // cleared.
    EXPECT_EQ(settings.PrintProfileBox->currentIndex(), -1);
    EXPECT_EQ(settings.PrintProfileBox->count(), 2) << "the entries stay";
    EXPECT_FALSE(settings.PrintAfterCrop->isChecked());
    // The active setting profile was written with the reset values.
    const QString stored = ReadText(profileFile);
    EXPECT_TRUE(stored.contains(QStringLiteral("[PrintAfterCrop: TcxPropertiesStoreComponent]\n=\nSourceDPI=96\n"
                                               "Checked=\"False\"")))
        << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("[PrintProfileBox: TcxPropertiesStoreComponent]\n=\nSourceDPI=96\n"
                                               "ItemIndex=-1\n")))
        << stored.toStdString();
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Das Profil wurde gelöscht und die Einstellungen "
                                                           "zurückgesetzt.\r\nWechseln Sie zu den Einstellungen und "
                                                           "konfigurieren die Druckausgabe erneut!")});
}

} // namespace
