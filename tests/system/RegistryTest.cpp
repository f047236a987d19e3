/*
 * Tests the file-backed Registry under a TempHome. Writing creates the key and that root's file,
 * and key paths and value names match without regard to case. Missing keys and values read empty
 * without creating a file. Type mismatches and writes through a KEY_READ instance throw Error.
 * Names and values with brackets, equals signs, line breaks, tabs and non-ASCII letters come back
 * unchanged, and each root key has its own file from Registry::FileOf.
 */
#include "platform/system/Registry.h"

#include "platform/base/Error.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("Software\\Zelmoor\\Kadrello\\Save");

class RegistryTest : public ::testing::Test
{
protected:
    TempHome home;
};

TEST_F(RegistryTest, WriteCreatesTheKeyAndReadsBack)
{
    Registry writer;
    writer.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(writer.OpenKey(Key, true));
    writer.WriteString(QStringLiteral("ArchivFilesDir"), QStringLiteral("/home/a/Archiv"));
    EXPECT_TRUE(QFileInfo::exists(Registry::FileOf(HKEY_CURRENT_USER)));
    EXPECT_FALSE(QFileInfo::exists(Registry::FileOf(HKEY_LOCAL_MACHINE)));

    // KEY_READ gives an instance that only reads; the other tests show it neither creates keys nor
    // writes values.
    Registry reader(KEY_READ);
    // Key paths match without regard to case or stray separators.
    ASSERT_TRUE(reader.OpenKey(QStringLiteral("\\software\\ZELMOOR\\Kadrello\\Save\\"), false));
    // Value names match regardless of case too.
    EXPECT_TRUE(reader.ValueExists(QStringLiteral("archivfilesdir")));
    EXPECT_EQ(reader.ReadString(QStringLiteral("ArchivFilesDir")), QStringLiteral("/home/a/Archiv"));
    // Parents of a key exist as keys.
    EXPECT_TRUE(reader.KeyExists(QStringLiteral("Software\\Zelmoor")));
}

TEST_F(RegistryTest, MissingKeyOrValueReadsEmptyAndCreatesNothing)
{
    Registry reader(KEY_READ);
    // Neither way of opening succeeds on a key that was never written.
    EXPECT_FALSE(reader.OpenKey(Key, false));
    EXPECT_FALSE(reader.OpenKeyReadOnly(Key));
    EXPECT_TRUE(reader.ReadString(QStringLiteral("x")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Registry::FileOf(HKEY_CURRENT_USER)));
    // A reader never creates, even when asked to.
    EXPECT_FALSE(reader.OpenKey(Key, true));
    EXPECT_FALSE(QFileInfo::exists(Registry::FileOf(HKEY_CURRENT_USER)));

    Registry writer;
    ASSERT_TRUE(writer.OpenKey(Key, true));
    // Opening with create and then closing leaves an existing but empty key, which the reader can
    // then open.
    writer.CloseKey();
    ASSERT_TRUE(reader.OpenKey(Key, false));
    EXPECT_FALSE(reader.ValueExists(QStringLiteral("ArchivFilesDir")));
    EXPECT_TRUE(reader.ReadString(QStringLiteral("ArchivFilesDir")).isEmpty());
    EXPECT_FALSE(reader.KeyExists(Key + QStringLiteral("\\Sub")));
}

TEST_F(RegistryTest, WrongTypeAndWritesThroughAReaderRaise)
{
    Registry writer;
    ASSERT_TRUE(writer.OpenKey(Key, true));
    writer.WriteInteger(QStringLiteral("Count"), 7);
    writer.WriteString(QStringLiteral("Name"), QStringLiteral("x"));
    // Each value keeps its type: reading an integer as a string, or the reverse, throws instead of
    // converting.
    EXPECT_THROW(writer.ReadString(QStringLiteral("Count")), Error);
    EXPECT_THROW(writer.ReadInteger(QStringLiteral("Name")), Error);
    EXPECT_EQ(writer.ReadInteger(QStringLiteral("Count")), 7);

    Registry reader(KEY_READ);
    ASSERT_TRUE(reader.OpenKey(Key, false));
    EXPECT_THROW(reader.WriteString(QStringLiteral("Name"), QStringLiteral("y")), Error);
    // The failed write left the stored value unchanged.
    EXPECT_EQ(reader.ReadString(QStringLiteral("Name")), QStringLiteral("x"));
}

TEST_F(RegistryTest, NamesAndValuesKeepEveryCharacter)
{
    struct Case
    {
        QString name;
        QString value;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("default value")},
        {QStringLiteral("a=b"), QStringLiteral("x=y")},
        {QStringLiteral("[Section]"), QStringLiteral("line 1\nline 2\r\n")},
        {QStringLiteral("Pfad"), QStringLiteral("C:\\Daten\\ ")},
        {QStringLiteral("Grüße"), QStringLiteral("  Ä ö ü\tß  ")},
    };
    Registry writer;
    // The key name itself contains a bracket and an equals sign.
    ASSERT_TRUE(writer.OpenKey(QStringLiteral("Software\\A]b=c"), true));
    for (const Case& c : cases)
        writer.WriteString(c.name, c.value);
    for (const Case& c : cases)
        EXPECT_EQ(writer.ReadString(c.name), c.value) << c.name.toStdString();
    // The other root is its own file.
    writer.SetRootKey(HKEY_LOCAL_MACHINE);
    // The key written under the current-user root is absent under the machine root.
    EXPECT_FALSE(writer.KeyExists(QStringLiteral("Software\\A]b=c")));
}

} // namespace
