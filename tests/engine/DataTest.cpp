/*
 * Checks how TData sets itself up. It covers the folders chosen and made at construction, the
 * later InitSystem step with its hook, and how InitSystem stops at the first folder it cannot
 * make. It also covers layer positions kept in qjx.ini and the filters of the picture open dialog.
 * Every case runs under a TempHome and ScriptedDialogs, so folders are made in a temporary tree
 * and messages land in dialogs.Messages. Cases create TData after the fixture, so the temporary
 * home is in place before its constructor picks folders.
 */
#include "engine/Data.h"

#include "engine/ClientRoutines.h"
#include "platform/system/Folders.h"
#include "platform/base/Error.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class DataTest : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    // Initialised after home, which is declared first, so DataHome() already names the temporary
    // tree; this is where TData is expected to put its data folder.
    QString dataDir = home.DataHome() + QStringLiteral("/Kadrello");

    // Puts an empty file at path; cases place it where a folder belongs so that making the folder
    // fails.
    static void MakeFile(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(DataTest, CreationSetsTheFolders)
{
    TData data;
    // Construction points the global Data at the new object.
    EXPECT_EQ(Data, &data);
    EXPECT_EQ(data.Framesize, 25);
    EXPECT_EQ(data.SaveDir, dataDir);
    EXPECT_TRUE(QFileInfo(dataDir).isDir());
    EXPECT_EQ(data.SelfDir, QCoreApplication::applicationDirPath());
    EXPECT_EQ(data.MaskDir, data.SelfDir + QStringLiteral("/Schablonen"));
    EXPECT_TRUE(data.OpenDir.isEmpty());
    EXPECT_FALSE(data.DoInitPropertys);
    // Only the data folder is made at creation.
    EXPECT_FALSE(QFileInfo::exists(dataDir + QStringLiteral("/Database")));
}

TEST_F(DataTest, UnusableCommonFolderFallsBackToTheUsersDataFolder)
{
    // The common data value is pointed at a folder under the temp root that does not exist, so
    // SaveDir must fall back to the user's data folder.
    Registry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey(ShellFoldersKey, true));
    machine.WriteString(CommonAppDataValue, home.Root() + QStringLiteral("/gone/common"));
    {
        TData data;
        EXPECT_EQ(data.SaveDir, dataDir);
    }
    // Neither folder can be made: creation stops with a message naming the folder.
    ASSERT_TRUE(QDir(home.DataHome()).removeRecursively());
    // A file now stands at the data home itself, so the data folder under it cannot be made
    // either.
    MakeFile(home.DataHome());
    try {
        TData data;
        ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().contains(dataDir)) << e.what();
    }
    // A construction that throws leaves the global Data empty.
    EXPECT_EQ(Data, nullptr);
}

TEST_F(DataTest, InitSystemRunsTheHookBeforeTheFolders)
{
    TData data;
    int calls = 0;
    // The hook gets data as sender and runs once; CommonCurveSavePath is already set when it runs,
    // while neither folder exists yet.
    data.DoInitPropertys = [&](QObject* sender) {
        ++calls;
        EXPECT_EQ(sender, &data);
        EXPECT_EQ(data.CommonCurveSavePath, dataDir + QStringLiteral("/Curves"));
        EXPECT_FALSE(QFileInfo::exists(dataDir + QStringLiteral("/Database")));
        EXPECT_FALSE(QFileInfo::exists(dataDir + QStringLiteral("/Curves")));
    };
    data.InitSystem();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(QFileInfo(dataDir + QStringLiteral("/Database")).isDir());
    EXPECT_TRUE(QFileInfo(dataDir + QStringLiteral("/Curves")).isDir());
    // No message is shown when both folders are made.
    EXPECT_TRUE(dialogs.Calls.isEmpty());
}

TEST_F(DataTest, InitSystemWithoutHookMakesTheFolders)
{
    TData data;
    data.InitSystem();
    EXPECT_TRUE(QFileInfo(dataDir + QStringLiteral("/Database")).isDir());
    EXPECT_TRUE(QFileInfo(dataDir + QStringLiteral("/Curves")).isDir());
}

TEST_F(DataTest, ExistingFoldersAreUsedUnchanged)
{
    // Both folders exist beforehand with a file inside; InitSystem keeps them with their contents
    // and shows nothing.
    for (const char* sub : {"/Database", "/Curves"}) {
        ASSERT_TRUE(QDir().mkpath(dataDir + QLatin1String(sub)));
        MakeFile(dataDir + QLatin1String(sub) + QStringLiteral("/keep"));
    }
    TData data;
    data.InitSystem();
    EXPECT_TRUE(QFileInfo::exists(dataDir + QStringLiteral("/Database/keep")));
    EXPECT_TRUE(QFileInfo::exists(dataDir + QStringLiteral("/Curves/keep")));
    EXPECT_TRUE(dialogs.Calls.isEmpty());
}

TEST_F(DataTest, AFolderThatCannotBeMadeStopsInitSystemWithItsMessage)
{
    struct Case
    {
        const char* blocked; // a file stands where this folder belongs
        const char* message;
        bool curvesMade;
    };
    // A blocked Database folder stops InitSystem before Curves is made, so the first case expects
    // no Curves folder; the second case blocks Curves itself. Each case expects exactly one
    // message.
    const Case cases[] = {
        {"Database", "Fehler, das Datenbankverzeichnis konnte nicht erstellt werden.", false},
        {"Curves", "Fehler, das Kurvenverzeichnis konnte nicht erstellt werden.", false},
    };
    for (const Case& c : cases) {
        // Accepts a data folder that is already gone; the result of removeRecursively only matters
        // when the folder still exists.
        ASSERT_TRUE(QDir(dataDir).removeRecursively() || !QFileInfo::exists(dataDir));
        ASSERT_TRUE(QDir().mkpath(dataDir));
        MakeFile(dataDir + QLatin1Char('/') + QLatin1String(c.blocked));
        dialogs.ClearRecord();
        TData data;
        data.InitSystem();
        EXPECT_EQ(dialogs.Messages, QStringList{QString::fromUtf8(c.message)}) << c.blocked;
        EXPECT_EQ(QFileInfo(dataDir + QStringLiteral("/Curves")).isDir(), c.curvesMade) << c.blocked;
    }
}

TEST_F(DataTest, LayerPositionsLiveInQjxIni)
{
    TData data;
    // Reading a section that was never written gives a zero TLayerPos and creates no file.
    EXPECT_EQ(data.ReadLayerPosFromIni(QStringLiteral("mainFm")), TLayerPos{});
    EXPECT_FALSE(QFileInfo::exists(dataDir + QStringLiteral("/qjx.ini")));

    const TLayerPos window{-8, 120, 788, 714};
    const TLayerPos layer{10, 20, 300, 386};
    data.SaveLayerPosToIni(QStringLiteral("mainFm"), window);
    data.SaveLayerPosToIni(QStringLiteral("maske.sbl 1200x1600"), layer);
    // Section names match regardless of case: MAINFM finds what was saved under mainFm.
    EXPECT_EQ(data.ReadLayerPosFromIni(QStringLiteral("MAINFM")), window);
    EXPECT_EQ(data.ReadLayerPosFromIni(QStringLiteral("maske.sbl 1200x1600")), layer);
    // The photo size is part of the key, so 1600x1200 does not find the 1200x1600 entry.
    EXPECT_EQ(data.ReadLayerPosFromIni(QStringLiteral("maske.sbl 1600x1200")), TLayerPos{});

    QFile file(dataDir + QStringLiteral("/qjx.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each section is written as a bracketed name followed by PosX, PosY, Width and Height lines,
    // in that order.
    EXPECT_TRUE(file.readAll().startsWith("[mainFm]\nPosX=-8\nPosY=120\nWidth=788\nHeight=714\n"));
}

TEST_F(DataTest, OpenPictureDialogFilters)
{
    TData data;
    const QStringList& filters = data.OpenPictureDialog.Filters;
    // One combined entry lists every extension, then one entry follows per extension in the same
    // order; each entry is a description and a pattern joined by |.
    ASSERT_EQ(filters.size(), 11);
    EXPECT_EQ(data.OpenPictureDialog.FilterIndex, 1);
    EXPECT_EQ(filters[0], QStringLiteral("Alle (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.tif;*.tiff)|"
                                         "*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.tif;*.tiff"));
    const char* masks[] = {"gif", "png", "jpg", "jpeg", "bmp", "ico", "emf", "wmf", "tif", "tiff"};
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(filters[i + 1].endsWith(QStringLiteral("(*.%1)|*.%1").arg(QLatin1String(masks[i]))))
            << filters[i + 1].toStdString();
}

} // namespace
