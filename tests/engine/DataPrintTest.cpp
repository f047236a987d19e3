/*
 * Tests print profiles in TData: saving the current printer's settings to a unique prn file under
 * SaveDir, listing each profile in an ini file that maps its name to that file, and loading or
 * deleting a profile by name regardless of case. FakePrinter offers one queue as the current
 * device with a known settings block, and it records each selection made on load.
 */
#include "engine/Data.h"

#include "engine/PrinterSetup.h"
#include "platform/base/Error.h"
#include "platform/base/IniFile.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class DataPrintTest : public ::testing::Test
{
protected:
    DataPrintTest()
    {
        printer.Queues = {QStringLiteral("Kadrello_PDF")};
        printer.device = QStringLiteral("Kadrello_PDF");
        printer.block = QByteArray("settings");
    }
    // The ini file has one section per profile, with the profile's file name stored under the
    // Profile key.
    QString ListFile() const { return data.SaveDir + QStringLiteral("/Printerprofiles42.ini"); }
    QString FileOf(const QString& name) const
    {
        return IniFile(ListFile()).ReadString(name, QStringLiteral("Profile"), QString());
    }

    TempHome home;
    ScriptedDialogs dialogs;
    FakePrinter printer;
    TData data;
};

TEST_F(DataPrintTest, SavedProfileSelectsItsPrinterAgain)
{
    EXPECT_TRUE(data.SavePrintProfile(QStringLiteral("A4 hoch")));
    const QString file = FileOf(QStringLiteral("A4 hoch"));
    EXPECT_TRUE(file.startsWith(QStringLiteral("prn")) && file.endsWith(QStringLiteral(".TMP"))) << file.toStdString();
    // The 8 added to the size is the length of the settings block, so the file grows with that
    // block.
    EXPECT_EQ(QFileInfo(data.SaveDir + u'/' + file).size(), 208 + 8);

    printer.block = QByteArray("changed");
    // Loading uses the stored block, not the printer's current one, and finds the profile whatever
    // the case of its name.
    data.LoadPrintProfile(QStringLiteral("a4 HOCH"));
    ASSERT_EQ(printer.Selections.size(), 1);
    EXPECT_EQ(printer.Selections[0].DeviceMode, QByteArray("settings"));
    EXPECT_TRUE(dialogs.Calls.isEmpty());
}

TEST_F(DataPrintTest, FailedWriteIsShownAndTheProfileRegisteredAllTheSame)
{
    // With no device, writing fails and shows a message, but the profile is still listed with an
    // empty file, which a later load rejects with Error.
    printer.device.clear(); // no current printer
    EXPECT_TRUE(data.SavePrintProfile(QStringLiteral("Leer")));
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Es ist kein Drucker ausgewählt.")});
    const QString file = FileOf(QStringLiteral("Leer"));
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(data.SaveDir + u'/' + file).size(), 0);
    // Loading it later says that the file is no use.
    EXPECT_THROW(data.LoadPrintProfile(QStringLiteral("Leer")), Error);
    EXPECT_TRUE(printer.Selections.isEmpty());
}

TEST_F(DataPrintTest, QueueNameTooLongIsRefusedBeforeAnythingIsMade)
{
    // A 33-character queue name is refused, so SavePrintProfile throws before any file or list
    // entry is made.
    printer.device = QString(33, u'x');
    EXPECT_THROW(data.SavePrintProfile(QStringLiteral("Lang")), Error);
    QStringList names;
    data.GetPrinterProfileList(names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(QDir(data.SaveDir).entryList({QStringLiteral("prn*")}).isEmpty());
}

TEST_F(DataPrintTest, ProfileWithoutItsFileLoadsNothing)
{
    data.SavePrintProfile(QStringLiteral("Weg"));
    ASSERT_TRUE(QFile::remove(data.SaveDir + u'/' + FileOf(QStringLiteral("Weg"))));
    // Neither a missing file nor an unknown name selects a printer or shows a dialog.
    data.LoadPrintProfile(QStringLiteral("Weg"));
    data.LoadPrintProfile(QStringLiteral("Nie angelegt"));
    EXPECT_TRUE(printer.Selections.isEmpty());
    EXPECT_TRUE(dialogs.Calls.isEmpty());
}

TEST_F(DataPrintTest, DeletingRemovesTheFileAndTheSection)
{
    data.SavePrintProfile(QStringLiteral("Eins"));
    data.SavePrintProfile(QStringLiteral("Zwei"));
    const QString file = data.SaveDir + u'/' + FileOf(QStringLiteral("Eins"));
    // Deletion also matches the name regardless of case.
    data.DeletePrinterProfile(QStringLiteral("EINS"));
    EXPECT_FALSE(QFileInfo::exists(file));
    QStringList names;
    data.GetPrinterProfileList(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("Zwei")});
}

} // namespace
