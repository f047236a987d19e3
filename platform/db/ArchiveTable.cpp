/*
 * Creates and reads the archive table ImgDB over a shared SqliteDatabase. CreateIfMissing sets up
 * the table, its properties, the keyword index with its triggers, and the card index; the other
 * methods read or update single rows by ID with prepared statements. Triggers in the database keep
 * both indexes in step with every insert and update made here. Times are stored and read back as
 * text in TimeFormat.
 */
#include "platform/db/ArchiveTable.h"

#include "platform/base/Error.h"
#include "platform/db/CardIndex.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/db/WordTokenizer.h"

namespace {

// Fixed width with the largest unit first, so text order is time order and ORDER BY ImgErstellt
// sorts by time.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The table with its columns in their fixed order, then the index that reads it newest first.
QString TableScript()
{
    // Every statement is guarded by IF NOT EXISTS or INSERT OR IGNORE, so running the script on an
    // existing archive keeps its rows and property values.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ImgDB ("
                          "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "ImgName VARCHAR(25), "
                          "ImgType VARCHAR(50), "
                          "ImgMD5 VARCHAR(40), "
                          "ImgErstellt TIMESTAMP, "
                          "ImgAblage VARCHAR(125), "
                          "ImgTags TEXT, "
                          "ImgThumb BLOB);"
                          "CREATE INDEX IF NOT EXISTS ImgErstellt_idx ON ImgDB (ImgErstellt DESC);"
                          "CREATE TABLE IF NOT EXISTS ImgDBProperties (Name TEXT PRIMARY KEY, Value TEXT);"
                          "INSERT OR IGNORE INTO ImgDBProperties VALUES ('Description', 'Passbilder');"
                          "INSERT OR IGNORE INTO ImgDBProperties VALUES ('LocaleCode', '0');"
                          "INSERT OR IGNORE INTO ImgDBProperties VALUES ('UserMajorVersion', '1');");
}

QString TagIndexScript()
{
    // CREATE VIRTUAL TABLE has no IF NOT EXISTS here, so this script may run only while the index
    // table is missing. The 'delete' entries pass the old tags, which an external-content index
    // needs in order to remove what it indexed.
    return QStringLiteral(
               "CREATE VIRTUAL TABLE %1 USING fts5(ImgTags, content='ImgDB', content_rowid='ID', tokenize='%2');"
               "CREATE TRIGGER IF NOT EXISTS ImgDB_ai AFTER INSERT ON ImgDB BEGIN "
               "INSERT INTO %1(rowid, ImgTags) VALUES (new.ID, new.ImgTags); END;"
               "CREATE TRIGGER IF NOT EXISTS ImgDB_ad AFTER DELETE ON ImgDB BEGIN "
               "INSERT INTO %1(%1, rowid, ImgTags) VALUES ('delete', old.ID, old.ImgTags); END;"
               "CREATE TRIGGER IF NOT EXISTS ImgDB_au AFTER UPDATE OF ImgTags ON ImgDB BEGIN "
               "INSERT INTO %1(%1, rowid, ImgTags) VALUES ('delete', old.ID, old.ImgTags); "
               "INSERT INTO %1(rowid, ImgTags) VALUES (new.ID, new.ImgTags); END;"
               // A table that came without the index gets its rows indexed once.
               "INSERT INTO %1(%1) VALUES ('rebuild');")
        .arg(ArchiveTable::TagIndexName, WordTokenizerName);
}

} // namespace

QString ArchiveTable::TimeText(const QDateTime& t) { return t.toString(TimeFormat); }

// Text not in TimeFormat gives an invalid QDateTime.
QDateTime ArchiveTable::ParseTime(const QString& text) { return QDateTime::fromString(text, TimeFormat); }

void ArchiveTable::CreateIfMissing()
{
    // One transaction: a database that fails half-way (a damaged file) stays as it was.
    SqliteDatabase::Transaction transaction(db);
    db.Exec(TableScript());
    // CardIndex::Build's script calls kadrello_card_text, so CardIndex::Register must have run on
    // this connection first.
    if (!db.TableExists(TagIndexName))
        db.Exec(TagIndexScript());
    // An archive from before the card index gets it here, built from its rows.
    if (!CardIndex::Exists(db))
        CardIndex::Build(db);
    // user_version is only raised, never lowered, so a database marked with a later version keeps
    // its mark.
    if (db.Scalar(QStringLiteral("PRAGMA user_version")).toInt() < SchemaVersion)
        db.Exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
    transaction.Commit();
}

bool ArchiveTable::Exists() const { return db.TableExists(TableName); }

void ArchiveTable::Open()
{
    // Open only checks and marks the table; a second call does nothing.
    if (active)
        return;
    if (!Exists())
        throw Error(QStringLiteral("Die Tabelle \"%1\" ist in der Datenbank nicht vorhanden.").arg(TableName));
    active = true;
}

std::optional<ArchiveRow> ArchiveTable::Read(std::int64_t id) const
{
    SqlStatement s = db.Prepare(QStringLiteral("SELECT ID, ImgName, ImgType, ImgMD5, ImgErstellt, ImgAblage, "
                                               "ImgTags, ImgThumb FROM ImgDB WHERE ID = ?"));
    s.Bind(1, id);
    // An ID with no row gives no value rather than an empty row.
    if (!s.Step())
        return std::nullopt;
    ArchiveRow row;
    row.ID = s.Int(0);
    row.ImgName = s.Text(1);
    row.ImgType = s.Text(2);
    row.ImgMD5 = s.Text(3);
    row.ImgErstellt = ParseTime(s.Text(4));
    row.ImgAblage = s.Text(5);
    row.ImgTags = s.Text(6);
    row.ImgThumb = s.Blob(7);
    return row;
}

std::int64_t ArchiveTable::RecordCount() const
{
    SqlStatement s = db.Prepare(QStringLiteral("SELECT COUNT(*) FROM ImgDB"));
    // COUNT(*) yields exactly one row, so the single Step needs no check.
    s.Step();
    return s.Int(0);
}

std::int64_t ArchiveTable::Insert()
{
    // Every column but ID starts out NULL; Post fills them in afterwards.
    db.Prepare(QStringLiteral("INSERT INTO ImgDB DEFAULT VALUES")).Run();
    CurrentID = db.LastInsertRowId();
    return CurrentID;
}

void ArchiveTable::Post(const ArchiveRow& row)
{
    SqlStatement s = db.Prepare(QStringLiteral("UPDATE ImgDB SET ImgErstellt = ?, ImgName = ?, ImgType = ?, "
                                               "ImgAblage = ?, ImgTags = ?, ImgThumb = ? WHERE ID = ?"));
    // ImgMD5 is left as it is. Writing tags, name, type and time fires the triggers that renew
    // this row's entries in both indexes. An ID with no row changes nothing.
    s.Bind(1, TimeText(row.ImgErstellt))
        .Bind(2, row.ImgName)
        .Bind(3, row.ImgType)
        .Bind(4, row.ImgAblage)
        .Bind(5, row.ImgTags)
        .Bind(6, row.ImgThumb)
        .Bind(7, row.ID);
    s.Run();
}

void ArchiveTable::SetTags(std::int64_t id, const QString& tags)
{
    // Changing ImgTags fires the triggers of both the keyword index and the card index for this
    // row.
    SqlStatement s = db.Prepare(QStringLiteral("UPDATE ImgDB SET ImgTags = ? WHERE ID = ?"));
    s.Bind(1, tags).Bind(2, id);
    s.Run();
}
