#include "platform/db/ArchiveFilter.h"

#include "platform/db/ArchiveTable.h"
#include "platform/db/WordRules.h"

ArchiveFilter BuildArchiveFilter(const QString& typed)
{
    ArchiveFilter filter;
    QStringList terms;
    // Each word goes in as a bound parameter: in the index query quoted as one phrase
    // (it holds word characters only) and matched as a word beginning.
    for (const QString& word : WordRules::SplitWords(typed)) {
        terms << QStringLiteral("(ID IN (SELECT rowid FROM %1 WHERE %1 MATCH ?) "
                                "OR kadrello_card_contains(ImgName, ImgType, ImgErstellt, ?))")
                     .arg(ArchiveTable::TagIndexName);
        filter.Params << QStringLiteral("\"%1\"*").arg(word) << word;
    }
    filter.Where = terms.join(QStringLiteral(" AND "));
    return filter;
}
