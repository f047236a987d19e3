#include "platform/db/SqliteDatabase.h"

#include "platform/base/Error.h"
#include "platform/db/CardIndex.h"
#include "platform/db/WordTokenizer.h"

#include <sqlite3.h>

#include <QDir>

namespace {

// A tokenizer keeps no state: one static object serves every instance.
struct StatelessTokenizer
{ };
// Its address is handed out as every Fts5Tokenizer handle, and DeleteTokenizer frees nothing
// because the object is static.
StatelessTokenizer theTokenizer;

int CreateTokenizer(void*, const char**, int, Fts5Tokenizer** out)
{
    *out = reinterpret_cast<Fts5Tokenizer*>(&theTokenizer);
    return SQLITE_OK;
}

void DeleteTokenizer(Fts5Tokenizer*) { }

// A damaged file or one that is no database is named with SQLite's own words after it,
// so the user learns which file it is; other errors keep SQLite's text alone.
QString ErrorText(const QString& fileName, int rc, const QString& engineText)
{
    // The mask strips the extended part of the code, which the constructor switches on, so
    // SQLITE_CORRUPT_VTAB still compares as SQLITE_CORRUPT.
    if ((rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB)
        return QStringLiteral("Die Datenbankdatei \"%1\" ist beschädigt oder keine Datenbank (%2).")
            .arg(QDir::toNativeSeparators(fileName), engineText);
    return engineText;
}

} // namespace

SqliteDatabase::SqliteDatabase(const QString& fileName) : fileName(fileName)
{
    // FULLMUTEX serializes calls on this one handle across threads.
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still returns a handle, and its message is more precise than the
        // generic text for rc; the handle must be closed either way.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        db = nullptr;
        throw Error(ErrorText(fileName, rc, message));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    try {
        // WAL lets readers go on while a writer commits; foreign_keys is a per-connection setting,
        // so each connection must switch it on.
        Exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"));
        // The keyword index and the find panel's index need our word rules and card texts
        // on every connection.
        RegisterWordTokenizer(*this);
        CardIndex::Register(*this);
    } catch (...) {
        // A constructor that throws never runs the destructor, so the handle is closed here.
        sqlite3_close(db);
        throw;
    }
}

// close_v2 defers the close while statements are still unfinalized instead of failing.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db); }

void SqliteDatabase::Check(int rc) const
{
    // ROW and DONE come from stepping and count as success, so Step can pass its result straight
    // through.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    throw Error(ErrorText(fileName, rc, QString::fromUtf8(sqlite3_errmsg(db))));
}

void SqliteDatabase::Exec(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite allocates this message, which must go back through sqlite3_free; when there is
        // none, the generic text for rc is used.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw Error(ErrorText(fileName, rc, text));
    }
}

SqlStatement SqliteDatabase::Prepare(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement of `sql` is compiled; the rest is ignored.
    Check(sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr));
    return SqlStatement(*this, stmt);
}

QVariant SqliteDatabase::Scalar(const QString& sql)
{
    SqlStatement s = Prepare(sql);
    if (!s.Step())
        return {};
    if (s.IsNull(0))
        return {};
    return s.Text(0);
}

std::int64_t SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db); }

SqliteDatabase::ChangeStamp SqliteDatabase::Changes()
{
    // Own counts changes made through this handle; data_version moves only when another connection
    // commits to the file, so the two together catch writes from both sides.
    return {sqlite3_total_changes64(db), Scalar(QStringLiteral("PRAGMA data_version")).toLongLong()};
}

void SqliteDatabase::AddTokenizer(const char* name, TokenizeFunction tokenize)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // FTS5 hands out its API only through this query: it writes the fts5_api pointer into the
    // address bound under the type name fts5_api_ptr. The step's result is not checked; a null api
    // afterwards reports the failure.
    Check(sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr));
    sqlite3_bind_pointer(stmt, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (!api)
        throw Error(QStringLiteral("SQLite ohne Volltextindex (FTS5)"));
    // Every tokenizer shares CreateTokenizer and DeleteTokenizer; only the tokenize function
    // differs from name to name.
    fts5_tokenizer tokenizer{CreateTokenizer, DeleteTokenizer, tokenize};
    Check(api->xCreateTokenizer(api, name, nullptr, &tokenizer, nullptr));
}

bool SqliteDatabase::TableExists(const QString& name)
{
    // Only tables count, so the name of a view or an index gives false.
    SqlStatement s = Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    s.Bind(1, name);
    return s.Step();
}

// IMMEDIATE takes the write lock now, so a clash with another writer shows here, after the busy
// wait, rather than halfway through the work.
SqliteDatabase::Transaction::Transaction(SqliteDatabase& db) : db(db) { db.Exec(QStringLiteral("BEGIN IMMEDIATE")); }

SqliteDatabase::Transaction::~Transaction()
{
    // The result is ignored because a destructor must not throw, and this one may run while an
    // exception unwinds.
    if (open)
        sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDatabase::Transaction::Commit()
{
    db.Exec(QStringLiteral("COMMIT"));
    // This is cleared only after COMMIT succeeds, so a failed commit is still rolled back by the
    // destructor.
    open = false;
}

SqlStatement::SqlStatement(SqliteDatabase& db, sqlite3_stmt* stmt) : db(&db), stmt(stmt) { }

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt); }

// The moved-from statement drops its handle so that only one destructor finalizes it; finalizing a
// null handle does nothing.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept : db(other.db), stmt(other.stmt) { other.stmt = nullptr; }

SqlStatement& SqlStatement::Bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when Bind returns.
    db->Check(sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value)
{
    db->Check(sqlite3_bind_int64(stmt, index, value));
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, const QByteArray& blob)
{
    db->Check(sqlite3_bind_blob(stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::BindNull(int index)
{
    db->Check(sqlite3_bind_null(stmt, index));
    return *this;
}

bool SqlStatement::Step()
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Any code other than ROW ends up here: DONE returns false, an error throws.
    db->Check(rc);
    return false;
}

void SqlStatement::Run()
{
    while (Step()) { }
}

void SqlStatement::Reset()
{
    sqlite3_reset(stmt);
    // Reset alone keeps the bound values; clearing them sets every parameter back to NULL, so no
    // value from the last run leaks into the next one.
    sqlite3_clear_bindings(stmt);
}

std::int64_t SqlStatement::Int(int column) const { return sqlite3_column_int64(stmt, column); }

QString SqlStatement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count is read after column_text, which fixes the text form it measures; a NULL
    // column gives an empty string.
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

QByteArray SqlStatement::Blob(int column) const
{
    const void* data = sqlite3_column_blob(stmt, column);
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt, column));
}

bool SqlStatement::IsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }
