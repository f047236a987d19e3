#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class SqliteDatabase;

// The find panel's search over the archive table: a row is found when every word typed
// (CardText::TypedWords) stands somewhere in the texts of its card (its keywords, file
// name, template name, or date and time as the card shows them), in any order, anywhere
// inside a word and without regard to letter case. The card index (CardIndex.h) finds
// the rows; no row's text is read.
class ArchiveFilter
{
public:
    explicit ArchiveFilter(const QString& typed);

    // No word typed: every row is shown.
    bool IsEmpty() const { return words.isEmpty(); }

    // The IDs of the rows found, ascending.
    std::vector<std::int64_t> MatchingIds(SqliteDatabase& db) const;

private:
    QStringList words;
};
