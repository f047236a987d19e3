#pragma once

#include <QString>

class SqliteDatabase;

// The index the find panel searches: every card's text (CardText.h) in a table of its
// own, kept in step with the archive table by triggers, under two full-text indexes.
// Words of three characters and more are found through SQLite's trigram tokenizer,
// which finds any part of a text; shorter words have too few characters for a trigram
// and are found through a second index of every one and two characters of the text.
namespace CardIndex {

inline const QString TableName = QStringLiteral("ImgDBCard");
inline const QString TrigramIndexName = QStringLiteral("ImgDBCard_trigram");
inline const QString ShortIndexName = QStringLiteral("ImgDBCard_short");

// Makes the SQL function kadrello_card_text(tags, name, template, created) and the
// tokenizer of the short index known to the connection; the triggers and the index
// need them on every connection that writes the archive table.
void Register(SqliteDatabase& db);

// Whether the table and both indexes are there.
bool Exists(SqliteDatabase& db);

// Creates the table, its indexes and triggers and fills them from every row of the
// archive table; what was there of them before is dropped first. Runs inside the
// caller's transaction.
void Build(SqliteDatabase& db);

} // namespace CardIndex
