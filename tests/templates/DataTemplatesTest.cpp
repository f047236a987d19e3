// The engine's template operations on the templates shipped beside the program.
#include "engine/Data.h"

#include "platform/base/Error.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so TempHome and ScriptedDialogs exist before TData is
// constructed. SetUp then calls InitSystem, which reads the template list, so every test body
// starts with the list already loaded.
class DataTemplatesTest : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    TData data;

    void SetUp() override { data.InitSystem(); }
};

TEST_F(DataTemplatesTest, TheListHoldsTheShippedTemplatesInOrder)
{
    QStringList names{QStringLiteral("already there")};
    // The list starts with one entry of its own. Three shipped templates added after it give the
    // expected count of 4.
    data.GetSchablonenList(names);
    ASSERT_EQ(names.size(), 4) << "appends without clearing";
    EXPECT_EQ(names[1], QStringLiteral("Biometrisch 35 x 45 mm"));
    EXPECT_EQ(names[2], QStringLiteral("Kinder 35 x 45 mm"));
    EXPECT_EQ(names[3], QStringLiteral("USA 2 x 2 Zoll"));
}

TEST_F(DataTemplatesTest, FileNamesByIndex)
{
    EXPECT_TRUE(QFileInfo(data.GetMaskFileName(0)).isFile());
    // The two sides out of range behave differently: -1 returns an empty name, while 3 (one past
    // the last of the three shipped entries) throws Error.
    EXPECT_TRUE(data.GetMaskFileName(-1).isEmpty());
    EXPECT_THROW(data.GetMaskFileName(3), Error);
}

TEST_F(DataTemplatesTest, AListWrittenOnWindowsIsFoundWithoutRegardToCase)
{
    // "masklist.qjx" naming its templates in other letter case and in a subfolder with "\\".
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Kinder")));
    ASSERT_TRUE(QFile::copy(data.GetMaskFileName(0), folder.filePath(QStringLiteral("Biometrisch_35x45.msk"))));
    ASSERT_TRUE(QFile::copy(data.GetMaskFileName(1), folder.filePath(QStringLiteral("Kinder/Kinder_35x45.msk"))));
    QFile list(folder.filePath(QStringLiteral("masklist.qjx")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Entries are "name=file" with CRLF line ends. The first file name is in upper case; the
    // second uses a lower-case folder and a backslash. On disk, both copies keep their mixed-case
    // names and a forward-slash subfolder.
    list.write("Pass=BIOMETRISCH_35X45.MSK\r\nKind=kinder\\kinder_35x45.msk\r\n");
    list.close();

    // Pointing MaskDir at the new folder and calling InitSystem again replaces the list. The
    // display names are the parts before "=".
    data.MaskDir = folder.path();
    data.InitSystem();
    QStringList names;
    data.GetSchablonenList(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Pass"), QStringLiteral("Kind")}));
    // The path returned is the one found on disk, with its real letter case and a forward slash,
    // not the spelling in the list.
    EXPECT_EQ(data.GetMaskFileName(0), folder.filePath(QStringLiteral("Biometrisch_35x45.msk")));
    EXPECT_EQ(data.GetMaskFileName(1), folder.filePath(QStringLiteral("Kinder/Kinder_35x45.msk")));
    ASSERT_TRUE(data.MaskLoadFromFile(data.GetMaskFileName(1)));
    EXPECT_EQ(data.MaskName, QStringLiteral("Kinder_35x45.msk"));
}

TEST_F(DataTemplatesTest, LoadingSetsTheNameAndTheElements)
{
    ASSERT_TRUE(data.MaskLoadFromFile(data.GetMaskFileName(0)));
    EXPECT_EQ(data.MaskName, QStringLiteral("Biometrisch_35x45.msk"));
    ASSERT_FALSE(data.MaskElements().isEmpty());
    EXPECT_EQ(data.MaskElements()[0].Width(), 350);

    // A missing file changes nothing.
    EXPECT_FALSE(data.MaskLoadFromFile(QString()));
    EXPECT_FALSE(data.MaskLoadFromFile(QStringLiteral("/no/such/file.msk")));
    EXPECT_EQ(data.MaskName, QStringLiteral("Biometrisch_35x45.msk"));
    EXPECT_FALSE(data.MaskElements().isEmpty());
}

TEST_F(DataTemplatesTest, AShortFileKeepsTheElementsReadAndRaises)
{
    QFile shipped(data.GetMaskFileName(0));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cut.msk"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // 4 + 2 * 59 + 10 = 132 bytes. Going by this arithmetic, that is a 4-byte lead, two elements
    // of 59 bytes each, and 10 bytes of a third.
    out.write(bytes.left(4 + 2 * 59 + 10)); // two whole elements and a piece
    out.close();

    // The throw comes after MaskName has been set and the two complete elements have been kept, so
    // a partly read file still replaces the previous template.
    EXPECT_THROW(data.MaskLoadFromFile(cut), Error);
    EXPECT_EQ(data.MaskName, QStringLiteral("cut.msk"));
    EXPECT_EQ(data.MaskElements().size(), 2);
}

} // namespace
