/*
 * Tests PropertyStore, which writes chosen properties of registered controls as sectioned
 * key=value text and reads them back. Controls registers one widget of each kind with the property
 * names to keep. Serialize and Apply work on bytes, while StoreTo and RestoreFrom use the file at
 * StorageName. The RestoreCase table pins how restoring treats case, comments, versions, bad
 * values and key order, and the last tests check that failed writes raise Error and leave the
 * previous file as it was.
 */
#include "platform/widgets/PropertyStore.h"
#include "platform/base/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One control of each kind the store keeps, in a window of their own.
struct Controls
{
    // Declared first, so it is destroyed last; the layout makes it the parent of the controls,
    // which it then deletes.
    QWidget window;
    QCheckBox* Box = new QCheckBox;
    QLineEdit* Edit = new QLineEdit;
    QComboBox* Combo = new QComboBox;
    QRadioButton* R1 = new QRadioButton;
    QRadioButton* R2 = new QRadioButton;
    QRadioButton* R3 = new QRadioButton;
    PropertyStore Store;

    Controls()
    {
        auto* layout = new QVBoxLayout(&window);
        const std::pair<QWidget*, const char*> named[] = {{Box, "Box"}, {Edit, "Edit"}, {Combo, "Combo"},
                                                          {R1, "R1"},   {R2, "R2"},     {R3, "R3"}};
        for (const auto& [w, name] : named) {
            // Object names become the section names in the file.
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        }
        // Beta and beta differ only in case, for the case-insensitive text match in the restore
        // table.
        Combo->addItems(
            {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("beta"), QStringLiteral("Gamma")});
        Combo->setCurrentIndex(0);
        R1->setChecked(true);
        Store.AddItem(Box, {QStringLiteral("Checked")});
        Store.AddItem(Edit, {QStringLiteral("Text")});
        // The combo keeps its index, its item list and its text; the list gets a section of its
        // own.
        Store.AddItem(Combo, {QStringLiteral("ItemIndex"), QStringLiteral("Properties.Items"), QStringLiteral("Text")});
        Store.AddItem(R1, {QStringLiteral("Checked")});
        Store.AddItem(R2, {QStringLiteral("Checked")});
        Store.AddItem(R3, {QStringLiteral("Checked")});
    }
};

// Every line ends in CRLF; an empty string makes a blank line.
QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + "\r\n";
    return out;
}

TEST(PropertyStore, WritesTheLayoutWithQuotedTextAndBareNumbers)
{
    Controls c;
    c.Box->setChecked(true);
    c.Edit->setText(QStringLiteral("x"));
    // The file starts with the UTF-8 byte order mark. Text values and check states are quoted,
    // ItemIndex and SourceDPI are bare numbers, and every section ends with a blank line.
    const QByteArray expected = "\xEF\xBB\xBF" + Lines({
                                                     "[Main]",
                                                     "Version=2",
                                                     "",
                                                     "[Box: TcxPropertiesStoreComponent]",
                                                     "=",
                                                     "SourceDPI=96",
                                                     "Checked=\"True\"",
                                                     "",
                                                     "[Edit: TcxPropertiesStoreComponent]",
                                                     "=",
                                                     "SourceDPI=96",
                                                     "Text=\"x\"",
                                                     "",
                                                     "[Combo: TcxPropertiesStoreComponent]",
                                                     "=",
                                                     "SourceDPI=96",
                                                     "ItemIndex=0",
                                                     "Text=\"Alpha\"",
                                                     "",
                                                     "[Combo/Properties.Items: TStringList]",
                                                     "=",
                                                     "",
                                                     "[R1: TcxPropertiesStoreComponent]",
                                                     "=",
                                                     "SourceDPI=96",
                                                     "Checked=\"True\"",
                                                     "",
                                                     "[R2: TcxPropertiesStoreComponent]",
                                                     "=",
                                                     "SourceDPI=96",
                                                     "Checked=\"False\"",
                                                     "",
                                                     "[R3: TcxPropertiesStoreComponent]",
                                                     "=",
                                                     "SourceDPI=96",
                                                     "Checked=\"False\"",
                                                     "",
                                                 });
    EXPECT_EQ(c.Store.Serialize(), expected);
}

TEST(PropertyStore, RoundTripsEveryKindWithEscapes)
{
    QTemporaryDir dir;
    Controls a;
    a.Store.StorageName = dir.filePath(QStringLiteral("profile.tmp"));
    // Backslashes, a doubled backslash and a literal backslash-n must come back as they were.
    const QString path = QStringLiteral("C:\\Bilder\\\\Server\\n\\");
    const QString text = QStringLiteral("Zeile 1\r\nZeile\t2 \"zitiert\" \\t");
    a.Box->setChecked(true);
    a.Edit->setText(text);
    a.Combo->setCurrentIndex(3);
    a.R3->setChecked(true);
    a.Store.StoreTo();

    QFile file(a.Store.StorageName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // In the file the CRLF becomes \n, the tab becomes \t and the backslash becomes \\, while
    // inner quotes stay as they are.
    EXPECT_TRUE(content.contains("Text=\"Zeile 1\\nZeile\\t2 \"zitiert\" \\\\t\"\r\n"));

    Controls b;
    b.Store.StorageName = a.Store.StorageName;
    b.Store.RestoreFrom();
    EXPECT_TRUE(b.Box->isChecked());
    EXPECT_EQ(b.Edit->text(), text);
    EXPECT_EQ(b.Combo->currentIndex(), 3);
    // Restoring R3 as checked leaves R1 unchecked, as auto-exclusive radio buttons in one parent
    // do.
    EXPECT_FALSE(b.R1->isChecked());
    EXPECT_TRUE(b.R3->isChecked());

    a.Edit->setText(path);
    a.Store.StoreTo();
    b.Store.RestoreFrom();
    EXPECT_EQ(b.Edit->text(), path);

    // A lone line break must not split the value over two lines of the file.
    a.Edit->setText(QStringLiteral("a\nb\rc"));
    a.Box->setChecked(false);
    a.Store.StoreTo();
    b.Store.RestoreFrom();
    // A lone LF and a lone CR both come back as CRLF.
    EXPECT_EQ(b.Edit->text(), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_FALSE(b.Box->isChecked());
}

struct RestoreCase
{
    const char* name;
    QByteArray file;
    int comboIndex;   // expected after restore (starts at 0, "Alpha")
    const char* edit; // expected edit text (starts empty)
    bool box;         // expected check box (starts unchecked)
    int radio;        // expected checked radio 1..3, 0 for none (starts 1)
};

class PropertyStoreRestore : public ::testing::TestWithParam<RestoreCase>
{ };

// Besides the combo and radio rules, the table checks several cases. Section and key names match
// in any case, with spaces trimmed, and lines starting with ; are skipped. A bare number is text
// for Text. Values that do not convert, and keys the store does not keep, leave the controls
// alone.
TEST_P(PropertyStoreRestore, AppliesTheRules)
{
    const RestoreCase& rc = GetParam();
    Controls c;
    // Apply reads the bytes as a stored file would be read, into controls that start as Controls
    // sets them up.
    c.Store.Apply(rc.file);
    EXPECT_EQ(c.Combo->currentIndex(), rc.comboIndex);
    EXPECT_EQ(c.Edit->text(), QString::fromUtf8(rc.edit));
    EXPECT_EQ(c.Box->isChecked(), rc.box);
    // 0 when no radio button is checked.
    const int radio = c.R1->isChecked() ? 1 : c.R2->isChecked() ? 2 : c.R3->isChecked() ? 3 : 0;
    EXPECT_EQ(radio, rc.radio);
}

// With this Version=2 header, values are unescaped; without it, as in NoEscapesWithoutVersion, \n
// stays two characters.
const QByteArray Main = Lines({"[Main]", "Version=2"});

// An index past the combo's four items keeps the selection, and -1 clears it. Text matched
// case-insensitively wins over ItemIndex, BETA picking the first match at 1; an empty Text clears
// and an unmatched one keeps the index. Keys apply in file order, so ItemIndex=1 after Gamma
// leaves 1. Radio buttons apply in order, so the last True wins, and setting the only checked one
// False leaves none.
INSTANTIATE_TEST_SUITE_P(
    Rules, PropertyStoreRestore,
    ::testing::Values(
        RestoreCase{"EmptyFile", "", 0, "", false, 1},
        RestoreCase{"IndexBeyondEntriesKeepsSelection",
                    Main + Lines({"[Combo: TcxPropertiesStoreComponent]", "ItemIndex=4"}), 0, "", false, 1},
        RestoreCase{"IndexMinusOneClears", Main + Lines({"[Combo: TcxPropertiesStoreComponent]", "ItemIndex=-1"}), -1,
                    "", false, 1},
        RestoreCase{"TextInOtherCaseSelectsFirstMatch",
                    Main + Lines({"[Combo: TcxPropertiesStoreComponent]", "ItemIndex=3", "Text=\"BETA\""}), 1, "",
                    false, 1},
        RestoreCase{"EmptyTextClears",
                    Main + Lines({"[Combo: TcxPropertiesStoreComponent]", "ItemIndex=3", "Text=\"\""}), -1, "", false,
                    1},
        RestoreCase{"TextMatchingNothingKeepsIndex",
                    Main + Lines({"[Combo: TcxPropertiesStoreComponent]", "ItemIndex=3", "Text=\"Delta\""}), 3, "",
                    false, 1},
        RestoreCase{"TextBeforeIndexInFileOrder",
                    Main + Lines({"[Combo: TcxPropertiesStoreComponent]", "Text=\"Gamma\"", "ItemIndex=1"}), 1, "",
                    false, 1},
        RestoreCase{
            "RadioButtonsInTableOrder",
            Main + Lines({"[R1: TcxPropertiesStoreComponent]", "Checked=\"False\"", "[R2: TcxPropertiesStoreComponent]",
                          "Checked=\"True\"", "[R3: TcxPropertiesStoreComponent]", "Checked=\"True\""}),
            0, "", false, 3},
        RestoreCase{"AllRadioButtonsFalse", Main + Lines({"[R1: TcxPropertiesStoreComponent]", "Checked=\"False\""}), 0,
                    "", false, 0},
        RestoreCase{
            "NamesInAnyCaseTrimmedAndComments",
            Lines({"; note", "[main]", "version=2", "  [box: tcxpropertiesstorecomponent]  ", "; Checked=\"False\"",
                   "  CHECKED = \"True\"  ", "[EDIT: TCXPROPERTIESSTORECOMPONENT]", "text=\"a\\\\b\""}),
            0, "a\\b", true, 1},
        RestoreCase{"BareNumberIsTextForText", Main + Lines({"[Edit: TcxPropertiesStoreComponent]", "Text=25"}), 0,
                    "25", false, 1},
        RestoreCase{"NoEscapesWithoutVersion", Lines({"[Edit: TcxPropertiesStoreComponent]", "Text=\"a\\nb\""}), 0,
                    "a\\nb", false, 1},
        RestoreCase{"UnconvertibleValuesLeaveControls",
                    Main + Lines({"[Box: TcxPropertiesStoreComponent]", "Checked=\"Ja\"",
                                  "[Combo: TcxPropertiesStoreComponent]", "ItemIndex=eins"}),
                    0, "", false, 1},
        RestoreCase{"UnknownKeysSkipped",
                    Main + Lines({"[Edit: TcxPropertiesStoreComponent]", "=", "SourceDPI=144", "Items=\"x\""}), 0, "",
                    false, 1}),
    [](const ::testing::TestParamInfo<RestoreCase>& param) { return std::string(param.param.name); });

TEST(PropertyStore, MissingFileRestoresNothing)
{
    QTemporaryDir dir;
    Controls c;
    c.Store.StorageName = dir.filePath(QStringLiteral("gone.tmp"));
    c.Edit->setText(QStringLiteral("bleibt"));
    c.Store.RestoreFrom();
    // A missing file changes nothing.
    EXPECT_EQ(c.Edit->text(), QStringLiteral("bleibt"));
}

TEST(PropertyStore, StoreThatCannotWriteRaisesAndLeavesNoFile)
{
    QTemporaryDir dir;
    Controls c;
    // The directory gone does not exist, so the store cannot write its file.
    c.Store.StorageName = dir.filePath(QStringLiteral("gone/profile.tmp"));
    EXPECT_THROW(c.Store.StoreTo(), Error);
    // Nothing, not even a partial or temporary file, is left in the directory.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(PropertyStore, AFullDiskLeavesTheStoredProfileWhole)
{
    QTemporaryDir dir;
    Controls c;
    c.Store.StorageName = dir.filePath(QStringLiteral("profile.tmp"));
    c.Edit->setText(QStringLiteral("alt"));
    c.Store.StoreTo();
    QFile stored(c.Store.StorageName);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();

    // In a child whose file-size limit is smaller than the new content: the write ends
    // half-way, as on a full disk, even for root.
    c.Edit->setText(QString(4096, QLatin1Char('x')));
    // The write runs in a child process so the lowered limit cannot affect this test process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes the oversized write fail with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit drops, to the size of the old file, which the new content with 4096
        // x's exceeds.
        small.rlim_cur = rlim_t(before.size());
        setrlimit(RLIMIT_FSIZE, &small);
        try {
            c.Store.StoreTo();
            // _exit ends the child without running the destructors and test-framework teardown
            // copied from the parent; 0 means Error was thrown, 1 a reported success, 2 any other
            // exception.
            _exit(1);
        } catch (const Error&) {
            _exit(0);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the cut write was reported as success";

    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The old file is byte for byte what it was.
    EXPECT_EQ(stored.readAll(), before);
    // No other file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("profile.tmp")});
}

} // namespace
