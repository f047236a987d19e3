/*
 * Tests archiving a photo: the year/month folder and the file name built from the day and the row
 * id, the title and keyword text put into IPTC items, and TData::SaveImageToArchiv writing a JPEG,
 * a database row and a thumbnail. The fixture starts the database through InitSystem, gives the
 * view a 350 x 450 picture at 254 dpi and creates the archive folder. ScriptedDialogs records any
 * message instead of showing it. Written files are checked with the exiftool and identify
 * command-line tools through RunTool, so both tools must be installed.
 */
#include "engine/ArchivPath.h"
#include "engine/Data.h"
#include "engine/KeywordText.h"
#include "platform/base/Error.h"
#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/view/LayeredView.h"
#include "tests/imagefiles/ImageFilesTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using testsupport::ExifTool;

TEST(ArchivNameTest, FolderAndFileNameFollowDayAndId)
{
    // The id is padded with zeros to five digits, and a longer id such as 123456 is written in
    // full. The month always has two digits.
    const QDate day(2026, 3, 7);
    EXPECT_EQ(GetArchivSubDir(day), QStringLiteral("2026/03"));
    EXPECT_EQ(GetArchivFileName(42, day), QStringLiteral("2026_03_00042"));
    EXPECT_EQ(GetArchivFileName(123456, day), QStringLiteral("2026_03_123456"));
    EXPECT_EQ(GetArchivFileName(1, QDate(2026, 12, 1)), QStringLiteral("2026_12_00001"));
}

TEST(KeywordTextTest, TitleAndKeywordsItem)
{
    // Only a CR LF pair becomes a comma in the keyword item, so "Eins\nZwei" stays whole there,
    // yet its title still ends at the lone LF. The title is the text before the first line break,
    // so text that starts with CR LF has an empty title.
    const struct
    {
        QString text, title, item;
    } cases[] = {
        {QStringLiteral("Müller\r\nMax\r\n"), QStringLiteral("Müller"), QStringLiteral("Müller,Max,")},
        {QStringLiteral("Müller\r\nMax"), QStringLiteral("Müller"), QStringLiteral("Müller,Max")},
        {QString(), QString(), QString()},
        {QStringLiteral("Eins\nZwei"), QStringLiteral("Eins"), QStringLiteral("Eins\nZwei")},
        {QStringLiteral("\r\nAnna"), QString(), QStringLiteral(",Anna")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstKeywordLine(c.text), c.title);
        EXPECT_EQ(KeywordsForIptc(c.text), c.item);
    }
}

class DataArchiveTest : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    TData data;
    LayeredView view;
    // This member is built from home, so it relies on home being declared, and therefore
    // initialized, before it.
    QString archive = home.Root() + QStringLiteral("/Archiv");

    void SetUp() override
    {
        // InitSystem creates the SQLite database and the ImgDB table that every test here uses.
        data.InitSystem();
        // This template name is stored as ImgType in each archived row.
        data.MaskName = QStringLiteral("Reisepass.qjx");
        ASSERT_TRUE(QDir().mkpath(archive));
        // The 254 dpi setting is read back later as the XResolution of the written file.
        view.IEBitmap() = LayerBitmap(Picture(350, 450, QColor(180, 140, 120)));
        view.IO.Params.SetDpi(254);
    }

    // Reads the row that CurrentID points at, which after SaveImageToArchiv is the row just added.
    // A missing row gives a default ArchiveRow, so the later checks fail rather than dereference
    // nothing.
    ArchiveRow LastRow()
    {
        const auto row = data.ImgTable->Read(data.ImgTable->CurrentID);
        return row ? *row : ArchiveRow{};
    }
    // ImgAblage holds the folder relative to the archive root, and ImgName holds the file name.
    QString FileOf(const ArchiveRow& row) { return archive + "/" + row.ImgAblage + "/" + row.ImgName; }
    // Lists every IPTC tag as "Name : value" lines using exiftool's short names, with empty lines
    // dropped.
    QStringList Iptc(const QString& file)
    {
        return QString::fromUtf8(testsupport::RunTool("exiftool", {"-s", "-IPTC:all", file}))
            .split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(DataArchiveTest, InitSystemMakesTheDatabaseWithItsTable)
{
    ASSERT_TRUE(data.ImgTable);
    EXPECT_TRUE(data.ImgTable->Exists());
    // The database file is placed in a Database folder under SaveDir.
    EXPECT_TRUE(QFileInfo::exists(data.SaveDir + QStringLiteral("/Database/QJXImageBase.sqlite")));
}

TEST_F(DataArchiveTest, ArchivesFileRowAndThumbnail)
{
    const QString keywords = QStringLiteral("Müller\r\nMax\r\n");
    // The title passed in is the first keyword line, the same value the program would pass.
    data.SaveImageToArchiv(view, archive, keywords, FirstKeywordLine(keywords));
    const ArchiveRow row = LastRow();
    const QString sub = GetArchivSubDir();
    EXPECT_EQ(row.ImgAblage, sub);
    // The file name is built from the new row's id followed by .jpg.
    EXPECT_EQ(row.ImgName, GetArchivFileName(row.ID) + QStringLiteral(".jpg"));
    EXPECT_EQ(row.ImgType, QStringLiteral("Reisepass.qjx"));
    EXPECT_EQ(row.ImgTags, keywords);
    // ImgErstellt must lie within five seconds of the current time.
    EXPECT_LE(qAbs(row.ImgErstellt.secsTo(QDateTime::currentDateTime())), 5);
    const QString file = FileOf(row);
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(ExifTool(file, QStringLiteral("ObjectName")), QStringLiteral("Müller"));
    // The CR LF pairs in the keywords become commas, including the trailing one.
    EXPECT_EQ(ExifTool(file, QStringLiteral("Keywords")), QStringLiteral("Müller,Max,"));
    EXPECT_EQ(ExifTool(file, QStringLiteral("ImageSize")), QStringLiteral("350x450"));
    EXPECT_EQ(ExifTool(file, QStringLiteral("XResolution")), QStringLiteral("254"));
    QImage thumb;
    ASSERT_TRUE(thumb.loadFromData(row.ImgThumb, "JPEG"));
    // The 350 x 450 picture is scaled to a 140 x 180 thumbnail. Both sizes are 7:9, so the aspect
    // ratio is kept.
    EXPECT_EQ(thumb.size(), QSize(140, 180));
}

TEST_F(DataArchiveTest, EmptyKeywordsGiveBothItemsEmpty)
{
    data.SaveImageToArchiv(view, archive, QString(), QString());
    const ArchiveRow row = LastRow();
    EXPECT_TRUE(row.ImgTags.isEmpty());
    const QStringList items = Iptc(FileOf(row));
    // An empty title and empty keywords still write each of the two items exactly once, with an
    // empty value.
    EXPECT_TRUE(items.filter(QRegularExpression("^ObjectName\\s*:\\s*$")).size() == 1) << items.join("|").toStdString();
    EXPECT_TRUE(items.filter(QRegularExpression("^Keywords\\s*:\\s*$")).size() == 1) << items.join("|").toStdString();
}

TEST_F(DataArchiveTest, ThePhotosOwnItemsAreReplacedOnceAndTheOthersKept)
{
    // The view already carries three older IPTC items. After archiving, the title and keyword
    // items must appear once each with the new values, and the by-line item must be carried over.
    view.IO.Params.IPTC_Info = {
        {2, 25, QStringLiteral("alt")}, {2, 80, QStringLiteral("Fotograf")}, {2, 5, QStringLiteral("Alter Titel")}};
    data.SaveImageToArchiv(view, archive, QStringLiteral("Neu\r\nZwei"), QStringLiteral("Neu"));
    const QStringList items = Iptc(FileOf(LastRow()));
    EXPECT_EQ(items.filter(QRegularExpression("^ObjectName\\s*:")),
              QStringList{"ObjectName                      : Neu"});
    EXPECT_EQ(items.filter(QRegularExpression("^Keywords\\s*:")),
              QStringList{"Keywords                        : Neu,Zwei"});
    EXPECT_EQ(items.filter(QRegularExpression("^By-line\\s*:")).size(), 1);
    // The view itself keeps what it had.
    EXPECT_EQ(view.IO.Params.IPTC_Info.first().Text, QStringLiteral("alt"));
}

TEST_F(DataArchiveTest, RewritingLeavesExactlyTheTwoItemsAndThePicture)
{
    view.IO.Params.IPTC_Info = {{2, 80, QStringLiteral("Fotograf")}};
    data.SaveImageToArchiv(view, archive, QStringLiteral("Alt"), QStringLiteral("Alt"));
    const QString file = FileOf(LastRow());
    // The identify format %# prints a signature of the pixel data, so matching it before and after
    // shows the pixels are unchanged.
    const QByteArray before = testsupport::RunTool("identify", {"-format", "%#", file});
    // Unlike SaveImageToArchiv, this call takes the title before the keywords.
    data.RewriteIptcToImage(file, QStringLiteral("Łódź"), QStringLiteral("Łódź\r\nReise"));
    // The negative look-ahead drops the two record-header tags that exiftool lists, so only the
    // written items remain. The by-line from archiving is gone after the rewrite.
    const QStringList items = Iptc(file).filter(QRegularExpression("^(?!CodedCharacterSet|ApplicationRecordVersion)"));
    EXPECT_EQ(items,
              (QStringList{"ObjectName                      : Łódź", "Keywords                        : Łódź,Reise"}));
    EXPECT_EQ(testsupport::RunTool("identify", {"-format", "%#", file}), before);
    // A missing file is left alone.
    EXPECT_NO_THROW(data.RewriteIptcToImage(archive + QStringLiteral("/fehlt.jpg"), QString(), QString()));
}

TEST_F(DataArchiveTest, NothingIsArchivedWithoutFolderOrTable)
{
    // A missing archive folder writes nothing: no row is added and the folder is not created.
    data.SaveImageToArchiv(view, archive + QStringLiteral("/fehlt"), QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_EQ(data.ImgTable->RecordCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(archive + QStringLiteral("/fehlt")));
    // With the table dropped, archiving again writes no file either, and neither case shows a
    // dialog.
    data.ImgDatabase->Exec(QStringLiteral("DROP TABLE ImgDB"));
    data.SaveImageToArchiv(view, archive, QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_TRUE(QDir(archive).isEmpty());
    EXPECT_TRUE(dialogs.Calls.isEmpty());
}

TEST_F(DataArchiveTest, AFileThatCannotBeWrittenLeavesNoRow)
{
    // A folder stands where the first row's file would go.
    const QString blocked = archive + "/" + GetArchivSubDir() + "/" + GetArchivFileName(1) + ".jpg";
    // A folder takes the name of the first row's file, so writing that file fails.
    ASSERT_TRUE(QDir().mkpath(blocked));
    // The failure throws Error, and the table still has no row afterwards.
    EXPECT_THROW(data.SaveImageToArchiv(view, archive, QStringLiteral("x"), QStringLiteral("x")), Error);
    EXPECT_EQ(data.ImgTable->RecordCount(), 0);
    ASSERT_TRUE(QDir(blocked).removeRecursively());
    // Once the folder is removed, the file for id 1 is written, which shows the failed attempt did
    // not use up the id.
    data.SaveImageToArchiv(view, archive, QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_EQ(data.ImgTable->RecordCount(), 1);
    EXPECT_TRUE(QFileInfo(blocked).isFile());
}

TEST_F(DataArchiveTest, EveryArchivingGetsANewFileAndTheRowIsFoundAgain)
{
    // The first call passes the folder with a trailing separator.
    data.SaveImageToArchiv(view, archive + QStringLiteral("/"), QStringLiteral("a"), QStringLiteral("a"));
    const ArchiveRow first = LastRow();
    data.SaveImageToArchiv(view, archive, QStringLiteral("b"), QStringLiteral("b"));
    const ArchiveRow second = LastRow();
    EXPECT_GT(second.ID, first.ID);
    EXPECT_NE(second.ImgName, first.ImgName);
    // A trailing separator in the folder setting still finds the file.
    data.ImgTable->CurrentID = first.ID;
    EXPECT_EQ(data.GetFileNameFromRecord(archive + QStringLiteral("/")), FileOf(first));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(DataArchiveTest, AMissingFileIsReportedAndGivesNoPath)
{
    data.SaveImageToArchiv(view, archive, QStringLiteral("a"), QStringLiteral("a"));
    const QString file = FileOf(LastRow());
    ASSERT_TRUE(QFile::remove(file));
    // A row whose file is gone gives an empty path and a single message that names the full path.
    EXPECT_TRUE(data.GetFileNameFromRecord(archive).isEmpty());
    EXPECT_EQ(dialogs.Messages,
              QStringList{QStringLiteral("Datei ") + file + QStringLiteral(" konnte nicht gefunden werden!")});
}

TEST_F(DataArchiveTest, ADamagedDatabaseStopsStartUpWithTheEngineText)
{
    const QString folder = home.Root() + QStringLiteral("/kaputt");
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/QJXImageBase.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' do not form a SQLite header, so opening this file fails.
    f.write(QByteArray(8192, 'x'));
    f.close();
    TData other;
    // ConnectDB followed by CreateDB must throw an Error whose text carries SQLite's own "not a
    // database" message. Reaching FAIL means no error was raised.
    try {
        other.ConnectDB(folder);
        other.CreateDB();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("not a database"))) << e.what();
    }
}

} // namespace
