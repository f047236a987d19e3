#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

class SqliteDatabase;

// One row of the archive table "ImgDB".
struct ArchiveRow
{
    std::int64_t ID = 0;
    QString ImgName;
    QString ImgType;
    QString ImgMD5;
    QDateTime ImgErstellt;
    QString ImgAblage;
    QString ImgTags;
    QByteArray ImgThumb;
};

// The archive table "ImgDB" of the archive database, with the row the windows and the
// engine work on (`CurrentID`). Texts are stored as UTF-8, so no character is lost.
class ArchiveTable
{
public:
    static inline const QString TableName = QStringLiteral("ImgDB");
    // The full-text index over ImgTags, kept in step with the table by triggers.
    static inline const QString TagIndexName = QStringLiteral("ImgDB_ImgTags_fts");
    // 1: table and keyword index; 2: the find panel's card index (CardIndex.h) as well.
    static constexpr int SchemaVersion = 2;

    explicit ArchiveTable(SqliteDatabase& db) : db(db) { }

    // Creates what is missing of the table, its indexes and properties; an existing
    // table keeps its rows and gets what is missing of the indexes, built from them.
    void CreateIfMissing();
    bool Exists() const;
    // Opened on first use; raises when the table does not exist.
    void Open();
    bool Active() const { return active; }

    // The row the commands work on; 0 when there is none.
    std::int64_t CurrentID = 0;
    std::optional<ArchiveRow> Read(std::int64_t id) const;
    std::optional<ArchiveRow> Current() const { return Read(CurrentID); }
    std::int64_t RecordCount() const;

    // The first post: a new row with its ID alone, which becomes the current row.
    std::int64_t Insert();
    // The second post: every column of row.ID but ImgMD5.
    void Post(const ArchiveRow& row);
    void SetTags(std::int64_t id, const QString& tags);

    SqliteDatabase& Database() const { return db; }

    // How stored times are written: local time, sortable as text.
    static QString TimeText(const QDateTime& t);
    static QDateTime ParseTime(const QString& text);

private:
    SqliteDatabase& db;
    bool active = false;
};
