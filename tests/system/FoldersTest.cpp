/*
 * Tests the folder helpers with a TempHome in place, so the registry files, data folder and TMPDIR
 * belong to the test. They check where the common application-data folder comes from and that the
 * temp folder loses a trailing slash. They also check TempFileName: a fresh empty file per call
 * when the number is zero, a formed name with no file when it is not, and an empty result for a
 * missing folder.
 */
#include "platform/system/Folders.h"

#include "platform/system/Registry.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class FoldersTest : public ::testing::Test
{
protected:
    TempHome home;
};

TEST_F(FoldersTest, CommonAppDataComesFromTheMachineFileOrTheDataHome)
{
    // With no machine registry entry, the data home is used.
    EXPECT_EQ(CommonAppDataFolder(), home.DataHome());

    Registry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey(ShellFoldersKey, true));
    machine.WriteString(CommonAppDataValue, QStringLiteral("/srv/common/"));
    EXPECT_EQ(CommonAppDataFolder(), QStringLiteral("/srv/common/"));
    // The user's file does not count.
    QFile::remove(Registry::FileOf(HKEY_LOCAL_MACHINE));
    Registry user;
    ASSERT_TRUE(user.OpenKey(ShellFoldersKey, true));
    user.WriteString(CommonAppDataValue, QStringLiteral("/srv/user"));
    EXPECT_EQ(CommonAppDataFolder(), home.DataHome());
}

TEST_F(FoldersTest, TempFolderHasNoTrailingSeparator)
{
    qputenv("TMPDIR", QFile::encodeName(home.TempPath() + QLatin1Char('/')));
    EXPECT_EQ(TempFolder(), home.TempPath());
}

TEST_F(FoldersTest, TempFileNameTakesAFreshNameEachCall)
{
    // A name is the first three characters of the prefix, one to four uppercase hex digits and
    // .TMP, such as pro1A.TMP.
    const QRegularExpression form(QStringLiteral("^pro[0-9A-F]{1,4}\\.TMP$"));
    QSet<QString> names;
    for (int i = 0; i < 40; ++i) {
        const QString path = TempFileName(home.Root(), QStringLiteral("profile"), 0);
        const QFileInfo info(path);
        ASSERT_TRUE(info.isFile()) << path.toStdString();
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), home.Root());
        EXPECT_TRUE(form.match(info.fileName()).hasMatch()) << info.fileName().toStdString();
        names.insert(path);
    }
    // Forty distinct paths show that no name was handed out twice.
    EXPECT_EQ(names.size(), 40);
    // A short prefix is kept whole.
    EXPECT_TRUE(QFileInfo(TempFileName(home.Root(), QStringLiteral("p"), 0)).fileName().startsWith(QLatin1String("p")));
}

TEST_F(FoldersTest, TempFileNameWithANumberOnlyFormsTheName)
{
    const int before = QDir(home.Root()).entryList(QDir::Files).size();
    // The number is written in hex: 0xABC gives prnABC.TMP.
    EXPECT_EQ(TempFileName(home.Root(), QStringLiteral("prnprofile"), 0xABC),
              home.Root() + QStringLiteral("/prnABC.TMP"));
    // Only the low four hex digits are kept, so 0x1ABCD gives ABCD, and a trailing slash on the
    // folder is not doubled.
    EXPECT_EQ(TempFileName(home.Root() + QLatin1Char('/'), QStringLiteral("prnprofile"), 0x1ABCD),
              home.Root() + QStringLiteral("/prnABCD.TMP"));
    // A nonzero number creates no file.
    EXPECT_EQ(QDir(home.Root()).entryList(QDir::Files).size(), before);
}

TEST_F(FoldersTest, TempFileNameInAMissingFolderIsEmpty)
{
    EXPECT_TRUE(TempFileName(home.Root() + QStringLiteral("/missing"), QStringLiteral("pro"), 0).isEmpty());
    // The missing folder is not created either.
    EXPECT_FALSE(QFileInfo::exists(home.Root() + QStringLiteral("/missing")));
}

} // namespace
