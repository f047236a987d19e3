#include "platform/db/ArchiveFilter.h"

#include "platform/db/CardIndex.h"
#include "platform/db/CardText.h"
#include "platform/db/SqliteDatabase.h"

#include <algorithm>
#include <iterator>

namespace {

// The fewest characters the trigram index can look for.
constexpr int TrigramLength = 3;
// Up to this many rows found by the long words, the short words are looked for in the
// rows' texts rather than through their index.
constexpr size_t FewRows = 4096;

// Each word as one quoted string of the index's query syntax, all of them required:
// what the user typed is never read as that syntax.
QString IndexQuery(const QStringList& words)
{
    QStringList phrases;
    for (QString word : words)
        phrases << QLatin1Char('"') + word.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return phrases.join(QStringLiteral(" AND "));
}

std::vector<std::int64_t> Rows(SqliteDatabase& db, const QString& index, const QStringList& words)
{
    SqlStatement s = db.Prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(index));
    s.Bind(1, IndexQuery(words));
    std::vector<std::int64_t> ids;
    while (s.Step())
        ids.push_back(s.Int(0));
    if (!std::is_sorted(ids.begin(), ids.end()))
        std::sort(ids.begin(), ids.end());
    return ids;
}

// The rows of `ids` whose card text holds every one of `words`, read row by row.
std::vector<std::int64_t> RowsHolding(SqliteDatabase& db, const std::vector<std::int64_t>& ids,
                                      const QStringList& words)
{
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(CardIndex::TableName);
    for (int i = 0; i < words.size(); ++i)
        sql += QStringLiteral(" AND instr(Card, ?) > 0");
    SqlStatement s = db.Prepare(sql);
    std::vector<std::int64_t> found;
    for (const std::int64_t id : ids) {
        s.Bind(1, id);
        for (int i = 0; i < words.size(); ++i)
            s.Bind(i + 2, words[i]);
        if (s.Step())
            found.push_back(id);
        s.Reset();
    }
    return found;
}

} // namespace

ArchiveFilter::ArchiveFilter(const QString& typed) : words(CardText::TypedWords(typed)) { }

std::vector<std::int64_t> ArchiveFilter::MatchingIds(SqliteDatabase& db) const
{
    QStringList longWords, shortWords;
    for (const QString& word : words)
        (CardText::Length(word.toStdString()) >= TrigramLength ? longWords : shortWords) << word;
    if (words.isEmpty())
        return {};
    if (longWords.isEmpty())
        return Rows(db, CardIndex::ShortIndexName, shortWords);
    std::vector<std::int64_t> found = Rows(db, CardIndex::TrigramIndexName, longWords);
    if (shortWords.isEmpty() || found.empty())
        return found;
    // Short words beside long ones: a few rows are read and looked through; for many
    // rows the short words' own index is quicker.
    if (found.size() <= FewRows)
        return RowsHolding(db, found, shortWords);
    const std::vector<std::int64_t> rows = Rows(db, CardIndex::ShortIndexName, shortWords);
    std::vector<std::int64_t> both;
    std::set_intersection(found.begin(), found.end(), rows.begin(), rows.end(), std::back_inserter(both));
    return both;
}
