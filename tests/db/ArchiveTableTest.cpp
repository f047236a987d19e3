#include "platform/db/ArchiveTable.h"
#include "platform/base/Error.h"
#include "platform/db/ArchiveCardModel.h"
#include "platform/db/SqliteDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ArchiveTableTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("QJXImageBase.sqlite"));
    SqliteDatabase db{file};
    ArchiveTable table{db};

    std::int64_t Add(const QString& name, const QString& tags, const QString& time,
                     const QString& type = QStringLiteral("Reisepass.qjx"))
    {
        ArchiveRow row;
        row.ID = table.Insert();
        row.ImgName = name;
        row.ImgType = type;
        row.ImgTags = tags;
        row.ImgAblage = QStringLiteral("2026/03");
        row.ImgErstellt = QDateTime::fromString(time, Qt::ISODate);
        table.Post(row);
        return row.ID;
    }

    QStringList Names(ArchiveCardModel& model)
    {
        QStringList names;
        for (int i = 0; i < model.rowCount(); ++i)
            names << model.data(model.index(i), ArchiveCardModel::NameRole).toString();
        return names;
    }
};

TEST_F(ArchiveTableTest, CreatesTheColumnsInOrderWithIndexAndProperties)
{
    EXPECT_FALSE(table.Exists());
    table.CreateIfMissing();
    ASSERT_TRUE(table.Exists());
    SqlStatement s = db.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info('ImgDB') ORDER BY cid"));
    QStringList columns;
    while (s.Step())
        columns << s.Text(0) + QLatin1Char(' ') + s.Text(1);
    EXPECT_EQ(columns,
              (QStringList{"ID INTEGER", "ImgName VARCHAR(25)", "ImgType VARCHAR(50)", "ImgMD5 VARCHAR(40)",
                           "ImgErstellt TIMESTAMP", "ImgAblage VARCHAR(125)", "ImgTags TEXT", "ImgThumb BLOB"}));
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT \"desc\" FROM pragma_index_xinfo('ImgErstellt_idx') WHERE cid = 4")).toInt(),
        1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Value FROM ImgDBProperties WHERE Name = 'Description'")).toString(),
              QStringLiteral("Passbilder"));
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST_F(ArchiveTableTest, AnExistingTableIsLeftUnchanged)
{
    table.CreateIfMissing();
    Add(QStringLiteral("2026_03_00001.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-03-07T10:00:00"));
    db.Exec(QStringLiteral("UPDATE ImgDBProperties SET Value = 'eigene' WHERE Name = 'Description'"));
    table.CreateIfMissing();
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Value FROM ImgDBProperties WHERE Name = 'Description'")).toString(),
              QStringLiteral("eigene"));
}

TEST_F(ArchiveTableTest, IdsAreNeverGivenTwiceAndTextsKeepEveryCharacter)
{
    table.CreateIfMissing();
    const auto first =
        Add(QStringLiteral("a.jpg"), QStringLiteral("Łódź\r\nMüller"), QStringLiteral("2026-03-07T10:00:00"));
    // The program never removes a row; one removed by hand must not give its ID again.
    db.Exec(QStringLiteral("DELETE FROM ImgDB WHERE ID = %1").arg(first));
    const auto second = Add(QStringLiteral("b.jpg"), QString(), QStringLiteral("2026-03-07T10:00:01"));
    EXPECT_GT(second, first);
    const auto third =
        Add(QStringLiteral("c.jpg"), QStringLiteral("Łódź\r\nMüller"), QStringLiteral("2026-03-07T10:00:02"));
    const auto row = table.Read(third);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ImgTags, QStringLiteral("Łódź\r\nMüller"));
    EXPECT_EQ(row->ImgErstellt, QDateTime::fromString(QStringLiteral("2026-03-07T10:00:02"), Qt::ISODate));
    EXPECT_TRUE(row->ImgMD5.isEmpty());
}

TEST_F(ArchiveTableTest, OpeningAMissingTableRaises)
{
    EXPECT_THROW(table.Open(), Error);
    table.CreateIfMissing();
    EXPECT_NO_THROW(table.Open());
}

TEST_F(ArchiveTableTest, CardsComeNewestFirstAndTheFindPanelFilters)
{
    table.CreateIfMissing();
    Add(QStringLiteral("2026_03_00001.jpg"), QStringLiteral("Müller\r\nMax"), QStringLiteral("2026-03-07T10:00:00"));
    Add(QStringLiteral("2026_03_00002.jpg"), QStringLiteral("Schmidt\r\nAnna"), QStringLiteral("2026-03-08T10:00:00"),
        QStringLiteral("Visum.qjx"));
    Add(QStringLiteral("2026_03_00003.jpg"), QStringLiteral("Müllerová, Jana"), QStringLiteral("2026-03-06T09:00:00"),
        QStringLiteral("ÖSTERREICH.qjx"));
    ArchiveCardModel model(table);
    EXPECT_EQ(Names(model), (QStringList{"2026_03_00002.jpg", "2026_03_00001.jpg", "2026_03_00003.jpg"}));

    const struct
    {
        QString typed;
        QStringList shown;
    } cases[] = {
        {QStringLiteral("müller"), {"2026_03_00001.jpg", "2026_03_00003.jpg"}},
        {QStringLiteral("MAX müller"), {"2026_03_00001.jpg"}},
        {QStringLiteral("Max Schmidt"), {}},
        {QStringLiteral("visum"), {"2026_03_00002.jpg"}},
        {QStringLiteral("00003"), {"2026_03_00003.jpg"}},
        {QStringLiteral("08.03.2026"), {"2026_03_00002.jpg"}},
        {QStringLiteral("Jan"), {"2026_03_00003.jpg"}},
        {QStringLiteral("österr"), {"2026_03_00003.jpg"}},
        {QStringLiteral("QJX 2026"), {"2026_03_00002.jpg", "2026_03_00001.jpg", "2026_03_00003.jpg"}},
        // Index syntax typed by the user is taken as plain words.
        {QStringLiteral("\"Max\" OR NEAR(a"), {}},
        {QStringLiteral(""), {"2026_03_00002.jpg", "2026_03_00001.jpg", "2026_03_00003.jpg"}},
    };
    for (const auto& c : cases) {
        model.SetFilter(c.typed);
        EXPECT_EQ(Names(model), c.shown) << c.typed.toStdString();
    }
}

TEST_F(ArchiveTableTest, TheKeywordIndexFollowsEditsAndDeletions)
{
    table.CreateIfMissing();
    const auto id = Add(QStringLiteral("a.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-03-07T10:00:00"));
    ArchiveCardModel model(table);
    table.SetTags(id, QStringLiteral("Schulze"));
    model.SetFilter(QStringLiteral("Müller"));
    EXPECT_EQ(model.rowCount(), 0);
    model.SetFilter(QStringLiteral("schulze"));
    EXPECT_EQ(model.rowCount(), 1);
    // A row removed by hand leaves no word behind in the index.
    db.Exec(QStringLiteral("DELETE FROM ImgDB WHERE ID = %1").arg(id));
    model.Reload();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    db.Exec(QStringLiteral("INSERT INTO ImgDB_ImgTags_fts(ImgDB_ImgTags_fts) VALUES('integrity-check')"));
}

TEST_F(ArchiveTableTest, ManyCardsAreReadPageByPage)
{
    table.CreateIfMissing();
    for (int i = 0; i < 130; ++i)
        Add(QStringLiteral("%1.jpg").arg(i), QString(),
            QDateTime(QDate(2026, 3, 7), QTime(0, 0)).addSecs(i).toString(Qt::ISODate));
    ArchiveCardModel model(table);
    ASSERT_EQ(model.rowCount(), 130);
    EXPECT_EQ(model.data(model.index(0), ArchiveCardModel::NameRole).toString(), QStringLiteral("129.jpg"));
    EXPECT_EQ(model.data(model.index(129), ArchiveCardModel::NameRole).toString(), QStringLiteral("0.jpg"));
    EXPECT_EQ(model.data(model.index(60), ArchiveCardModel::NameRole).toString(), QStringLiteral("69.jpg"));
}

TEST(SqliteDatabaseTest, AFileThatIsNoDatabaseRaisesWithTheEngineText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.sqlite"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        SqliteDatabase db(file);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("not a database"))) << e.what();
    }
}

} // namespace
