/*
 * Splits the editor's keyword text: the title ends at the first CR or LF, and for IPTC each CR LF
 * becomes a comma, so "a\r\nb" gives "a,b".
 */
#include "engine/KeywordText.h"

#include <QRegularExpression>

QString FirstKeywordLine(const QString& keyWords)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const qsizetype end = keyWords.indexOf(lineBreak);
    return end < 0 ? keyWords : keyWords.left(end);
}

QString KeywordsForIptc(const QString& keyWords)
{
    QString text = keyWords;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(","));
}
