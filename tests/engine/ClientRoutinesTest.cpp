/*
 * Checks the client helper routines: dropping one trailing separator, finding the shared and
 * per-user data folders, reading and writing string values under the program's registry key, and
 * making unique temporary file names. Each fixture test runs inside a TempHome, so registry files,
 * folders and environment settings made here stay under its root. SetCommonAppData writes the
 * machine-wide folder value that GetCommonAppDataDir and GetAppDataDir read afterwards.
 */
#include "engine/ClientRoutines.h"

#include "platform/system/Folders.h"
#include "platform/base/Error.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Both separator kinds count, but only the last character is dropped: "/a/b//" keeps one slash and
// "C:\\a\\\\" keeps one backslash, while a separator inside the text, as in "a\\b", stays.
TEST(RemoveTrailingBackslash, RemovesOneSeparatorAtMost)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},         {"/", ""},      {"/a/b/", "/a/b"},        {"/a/b//", "/a/b/"},
        {"/a/b", "/a/b"}, {"C:\\", "C:"}, {"C:\\a\\\\", "C:\\a\\"}, {"a\\b", "a\\b"},
    };
    // The input is streamed after a failed check so the report names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(RemoveTrailingBackslash(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

class ClientRoutinesTest : public ::testing::Test
{
protected:
    TempHome home;

    // Opens the shell-folders key under the machine root, creating it if needed, and stores the
    // value there. An ASSERT inside a void helper only returns from the helper, so the calling
    // test goes on.
    void SetCommonAppData(const QString& value)
    {
        Registry machine;
        machine.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(machine.OpenKey(ShellFoldersKey, true));
        machine.WriteString(CommonAppDataValue, value);
    }
};

TEST_F(ClientRoutinesTest, DataFolderIsMadeOneLevelBelowCommonAppData)
{
    const QString common = home.Root() + QStringLiteral("/common");
    ASSERT_TRUE(QDir().mkdir(common));
    // With and without a trailing separator the common folder reads back the same, because one
    // trailing separator is removed. Each pass also checks that the program's subfolder is created
    // below it.
    for (const QString& value : {common, common + QLatin1Char('/')}) {
        SetCommonAppData(value);
        EXPECT_EQ(GetCommonAppDataDir(), common);
        EXPECT_EQ(GetAppDataDir(), common + QStringLiteral("/Kadrello"));
        EXPECT_TRUE(QFileInfo(common + QStringLiteral("/Kadrello")).isDir());
    }
    // The parent is not made: no data folder then.
    SetCommonAppData(home.Root() + QStringLiteral("/missing/common"));
    // When the common folder's parent is missing, GetAppDataDir gives an empty string, and the
    // next check shows that no folder was created along the way.
    EXPECT_TRUE(GetAppDataDir().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.Root() + QStringLiteral("/missing")));
}

TEST_F(ClientRoutinesTest, WithoutCommonAppDataTheUsersDataHomeServes)
{
    // With no value written, the common folder falls back to the user data home that TempHome sets
    // up, and the temp folder falls back to its temp path.
    EXPECT_EQ(GetCommonAppDataDir(), home.DataHome());
    EXPECT_EQ(GetAppDataDir(), home.DataHome() + QStringLiteral("/Kadrello"));
    EXPECT_EQ(GetTempDir(), home.TempPath());
}

TEST_F(ClientRoutinesTest, RegistryStringsOfTheProgramsKey)
{
    // Reading before any write yields an empty string and must not create the current-user
    // registry file.
    EXPECT_TRUE(RegReadString(HKEY_CURRENT_USER, ProgramRegistryKey, QStringLiteral("ArchivFilesDir")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Registry::FileOf(HKEY_CURRENT_USER)));

    SaveRegString(QStringLiteral("ArchivFilesDir"), QStringLiteral("/home/a/Archiv"));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, ProgramRegistryKey, QStringLiteral("ArchivFilesDir")),
              QStringLiteral("/home/a/Archiv"));
    // A value saved through SaveRegString lands only under the current-user root, and the machine
    // root stays empty.
    EXPECT_TRUE(RegReadString(HKEY_LOCAL_MACHINE, ProgramRegistryKey, QStringLiteral("ArchivFilesDir")).isEmpty());

    // An integer stored under the same key makes RegReadString throw Error, so a value of another
    // type is refused rather than converted.
    const auto writer = CreateRegistryWriter();
    ASSERT_TRUE(writer->OpenKey(ProgramRegistryKey, true));
    writer->WriteInteger(QStringLiteral("Count"), 1);
    EXPECT_THROW(RegReadString(HKEY_CURRENT_USER, ProgramRegistryKey, QStringLiteral("Count")), Error);

    // A key that can be neither opened nor created is skipped without an error.
    const QString blocked = home.Root() + QStringLiteral("/blocked");
    // A plain file at the blocked path means no folder can be made below it. Pointing
    // XDG_CONFIG_HOME under it therefore leaves the registry location impossible to create, and
    // SaveRegString must then fail quietly while the read comes back empty.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked + QStringLiteral("/config")));
    EXPECT_NO_THROW(SaveRegString(QStringLiteral("ArchivFilesDir"), QStringLiteral("/x")));
    EXPECT_TRUE(RegReadString(HKEY_CURRENT_USER, ProgramRegistryKey, QStringLiteral("ArchivFilesDir")).isEmpty());
}

TEST_F(ClientRoutinesTest, UniqueFileNames)
{
    // Two calls with the same prefix give different names, and the first name is created on disk
    // in the folder. Only the first three letters of the prefix are used, and the suffix is .TMP.
    const QString a = GetUniqueFileName(QStringLiteral("profile"), 0, home.Root(), false);
    const QString b = GetUniqueFileName(QStringLiteral("profile"), 0, home.Root(), false);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QLatin1String("pro")) && a.endsWith(QLatin1String(".TMP"))) << a.toStdString();
    EXPECT_TRUE(QFileInfo(home.Root() + QLatin1Char('/') + a).isFile());
    // The last argument asks for the full path instead of the bare name.
    const QString full = GetUniqueFileName(QStringLiteral("prnprofile"), 0, home.Root(), true);
    EXPECT_TRUE(full.startsWith(home.Root() + QStringLiteral("/prn"))) << full.toStdString();
    // A nonzero unique number is used as given, written in hex, so 0x2F gives prn2F.TMP, and in
    // that case no file is created.
    EXPECT_EQ(GetUniqueFileName(QStringLiteral("prnprofile"), 0x2F, home.Root(), false), QStringLiteral("prn2F.TMP"));
    EXPECT_FALSE(QFileInfo::exists(home.Root() + QStringLiteral("/prn2F.TMP")));
    // A folder that does not exist gives an empty name.
    EXPECT_TRUE(
        GetUniqueFileName(QStringLiteral("profile"), 0, home.Root() + QStringLiteral("/none"), false).isEmpty());
}

} // namespace
