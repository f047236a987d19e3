/*
 * Checks the archive table on an SQLite database. It covers the schema CreateIfMissing builds,
 * that a second call keeps rows and properties, that IDs keep rising after deletes while texts
 * round-trip, and that the card model lists many rows newest first. The migration tests copy a
 * fixture database at user_version 1 into a temporary folder and let CreateIfMissing build the
 * card index and raise the version to 2. They then check that every row is unchanged and that
 * filters find the rows; a damaged copy must raise an Error naming the file and keep its bytes.
 * The ArchiveTableTest cases share the db, table and Add of ArchiveDbFixture.
 */
#include "platform/base/Error.h"
#include "platform/db/CardIndex.h"
#include "tests/db/ArchiveDbFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ArchiveTableTest = ArchiveDbFixture;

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
    // desc is quoted because DESC is an SQL keyword. cid counts table columns from ID at 0, so cid
    // 4 is ImgErstellt, and 1 means the index sorts that column descending.
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT \"desc\" FROM pragma_index_xinfo('ImgErstellt_idx') WHERE cid = 4")).toInt(),
        1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Value FROM ImgDBProperties WHERE Name = 'Description'")).toString(),
              QStringLiteral("Passbilder"));
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

// The test fails if the second CreateIfMissing recreates the table or writes the Description
// property again: the added row and the changed value must both survive.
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

// After the first row is deleted, the next Add must get a larger ID, so a freed ID is not handed
// out again. The keyword text with CR LF and non-ASCII letters must read back unchanged, the
// timestamp must equal the same ISO date-time, and an MD5 never set reads as empty.
TEST_F(ArchiveTableTest, IdsAreNeverGivenTwiceAndTextsKeepEveryCharacter)
{
    table.CreateIfMissing();
    const auto first =
        Add(QStringLiteral("a.jpg"), QStringLiteral("Łódź\r\nMüller"), QStringLiteral("2026-03-07T10:00:00"));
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

// Open on a database without the table must throw Error; once CreateIfMissing has run, the same
// call must succeed.
TEST_F(ArchiveTableTest, OpeningAMissingTableRaises)
{
    EXPECT_THROW(table.Open(), Error);
    table.CreateIfMissing();
    EXPECT_NO_THROW(table.Open());
}

// 130 rows one second apart must all show, newest first. Row 0 is the last added (129.jpg), row
// 129 the first (0.jpg), and row 60 is 129 − 60 = 69.jpg, which checks both ends and the middle.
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

// Every column of every row, thumbnails as hex.
QStringList AllRows(SqliteDatabase& db)
{
    // Ordering by ID lets two snapshots be compared row by row, and hex() turns the thumbnail blob
    // into text so a changed byte shows up in the comparison.
    SqlStatement s = db.Prepare(QStringLiteral("SELECT ID, ImgName, ImgType, ImgMD5, ImgErstellt, ImgAblage, ImgTags, "
                                               "hex(ImgThumb) FROM ImgDB ORDER BY ID"));
    QStringList rows;
    while (s.Step()) {
        QStringList columns;
        for (int i = 0; i < 8; ++i)
            columns << s.Text(i);
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

// QFile::copy keeps the source file's permissions, so owner read and write are set explicitly to
// let the migration write to the copy; the fixture itself is never touched.
QString CopyOfArchiveBeforeTheCardIndex(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("QJXImageBase.sqlite"));
    QFile::copy(QStringLiteral(KADRELLO_FIXTURES "/archive_before_card_index.sqlite"), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

// The fixture was written by the archive as it was before the find panel had an index of
// its own: three archived rows (keywords with umlauts and "Łódź") and one left with its
// ID alone by a failed archiving.
TEST(ArchiveMigrationTest, AnOlderArchiveKeepsEveryRowAndGetsTheFindIndexBuilt)
{
    QTemporaryDir dir;
    const QString file = CopyOfArchiveBeforeTheCardIndex(dir);
    SqliteDatabase db(file);
    ArchiveTable table(db);
    const QStringList before = AllRows(db);
    // Four rows, user_version 1 and no card index mark the older layout, so the migration below
    // really has work to do.
    ASSERT_EQ(before.size(), 4);
    ASSERT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    ASSERT_FALSE(CardIndex::Exists(db));

    // The migration must leave every column of every row as it was, thumbnails compared through
    // their hex form, and raise user_version to 2.
    table.CreateIfMissing();
    EXPECT_EQ(AllRows(db), before);
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    ASSERT_TRUE(CardIndex::Exists(db));
    ExpectIndexesSound(db);

    ArchiveCardModel model(table);
    // Each typed filter must find exactly the one listed file: word pieces, two pieces at once,
    // and a date and time in day.month.year form.
    const FindCase cases[] = {
        {QStringLiteral("platz"), {"2026_12_00001.jpg"}},
        {QStringLiteral("pfel ódź"), {"2026_12_00002.jpg"}},
        {QStringLiteral("17.12.2026 21:01:17"), {"2026_12_00002.jpg"}},
        {QStringLiteral("na le"), {"2026_12_00003.jpg"}},
    };
    for (const auto& c : cases) {
        model.SetFilter(c.typed);
        EXPECT_EQ(ArchiveDbFixture::Names(model), c.found) << c.typed.toStdString();
    }
    // The keyword index of the table stays as it was and follows new rows.
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT rowid FROM ImgDB_ImgTags_fts WHERE ImgDB_ImgTags_fts MATCH 'müller'")).toInt(),
        1);
    // Insert must give ID 5, one past the four migrated rows. The later CreateIfMissing must not
    // rebuild, and the card table then holds one row for each of the five rows.
    EXPECT_EQ(table.Insert(), 5);
    table.CreateIfMissing(); // the next start builds nothing again
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM ImgDBCard")).toInt(), 5);
    ExpectIndexesSound(db);
}

// A file of 4096 'x' bytes must make the constructor raise an Error whose message names the file
// and carries both the German damage notice and SQLite's own error text.
TEST(SqliteDatabaseTest, AFileThatIsNoDatabaseIsNamedInTheMessage)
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
        EXPECT_TRUE(e.Message().contains(file)) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("beschädigt"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("not a database"))) << e.what();
    }
}

// A damaged older archive: building the index stops with a message that names the file,
// and the file is left exactly as it was.
TEST(ArchiveMigrationTest, ADamagedArchiveRaisesAndStaysAsItWas)
{
    QTemporaryDir dir;
    const QString file = CopyOfArchiveBeforeTheCardIndex(dir);
    // The root page is read through a first connection that is closed at the end of this block,
    // before the file is overwritten.
    qint64 rootPage = 0;
    {
        SqliteDatabase db(file);
        rootPage = db.Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ImgDB'")).toLongLong();
    }
    // Page 1 holds the schema, so a root page above 1 means the overwrite hits the table's data
    // and not the schema page.
    ASSERT_GT(rootPage, 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Pages are numbered from 1, so root page N starts at byte (N − 1) × 4096; root page 2 would
    // be overwritten from byte 4096. The offset is right only for 4096-byte pages.
    f.seek((rootPage - 1) * 4096);
    f.write(QByteArray(4096, 'x'));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The damaged bytes are kept so the end of the test can prove that the failed migration wrote
    // nothing to the file.
    const QByteArray damaged = f.readAll();
    f.close();

    try {
        SqliteDatabase db(file);
        ArchiveTable(db).CreateIfMissing();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("beschädigt"))) << e.what();
    }
    // Opening and migrating both run inside the try, so either may raise. After the database is
    // closed, the file must still equal the damaged bytes exactly.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == damaged);
}

} // namespace
