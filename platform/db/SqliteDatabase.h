#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct Fts5Tokenizer;

class SqlStatement;

// One connection to an SQLite file. Every failure throws `Error` with SQLite's own
// message text. The connection runs with a write-ahead journal and waits for a busy
// lock, so the 64-bit and the 32-bit program can share one database folder.
class SqliteDatabase
{
public:
    // How long a writer waits for another program's lock before giving up.
    static constexpr int BusyTimeoutMs = 10000;

    // Opens (creating when missing) the database file `fileName`.
    explicit SqliteDatabase(const QString& fileName);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const QString& FileName() const { return fileName; }
    sqlite3* Handle() const { return db; }

    // Runs one or more statements without results.
    void Exec(const QString& sql);
    SqlStatement Prepare(const QString& sql);
    // The first column of the first row of `sql`; a null QVariant when there is no row.
    QVariant Scalar(const QString& sql);
    std::int64_t LastInsertRowId() const;
    bool TableExists(const QString& name);
    // Which state of the database a reader saw: it differs after any change committed
    // through this connection or another one (another program sharing the file).
    struct ChangeStamp
    {
        std::int64_t Own = -1;
        std::int64_t Others = -1;
        bool operator==(const ChangeStamp&) const = default;
    };
    ChangeStamp Changes();
    // Cuts `text` into tokens for the full-text engine, reporting each through `token`.
    using TokenizeFunction = int (*)(Fts5Tokenizer*, void* ctx, int flags, const char* text, int size,
                                     int (*token)(void*, int, const char*, int, int, int));
    // Makes a tokenizer that keeps no state known to the full-text engine under `name`;
    // raises without FTS5.
    void AddTokenizer(const char* name, TokenizeFunction tokenize);

    // A write transaction that takes the write lock at once. Rolled back when it ends
    // without Commit, also when an exception unwinds it.
    class Transaction
    {
    public:
        explicit Transaction(SqliteDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        SqliteDatabase& db;
        bool open = true;
    };

    // Throws Error with the connection's message when `rc` is not a success code.
    void Check(int rc) const;

private:
    QString fileName;
    sqlite3* db = nullptr;
};

// A prepared statement. Parameters are bound by position, starting at 1.
class SqlStatement
{
public:
    SqlStatement(SqliteDatabase& db, sqlite3_stmt* stmt);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&&) = delete;
    SqlStatement(const SqlStatement&) = delete;

    SqlStatement& Bind(int index, const QString& text);
    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& Bind(int index, const QByteArray& blob);
    SqlStatement& BindNull(int index);

    // Steps once: true while a row is there to read.
    bool Step();
    // Runs the statement to its end.
    void Run();
    // Ready to run again with new parameters.
    void Reset();

    std::int64_t Int(int column) const;
    QString Text(int column) const;
    QByteArray Blob(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase* db;
    sqlite3_stmt* stmt;
};
