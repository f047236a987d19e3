#include "platform/db/ArchiveFilter.h"

#include "platform/db/CardIndex.h"
#include "platform/db/CardText.h"
#include "platform/db/SqliteDatabase.h"

#include <algorithm>
#include <optional>

namespace {

// The fewest characters the trigram index can look for.
constexpr int TrigramLength = 3;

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
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

ArchiveFilter::ArchiveFilter(const QString& typed) : words(CardText::TypedWords(typed)) { }

std::vector<std::int64_t> ArchiveFilter::MatchingIds(SqliteDatabase& db) const
{
    QStringList longWords, shortWords;
    for (const QString& word : words)
        (CardText::Length(word.toStdString()) >= TrigramLength ? longWords : shortWords) << word;
    std::optional<std::vector<std::int64_t>> found;
    if (!longWords.isEmpty())
        found = Rows(db, CardIndex::TrigramIndexName, longWords);
    if (!shortWords.isEmpty() && (!found || !found->empty())) {
        const std::vector<std::int64_t> rows = Rows(db, CardIndex::ShortIndexName, shortWords);
        if (!found) {
            found = rows;
        } else {
            std::vector<std::int64_t> both;
            std::set_intersection(found->begin(), found->end(), rows.begin(), rows.end(), std::back_inserter(both));
            found = std::move(both);
        }
    }
    return found.value_or(std::vector<std::int64_t>());
}
