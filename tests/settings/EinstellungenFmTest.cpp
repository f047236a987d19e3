/*
 * Tests the settings window TEinstellungenFm through the SettingsTest fixture, which supplies the
 * window fm, the engine with its profiles and gap, a dialog double that records calls and feeds
 * answers, and helpers to read files and show the window. InitPropertys loads or creates the
 * active profile and fills the controls; Show runs the window through the dialog seam, optionally
 * editing controls, and its close writes them to the profile file. The tests cover the round trip
 * of each control kind, the checks behind the two auto-save boxes, the gap hand-over, folder
 * browsing, the Delete and Enter keys and accessible names.
 */
#include "tests/settings/SettingsFixture.h"

#include "engine/ArchivPath.h"
#include "platform/widgets/ListBox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

TEST_F(SettingsTest, FirstStartMakesStandardProfileAndFirstCloseWritesAllItems)
{
    // On first start no profile exists, so InitPropertys creates "Standard Profile" with an empty
    // file; the values reach it only when the window closes.
    fm->InitPropertys(nullptr);

    QStringList names;
    engine.profiles.GetProfileList(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("Standard Profile")});
    const QString file = ProfileFile(QStringLiteral("Standard Profile"));
    EXPECT_EQ(fm->StorageName(), file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Read(file).isEmpty());
    ASSERT_EQ(fm->ProfileListBox->count(), 1);
    EXPECT_EQ(fm->ProfileListBox->currentRow(), 0);
    EXPECT_FALSE(fm->btnDelete->isEnabled());
    EXPECT_EQ(fm->FrameSize->text(), QStringLiteral("25"));
    EXPECT_EQ(fm->SchabloneBox->count(), 2);
    // Filling the controls during initialisation fires no events.
    EXPECT_TRUE(events.empty());

    Show();
    // After the close the file must match the stored first-start fixture byte for byte; comparing
    // as std::string makes a failure print both texts.
    EXPECT_EQ(Read(file).toStdString(),
              Read(QStringLiteral(KADRELLO_FIXTURES "/profile_first_start_defaults.ini")).toStdString());
    EXPECT_EQ(dialogs.Kinds(), QStringList{QStringLiteral("ShowModal")});
}

TEST_F(SettingsTest, EveryControlKindSurvivesStoreAndRestore)
{
    fm->InitPropertys(nullptr);
    // Backslashes, CR LF and a tab check that values are escaped and read back intact.
    const QString folder = QStringLiteral("C:\\Fotos\\Pass\\");
    const QString text = QStringLiteral("Pass\r\nbild\tneu");
    const QString archive = home.Root();
    // The lambda edits the controls while the window is shown; the close stores them and hands the
    // gap (40) and the archive folder to the engine.
    Show([&](TEinstellungenFm& w) {
        w.ImageSaveDir->setText(folder);
        w.FileNameEd->setText(text);
        w.AutoWhiteBalance->setChecked(true);
        w.ImgRotateLeft->setChecked(true);
        w.FileVarCombo->setCurrentIndex(4);
        w.SchabloneBox->setCurrentIndex(1);
        w.ImageCount->setCurrentIndex(6);
        w.FrameSize->setText(QStringLiteral("40"));
        w.ImageDestinationDir->setText(archive);
    });
    EXPECT_EQ(engine.gap, 40);
    EXPECT_EQ(GetArchivPath(), archive);

    // Reset to 25 so that the 40 expected later can only come from the second window restoring it.
    engine.gap = 25;
    // A second window reads the same profile file that the first one wrote.
    auto second = MakeWindow();
    second->InitPropertys(nullptr);
    EXPECT_EQ(second->ImageSaveDir->text(), folder);
    EXPECT_EQ(second->FileNameEd->text(), text);
    EXPECT_TRUE(second->AutoWhiteBalance->isChecked());
    EXPECT_TRUE(second->ImgRotateLeft->isChecked());
    EXPECT_FALSE(second->ImgAutoRotate->isChecked());
    EXPECT_EQ(second->FileVarCombo->currentIndex(), 4);
    EXPECT_EQ(second->SchabloneBox->currentText(), QStringLiteral("Kinder"));
    EXPECT_EQ(second->ImageCount->currentIndex(), 6);
    EXPECT_EQ(second->FrameSize->text(), QStringLiteral("40"));
    EXPECT_EQ(engine.gap, 40);
    EXPECT_EQ(second->ImageDestinationDir->text(), archive);
    EXPECT_TRUE(Read(fm->StorageName()).contains("Text=\"C:\\\\Fotos\\\\Pass\\\\\"\r\n"));
}

TEST_F(SettingsTest, ClosingWithEmptyArchiveFolderWritesItEmpty)
{
    // An old archive path is set first, so a close that skipped the empty field would leave
    // "/alt".
    SetArchivPath(QStringLiteral("/alt"));
    fm->InitPropertys(nullptr);
    Show([](TEinstellungenFm& w) { w.ImageDestinationDir->clear(); });
    EXPECT_EQ(GetArchivPath(), QString());
}

TEST_F(SettingsTest, RestoredPictureCountFiresEventAndGuardsStayQuiet)
{
    fm->InitPropertys(nullptr);
    QFile file(fm->StorageName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The profile is written by hand with the auto-save box checked and ImageCount at row 3,
    // although no folder is set.
    file.write("[Main]\r\nVersion=2\r\n[ImageAutoSave2: TcxPropertiesStoreComponent]\r\nChecked=\"True\"\r\n"
               "[ImageCount: TcxPropertiesStoreComponent]\r\nItemIndex=3\r\n");
    file.close();

    fm->AktivateProfileByName(QStringLiteral("Standard Profile"), false);
    EXPECT_TRUE(fm->ImageAutoSave2->isChecked());
    // Restoring a checked auto-save box runs none of its checks, so no message appears for the
    // missing folder.
    EXPECT_TRUE(dialogs.Calls.isEmpty());
    // Restoring ImageCount is expected to record exactly two events with value 3, one naming the
    // combo and one with no sender.
    const std::vector<std::pair<QObject*, int>> expected{{fm->ImageCount, 3}, {nullptr, 3}};
    EXPECT_EQ(events, expected);
}

// One row of the guard table: which box is clicked, the state of its folder, the ImageCount row,
// the file name and the expected message.
struct GuardCase
{
    const char* name;
    bool archiveBox; // ImageAutoSave, else ImageAutoSave2
    int folder;      // 0 empty, 1 missing folder, 2 existing folder
    // Row selected in ImageCount before the click; row 6 passes the count check and row 0 fails
    // it.
    int count;
    const char* fileName;
    const char* message; // nullptr: the box stays checked
};

class SettingsGuard : public SettingsTest, public ::testing::WithParamInterface<GuardCase>
{ };

TEST_P(SettingsGuard, ReportsTheFirstFailureAndUnchecks)
{
    const GuardCase& gc = GetParam();
    QLineEdit* field = gc.archiveBox ? fm->ImageDestinationDir : fm->ImageSaveDir;
    QCheckBox* box = gc.archiveBox ? fm->ImageAutoSave : fm->ImageAutoSave2;
    // Index 0 is an empty field, 1 a path under the home root that is never created, 2 the
    // existing home root.
    const QString folders[] = {QString(), home.Root() + QStringLiteral("/fehlt"), home.Root()};
    field->setText(folders[gc.folder]);
    fm->ImageCount->setCurrentIndex(gc.count);
    fm->FileNameEd->setText(QString::fromUtf8(gc.fileName));

    // One click runs the checks in order and reports only the first failure:
    // SaveAllWrongReportsFolderOnly fails folder, count and name, yet only the folder message
    // appears.
    box->click();
    if (gc.message) {
        EXPECT_EQ(dialogs.Messages, QStringList{QString::fromUtf8(gc.message)});
        EXPECT_FALSE(box->isChecked());
    } else {
        EXPECT_TRUE(dialogs.Messages.isEmpty());
        EXPECT_TRUE(box->isChecked());
    }
    // Checked without a click, so the next click unchecks; at most one message in total proves
    // that unchecking ran no check.
    box->setChecked(true);
    box->click(); // unchecking runs no check
    EXPECT_LE(dialogs.Messages.size(), 1);
}

// The save box checks that a folder is given, that it exists, the count row and the file name; the
// archive box checks only the folder.
INSTANTIATE_TEST_SUITE_P(
    Guards, SettingsGuard,
    ::testing::Values(GuardCase{"SaveAllWrongReportsFolderOnly", false, 0, 0, "",
                                "Bitte geben Sie ein Verzeichnis an!"},
                      GuardCase{"SaveMissingFolder", false, 1, 0, "", "Das Verzeichnis ist ungültig!"},
                      GuardCase{"SaveCountNotOneByOne", false, 2, 0, "Bildname", "Die Bildanzahl muss 1x1 betragen!"},
                      GuardCase{"SaveEmptyFileName", false, 2, 6, "", "Geben Sie einen Dateinamen an!"},
                      GuardCase{"SaveAllRight", false, 2, 6, "Bildname", nullptr},
                      GuardCase{"ArchiveEmptyFolder", true, 0, 0, "", "Bitte geben Sie ein Verzeichnis an!"},
                      GuardCase{"ArchiveMissingFolder", true, 1, 0, "", "Das Verzeichnis ist ungültig!"},
                      GuardCase{"ArchiveExistingFolder", true, 2, 0, "", nullptr}),
    [](const ::testing::TestParamInfo<GuardCase>& param) { return std::string(param.param.name); });

TEST_F(SettingsTest, GapHandOverTakesOnlyWholeNumbers)
{
    // The empty text and 99999999999, beyond the int range, are refused and leave the gap at 25,
    // while 2147483647, the largest int, is taken.
    const std::pair<const char*, int> cases[] = {{"", 25}, {"99999999999", 25}, {"2147483647", 2147483647}, {"30", 30}};
    for (const auto& [text, gap] : cases) {
        // Reset each round so that a refused text visibly keeps 25.
        engine.gap = 25;
        fm->FrameSize->setText(QString::fromLatin1(text));
        fm->GapHandOver();
        EXPECT_EQ(engine.gap, gap) << text;
    }
}

TEST_F(SettingsTest, FolderButtonsShareTheBrowserFolder)
{
    const QString first = home.Root();
    // The first browse answers the home root, the second is cancelled.
    dialogs.FileAnswers = {first, std::nullopt};
    QTest::mouseClick(fm->findChild<QWidget*>(QStringLiteral("ImageDestinationDirButton")), Qt::LeftButton);
    EXPECT_EQ(fm->ImageDestinationDir->text(), first);
    fm->ImageSaveDir->setText(QStringLiteral("/kein/ordner"));
    QTest::mouseClick(fm->findChild<QWidget*>(QStringLiteral("ImageSaveDirButton")), Qt::LeftButton);
    // The second browse starts at the folder chosen by the other button, not at the "/kein/ordner"
    // text of its own field, so both buttons share one browse folder.
    EXPECT_EQ(dialogs.BrowseStarts, (QStringList{QString(), first}));
    // The cancelled browse leaves the field as it was.
    EXPECT_EQ(fm->ImageSaveDir->text(), QStringLiteral("/kein/ordner"));
    EXPECT_EQ(dialogs.Calls.first().Text, QStringLiteral("Docuvane Ablage Ordner"));
    // Choosing a folder does not check the archive auto-save box.
    EXPECT_FALSE(fm->ImageAutoSave->isChecked());
}

TEST_F(SettingsTest, PipetteStaysOffWhileAutoWhiteBalanceAndDelClearsPickLists)
{
    fm->AutoWhiteBalance->setChecked(true);
    fm->WhiteBalancePipette->setChecked(true);
    fm->WhiteBalancePipette->click();
    EXPECT_TRUE(fm->WhiteBalancePipette->isChecked());

    // Delete clears the choice of FileVarCombo and FileTypCombo to -1, while ImageCount keeps row
    // 1.
    for (QComboBox* combo : {fm->FileVarCombo, fm->FileTypCombo, fm->ImageCount}) {
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Delete);
    }
    EXPECT_EQ(fm->FileVarCombo->currentIndex(), -1);
    EXPECT_EQ(fm->FileTypCombo->currentIndex(), -1);
    EXPECT_EQ(fm->ImageCount->currentIndex(), 1);
}

TEST_F(SettingsTest, EveryInputControlHasAnAccessibleName)
{
    fm->show();
    for (QWidget* w : fm->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w) &&
            !qobject_cast<ListBox*>(w))
            continue;
        // Parts owned by a combo box, such as the line edit of an editable combo, are skipped; the
        // combo's own name covers them.
        if (w->parent() && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(SettingsTest, ShowExKeepsPrintProfileIndexAndOpensOnAllgemein)
{
    engine.profiles.SavePrinterProfileToIni(QStringLiteral("A4"), QStringLiteral("prn1.TMP"));
    fm->InitPropertys(nullptr);
    fm->PrintProfileBox->setCurrentIndex(0);
    fm->cxPageControl->setCurrentIndex(1);
    engine.profiles.SavePrinterProfileToIni(QStringLiteral("10x15"), QStringLiteral("prn2.TMP"));
    int page = -1;
    // The page is read while the window is shown, since the page on opening is what is checked,
    // whatever was current before (page 1).
    Show([&](TEinstellungenFm& w) { page = w.cxPageControl->currentIndex(); });
    EXPECT_EQ(page, 0);
    // The second printer profile, saved after InitPropertys, is in the list when the window is
    // shown, and the earlier choice A4 stays selected.
    EXPECT_EQ(fm->PrintProfileBox->count(), 2);
    EXPECT_EQ(fm->PrintProfileBox->currentText(), QStringLiteral("A4"));
}

TEST_F(SettingsTest, EnterInAFieldPressesNoButton)
{
    fm->InitPropertys(nullptr);
    fm->show();
    QSignalSpy finished(fm.get(), &QDialog::finished);
    const int profiles = fm->ProfileListBox->count();
    // Return and Enter in the file name, the frame size and the profile list must open no dialog,
    // keep the window open and leave the list as it was.
    for (QWidget* field : std::initializer_list<QWidget*>{fm->FileNameEd, fm->FrameSize, fm->ProfileListBox}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(field, key);
            EXPECT_TRUE(dialogs.Calls.isEmpty()) << field->objectName().toStdString() << " opened a dialog";
            EXPECT_TRUE(fm->isVisible()) << field->objectName().toStdString();
        }
    }
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(fm->ProfileListBox->count(), profiles);
    // No push button may be the default, since a default button would take Enter from any field.
    for (const QPushButton* button : fm->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
}

} // namespace
