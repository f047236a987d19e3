/*
 * Tests how MaskList reads a template list. DecodeLines uses a byte order mark to pick UTF-8,
 * UTF-16LE or UTF-16BE, and takes unmarked bytes as Windows-1252. EntryName and EntryFile split an
 * entry at its first equals sign. FilePath and FindFile give a path only for a file that exists,
 * matching each path component without regard to case and accepting backslashes. Read decodes a
 * whole file and raises an Error naming the path when it cannot.
 */
#include "engine/MaskList.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text mixes CRLF, a bare LF, an empty line and a trailing lone CR, and Lines has four
// entries, so each of these ends a line and the final CR adds no empty fifth line.
const QString Text = QString::fromUtf8("Größe 35 x 45=Gr.msk\r\nohne Gleichheitszeichen\n\nA=B=c.msk\r");
const QStringList Lines = {QString::fromUtf8("Größe 35 x 45=Gr.msk"), "ohne Gleichheitszeichen", "", "A=B=c.msk"};

// One decoding case: `what` becomes the test name through the name generator below, and `bytes` is
// the input.
struct EncodingCase
{
    const char* what;
    QByteArray bytes;
};

class MaskListEncoding : public ::testing::TestWithParam<EncodingCase>
{ };

TEST_P(MaskListEncoding, ByteOrderMarkOrWindows1252) { EXPECT_EQ(MaskList::DecodeLines(GetParam().bytes), Lines); }

// The mark is a C string, so an empty `bom` adds nothing and the text stays unmarked.
QByteArray Encoded(const char* codec, const char* bom) { return QByteArray(bom) + QStringEncoder(codec)(Text); }

// The ansi case has no mark at all, so it passes only through the Windows-1252 fallback, yet it
// must give the same lines as the marked cases.
INSTANTIATE_TEST_SUITE_P(Cases, MaskListEncoding,
                         ::testing::Values(EncodingCase{"utf8", Encoded("UTF-8", "\xEF\xBB\xBF")},
                                           EncodingCase{"utf16le", QByteArray("\xFF\xFE", 2) +
                                                                       QStringEncoder(QStringConverter::Utf16LE)(Text)},
                                           EncodingCase{"utf16be", QByteArray("\xFE\xFF", 2) +
                                                                       QStringEncoder(QStringConverter::Utf16BE)(Text)},
                                           EncodingCase{"ansi", Encoded("windows-1252", "")}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST(MaskList, UnmarkedUtf8IsReadAsWindows1252)
{
    // These bytes are valid UTF-8 but carry no mark, so each two-byte sequence decodes as two
    // Windows-1252 characters.
    EXPECT_EQ(MaskList::DecodeLines("Gr\xC3\xB6\xC3\x9F"
                                    "e"),
              QStringList{QString::fromUtf8("GrÃ¶ÃŸe")});
    // Empty input gives an empty list, not one empty line.
    EXPECT_TRUE(MaskList::DecodeLines("").isEmpty());
}

TEST(MaskList, NameAndFileSplitAtTheFirstEquals)
{
    // Only the first equals sign splits, so B=c.msk keeps its own equals sign as part of the file.
    EXPECT_EQ(MaskList::EntryName("A=B=c.msk"), "A");
    EXPECT_EQ(MaskList::EntryFile("A=B=c.msk"), "B=c.msk");
    // Without any equals sign, both the name and the file are empty.
    EXPECT_EQ(MaskList::EntryName("ohne"), "");
    EXPECT_EQ(MaskList::EntryFile("ohne"), "");
    EXPECT_EQ(MaskList::EntryName("=x.msk"), "");
}

TEST(MaskList, FilePathOnlyForExistingFiles)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("da.msk"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Entry 0 names an existing file, 1 a missing one, 2 has no equals sign and 3 has an empty
    // file part; only entry 0 gives a path.
    const QStringList entries = {"Da=da.msk", "Fehlt=fehlt.msk", "ohne Gleichheitszeichen", "Leer="};
    EXPECT_EQ(MaskList::FilePath(dir.path(), entries, 0), dir.filePath("da.msk"));
    EXPECT_EQ(MaskList::FilePath(dir.path(), entries, 1), "");
    EXPECT_EQ(MaskList::FilePath(dir.path(), entries, 2), "");
    EXPECT_EQ(MaskList::FilePath(dir.path(), entries, 3), "");
    // Index -1 gives an empty path, while 4, one past the end, raises an Error.
    EXPECT_EQ(MaskList::FilePath(dir.path(), entries, -1), "");
    try {
        MaskList::FilePath(dir.path(), entries, 4);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (4)");
    }
}

TEST(MaskList, ReadsAFileAndRaisesWhenItCannot)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("MaskList.qjx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Encoded("windows-1252", ""));
    f.close();
    EXPECT_EQ(MaskList::Read(f.fileName()), Lines);
    try {
        MaskList::Read(dir.filePath("fehlt.qjx"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // The message must start with the German prefix and also name the missing path.
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Die Schablonenliste \""))) << e.what();
        EXPECT_TRUE(e.Message().contains(dir.filePath("fehlt.qjx"))) << e.what();
    }
}

TEST(MaskList, FilesAreFoundWithoutRegardToCaseAndWithBackslashes)
{
    QTemporaryDir dir;
    // Files lie two folders deep, so case and separator handling are checked at every level, not
    // only for the last name.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Sub/Tiefer"));
    for (const char* name : {"Biometrisch.msk", "Sub/x.msk", "Sub/Tiefer/Kind [A].msk"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case
    {
        const char* relative;
        const char* found; // empty for none
    };
    // A folder name such as Sub is not a match, a missing middle folder makes the lookup fail, and
    // an empty relative path finds nothing.
    const Case cases[] = {
        {"Biometrisch.msk", "Biometrisch.msk"},
        {"biometrisch.MSK", "Biometrisch.msk"},
        {"Sub\\x.msk", "Sub/x.msk"},
        {"sub\\X.Msk", "Sub/x.msk"},
        {"SUB/tiefer\\kind [a].msk", "Sub/Tiefer/Kind [A].msk"},
        {"Sub", ""},
        {"fehlt.msk", ""},
        {"Sub\\fehlt\\x.msk", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // An empty `found` means FindFile must return a null QString.
        const QString expected = *c.found ? dir.filePath(c.found) : QString();
        EXPECT_EQ(MaskList::FindFile(dir.path(), c.relative), expected) << c.relative;
    }
    // FilePath resolves through the same lookup, so an all upper-case entry with backslashes gives
    // the file's real spelling on disk.
    EXPECT_EQ(MaskList::FilePath(dir.path(), {"Kind=SUB\\TIEFER\\KIND [A].MSK"}, 0),
              dir.filePath("Sub/Tiefer/Kind [A].msk"));
}

} // namespace
