/*
 * Checks IniFile against a file in a fresh temporary folder. A missing file reads as empty, with
 * defaults, and is not created. Section and key names match regardless of case, one character at a
 * time and trimmed, while the first spelling and the order of sections are kept. Writes keep
 * untouched lines and the file's line ending. Blank names, and names or values that could break
 * the file's structure, raise Error and leave the file unchanged. A failed write leaves the old
 * file and no other file behind.
 */
#include "platform/base/IniFile.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before its filePath is taken; swapping
    // these two would use an unbuilt dir.
    QString path = dir.filePath(QStringLiteral("Profiles.ini"));

    QByteArray Content() const
    {
        QFile f(path);
        // A file that cannot be opened reads as empty bytes, so missing and empty look alike here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void SetContent(const QByteArray& bytes) const
    {
        QFile f(path);
        // ASSERT_TRUE in a void helper returns only from SetContent, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(IniFileTest, MissingFileReadsEmpty)
{
    const IniFile ini(path);
    QStringList list{QStringLiteral("old")};
    // The list is replaced, not appended to: "old" is gone even though there is no file.
    ini.ReadSections(list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("a"), QStringLiteral("b"), -3), -3);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("a")));
    // Reading alone must never create the file.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndSectionsKeepTheirOrder)
{
    IniFile ini(path);
    ini.WriteString(QStringLiteral("Standard Profile"), QStringLiteral("Profilename"), QStringLiteral("pro1.TMP"));
    ini.WriteString(QStringLiteral("Zweites"), QStringLiteral("Profilename"), QStringLiteral("pro2.TMP"));
    ini.WriteString(QStringLiteral("Aaa"), QStringLiteral("Profilename"), QStringLiteral("pro3.TMP"));
    // Rewriting the first in other case leaves it first and does not add a section.
    ini.WriteString(QStringLiteral("STANDARD profile"), QStringLiteral("PROFILENAME"), QStringLiteral("pro4.TMP"));

    QStringList sections;
    // A second IniFile reads from disk, so the order is in the file and not only in ini's memory.
    IniFile(path).ReadSections(sections);
    EXPECT_EQ(sections,
              (QStringList{QStringLiteral("Standard Profile"), QStringLiteral("Zweites"), QStringLiteral("Aaa")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("standard PROFILE"), QStringLiteral("profilename"), QString()),
              QStringLiteral("pro4.TMP"));
    // The first spellings of the section and the key stay; only the value changes. A new file gets
    // "\n" line endings.
    EXPECT_EQ(Content(), QByteArray("[Standard Profile]\nProfilename=pro4.TMP\n[Zweites]\nProfilename=pro2.TMP\n"
                                    "[Aaa]\nProfilename=pro3.TMP\n"));
}

TEST_F(IniFileTest, SectionsAreFoundTrimmedAndByCharacterCaseOnEveryPath)
{
    // Each stored name, then names that must reach it (true) or must not (false).
    const struct
    {
        const char* stored;
        const char* asked;
        bool found;
    } cases[] = {
        {"Passbild groß", "PASSBILD GROß", true},
        {"Passbild groß", "passbild groß", true},
        {"Passbild groß", "PASSBILD GROSS", false},
        {"A4 ", "A4", true},
        {"A4", " a4  ", true},
        {"Ärzte", "ÄRZTE", true},
        {"Ärzte", "Arzte", false},
        {"Straße", "STRAẞE", true}, // the capital sharp s is the same letter
        {"STRAẞE", "straße", true},
        {"Straße", "STRASSE", false},
    };
    // The file is removed each round, so every case starts with exactly one section.
    for (const auto& c : cases) {
        QFile::remove(path);
        const QString stored = QString::fromUtf8(c.stored);
        const QString asked = QString::fromUtf8(c.asked);
        IniFile ini(path);
        ini.WriteString(stored, QStringLiteral("Profile"), QStringLiteral("prn1.TMP"));
        EXPECT_EQ(ini.SectionExists(asked), c.found) << c.stored << " / " << c.asked;
        EXPECT_EQ(ini.ReadString(asked, QStringLiteral("Profile"), QString()),
                  c.found ? QStringLiteral("prn1.TMP") : QString())
            << c.stored << " / " << c.asked;
        // Writing under the asked name changes the stored section or adds one.
        ini.WriteString(asked, QStringLiteral("Profile"), QStringLiteral("prn2.TMP"));
        QStringList sections;
        ini.ReadSections(sections);
        // A matching name writes into the stored section (one section); otherwise a new section is
        // appended (two).
        EXPECT_EQ(sections.size(), c.found ? 1 : 2) << c.stored << " / " << c.asked;
        // The stored name is saved trimmed, so "A4 " comes back as "A4".
        EXPECT_EQ(sections.first(), stored.trimmed());
        // Erasing under the asked name leaves exactly the other one.
        ini.EraseSection(asked);
        // When the names match, erasing the asked one removes the stored section; otherwise only
        // the added one goes and the stored one remains.
        EXPECT_EQ(ini.SectionExists(stored), !c.found) << c.stored << " / " << c.asked;
    }
}

TEST_F(IniFileTest, ANameOfBlanksOnlyIsRefusedWithItsReason)
{
    IniFile ini(path);
    ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    const QByteArray before = Content();
    // A null string, spaces only, and tab plus space all count as blank.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t ")}) {
        try {
            ini.WriteString(blank, QStringLiteral("k"), QStringLiteral("v"));
            ADD_FAILURE() << "no error for \"" << blank.toStdString() << "\"";
        } catch (const Error& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Ein Name aus Leerzeichen allein kann nicht gespeichert werden."));
        }
        EXPECT_THROW(ini.AddSection(blank), Error);
        EXPECT_THROW(IniFile::CheckSectionName(blank), Error);
    }
    // Each refusal happens before anything is written.
    EXPECT_EQ(Content(), before);
}

TEST_F(IniFileTest, KeysStayInPlaceAndNewOnesJoinTheirSection)
{
    // CRLF endings, a comment line and a blank line between sections, all to be kept.
    SetContent("; kept\r\n[mainFm]\r\nPosX=1\r\nPosY=2\r\n\r\n[other]\r\nk=v\r\n");
    IniFile ini(path);
    // "MAINFM"/"posx" match the existing entry, so PosX is rewritten in place with its old
    // spelling; Width is new and follows PosY, before the blank line.
    ini.WriteInteger(QStringLiteral("MAINFM"), QStringLiteral("posx"), -10);
    ini.WriteInteger(QStringLiteral("mainFm"), QStringLiteral("Width"), 772);
    // The file's own line ending and untouched lines are kept.
    EXPECT_EQ(Content(), QByteArray("; kept\r\n[mainFm]\r\nPosX=-10\r\nPosY=2\r\nWidth=772\r\n\r\n[other]\r\nk=v\r\n"));
    QStringList keys;
    ini.ReadSection(QStringLiteral("mainfm"), keys);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("PosX"), QStringLiteral("PosY"), QStringLiteral("Width")}));

    ini.DeleteKey(QStringLiteral("mainFm"), QStringLiteral("POSY"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("mainFm"), QStringLiteral("PosY")));
    ini.EraseSection(QStringLiteral("MainFM"));
    // Erasing takes the header, every key and the section's trailing blank line, but keeps the
    // comment.
    EXPECT_EQ(Content(), QByteArray("; kept\r\n[other]\r\nk=v\r\n"));
}

TEST_F(IniFileTest, ReadIntegerFallsBackOnWhatIsNoNumber)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Surrounding blanks and a leading '+' are accepted, and "0x" and "$" mean hex. Empty text,
    // trailing letters, a decimal point, and 99999999999 (above 2147483647) fall back to 99.
    const Case cases[] = {{"42", 42}, {" -17 ", -17}, {"+5", 5},   {"0x1F", 31},       {"$ff", 255},
                          {"", 99},   {"12abc", 99},  {"3.5", 99}, {"99999999999", 99}};
    IniFile ini(path);
    for (const Case& c : cases) {
        ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QString::fromLatin1(c.text));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("s"), QStringLiteral("k"), 99), c.expected) << c.text;
    }
}

TEST_F(IniFileTest, UnsafeNamesAndValuesAreRefused)
{
    IniFile ini(path);
    ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    const QByteArray before = Content();
    // A newline in a value, '=' in a key and ']' in a section name are each refused.
    EXPECT_THROW(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("x\n[evil]\na=b")), Error);
    EXPECT_THROW(ini.WriteString(QStringLiteral("s"), QStringLiteral("k=j"), QStringLiteral("x")), Error);
    EXPECT_THROW(ini.WriteString(QStringLiteral("s]x"), QStringLiteral("k"), QStringLiteral("x")), Error);
    EXPECT_EQ(Content(), before);
}

TEST_F(IniFileTest, AFailedWriteRaisesAndLeavesTheOldFile)
{
    IniFile ini(path);
    ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("old"));
    const QByteArray before = Content();

    // A file-size limit makes the write of the new content fail half-way, even for root.
    rlimit old{};
    // The old limit is kept so it can be restored after the failing write.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, going past the limit makes the write fail with an error rather than
    // ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 64 bytes cannot hold the 200-character value.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QString(200, QLatin1Char('x'))), Error);
    // Restored before the file is read back, so those checks work under the normal limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Content(), before);
    // Only Profiles.ini is left; the failed write left no other file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Profiles.ini")});

    // The "missing" subfolder does not exist, and the write raises Error there.
    IniFile nowhere(dir.filePath(QStringLiteral("missing/qjx.ini")));
    EXPECT_THROW(nowhere.WriteInteger(QStringLiteral("s"), QStringLiteral("k"), 1), Error);
}

} // namespace
