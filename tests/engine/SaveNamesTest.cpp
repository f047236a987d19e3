/*
 * Tests SaveNames, which builds picture file names from a fixed part, a variable part chosen by
 * number and an extension chosen by number. It also supplies the random strings, GUIDs, base
 * names, save folder and save-dialog settings. Names with random or GUID parts are checked against
 * anchored regular expressions. The date part is checked against a date passed in, so results do
 * not depend on the clock.
 */
#include "engine/SaveNames.h"
#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Passed in as the current date, so the date part is predictable.
const QDate SeventhOfMarch(2026, 3, 7);

// `var` and `ext` are the choices passed to FastSaveName; `pattern` is anchored, so it must match
// the whole name.
struct NameCase
{
    const char* fixed;
    int var, ext;
    const char* pattern; // the whole name
};

class FastSaveName : public ::testing::TestWithParam<NameCase>
{ };

TEST_P(FastSaveName, FixedPartVariablePartExtension)
{
    const NameCase& c = GetParam();
    const QString name = SaveNames::FastSaveName(QString::fromUtf8(c.fixed), c.var, c.ext, SeventhOfMarch);
    EXPECT_TRUE(
        QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(c.pattern))).match(name).hasMatch())
        << name.toStdString();
}

// Variable 1 is the date joined by underscores, 2 a braced upper-case GUID, and 3 to 5 random
// strings of 8, 6 and 4 characters; 6 adds nothing. Extension 0 is .jpg and 1 is .jp2, while -1 or
// 2 add no extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, FastSaveName,
    ::testing::Values(NameCase{"", 0, 0, R"(\.jpg)"},                           // the name is the extension alone
                      NameCase{"Bildname", 1, 0, R"(Bildname2026_03_07\.jpg)"}, // date, two-digit month and day
                      NameCase{"Bildname", 2, 1,
                               R"(Bildname\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}\.jp2)"},
                      NameCase{"x", 3, 0, R"(x[a-z0-9]{8}\.jpg)"}, NameCase{"x", 4, 0, R"(x[a-z0-9]{6}\.jpg)"},
                      NameCase{"x", 5, 1, R"(x[a-z0-9]{4}\.jp2)"},
                      NameCase{"Bildname", 6, 0, R"(Bildname\.jpg)"}, // unknown variable: empty
                      NameCase{"Bildname", -1, -1, R"(Bildname)"},    // nothing chosen: no extension
                      NameCase{"Bildname", 0, 2, R"(Bildname)"}));

TEST(SaveNames, DateOfDecemberKeepsItsDigits)
{
    // Month and day are two digits wide, so two-digit values come through unchanged.
    EXPECT_EQ(SaveNames::VariablePart(1, QDate(2025, 12, 31)), QStringLiteral("2025_12_31"));
}

TEST(SaveNames, RandomStringsComeFromTheAlphabetAndDiffer)
{
    // A length of zero or below gives an empty string.
    EXPECT_EQ(SaveNames::GetRandomString(0), QString());
    EXPECT_EQ(SaveNames::GetRandomString(-3), QString());
    EXPECT_EQ(SaveNames::RandomAlphabet.size(), 62);
    std::set<QChar> seen;
    for (int i = 0; i < 200; ++i) {
        const QString s = SaveNames::GetRandomString(8);
        ASSERT_EQ(s.size(), 8);
        for (const QChar c : s) {
            EXPECT_TRUE(SaveNames::RandomAlphabet.contains(c));
            seen.insert(c);
        }
    }
    // 1600 draws reach nearly every character (missing more than a few is all but impossible).
    EXPECT_GE(seen.size(), 58u);
    // Two independent 16-character draws from 62 characters match with a chance of 62 to the power
    // of -16, so equal strings point to a repeated generator state.
    EXPECT_NE(SaveNames::GetRandomString(16), SaveNames::GetRandomString(16));
}

TEST(SaveNames, GuidIsBracedUpperCaseAndNew)
{
    const QString guid = SaveNames::GetGUIDString();
    // 38 characters: 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(QRegularExpression(R"(^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$)")
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    // Each call makes a new GUID.
    EXPECT_NE(guid, SaveNames::GetGUIDString());
}

TEST(SaveNames, BaseNameWithSuffix)
{
    const struct
    {
        const char* file;
        const char* name;
    } cases[] = {
        {"/home/anna/Fotos/Max.Muster.jpg", "Max.Muster_kmt"},
        {"C:\\Fotos\\Max.Muster.jpg", "Max.Muster_kmt"},
        {"C:pass.png", "pass_kmt"},
        {"/home/a.b/ohne", "ohne_kmt"}, // a dot in the folder is no extension
        {"", "_kmt"},
        {"/fotos/.versteckt", "_kmt"},
    };
    // The extension is cut at the last dot of the last path component, whether that component
    // follows a slash, a backslash or a drive colon. A name that starts with a dot counts as all
    // extension, leaving only the suffix.
    for (const auto& c : cases)
        EXPECT_EQ(SaveNames::GetBaseNameWithSuffix(QString::fromUtf8(c.file), QStringLiteral("_kmt")),
                  QString::fromUtf8(c.name))
            << c.file;
}

TEST(SaveNames, SaveFolderIsTheSettingWhenItNamesAFolder)
{
    QTemporaryDir dir;
    // `data` is never created; it is only the fallback returned when the setting names no existing
    // folder.
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString folder = dir.filePath(QStringLiteral("Bilder"));
    const QString link = dir.filePath(QStringLiteral("Verknüpfung"));
    const QString file = dir.filePath(QStringLiteral("datei.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(folder, link));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(SaveNames::SaveFolder(folder, data), folder);
    // The setting is returned as given, trailing slash included.
    EXPECT_EQ(SaveNames::SaveFolder(folder + '/', data), folder + '/');
    EXPECT_EQ(SaveNames::SaveFolder(link, data), link) << "a link to a folder counts";
    EXPECT_EQ(SaveNames::SaveFolder(QString(), data), data);
    EXPECT_EQ(SaveNames::SaveFolder(dir.filePath(QStringLiteral("fehlt")), data), data);
    // An existing file is not a folder, so the fallback is returned.
    EXPECT_EQ(SaveNames::SaveFolder(file, data), data);
}

TEST(SaveNames, SaveDialogAndSoftwareText)
{
    const FileDialogRequest r = SaveNames::SavePictureRequest();
    EXPECT_EQ(r.Title, QStringLiteral("Passbild speichern"));
    EXPECT_EQ(r.DefaultExt, QStringLiteral("jpg"));
    // Each filter pairs a label with its pattern, separated by a bar.
    EXPECT_EQ(r.Filters, QStringList({"JPEG-Grafikdatei (*.jpg)|*.jpg", "JPEG-Grafikdatei (*.jpeg)|*.jpeg",
                                      "Bitmaps (*.bmp)|*.bmp", "PDF|*.pdf", "TIFF|*.tif"}));
    EXPECT_EQ(r.FilterIndex, 1);
    EXPECT_TRUE(r.OverwritePrompt);
    EXPECT_EQ(SaveNames::SoftwareText(), QByteArray("KMT6Prof by kadrello.example.org"));
}

} // namespace
