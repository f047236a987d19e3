#include "fuzz/FuzzSupport.h"
#include "platform/db/CardText.h"
#include "platform/db/WordRules.h"

#include <QList>
#include <QStringList>

#include <string>
#include <string_view>

// Any bytes as keyword text, as a database written by another program may hold them. The
// card shows them as Qt reads them; the keyword index, the find panel's card text and the
// words typed from what the card shows must all read them that way.
KADRELLO_FUZZ_TARGET
{
    const char* text = reinterpret_cast<const char*>(data);
    const int n = int(size);
    const std::string_view bytes(text, size);
    const QString shown = QString::fromUtf8(text, qsizetype(size));

    // Code point for code point as Qt decodes, which drops a byte order mark at the start.
    const QList<uint> qt = shown.toUcs4();
    qsizetype i = 0;
    for (int pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0; pos < n; ++i)
        if (i >= qt.size() || WordRules::DecodeUtf8(text, n, pos) != qt[i])
            __builtin_trap();
    if (i != qt.size())
        __builtin_trap();

    // The keyword index cuts the stored bytes into the words of the shown text.
    QStringList indexed;
    WordRules::ForEachWord(text, n, [&](const std::string& word, int start, int end) {
        if (word.empty() || start < 0 || end > n || start >= end)
            __builtin_trap();
        indexed << QString::fromStdString(word);
        return true;
    });
    if (indexed != WordRules::SplitWords(shown))
        __builtin_trap();

    // The card text is the shown text folded.
    const std::string card = CardText::Build(bytes, "", "", "");
    const QByteArray shownUtf8 = shown.toUtf8();
    std::string folded;
    WordRules::AppendFolded(folded, shownUtf8.constData(), int(shownUtf8.size()));
    if (card != folded + "\n\n\n")
        __builtin_trap();

    // The find panel takes words from typed text at white space, or whole between double
    // quotes, a quote itself being part of no word. The shown text typed as it stands:
    // each word the panel takes from it stands in the card text.
    for (const QString& word : CardText::TypedWords(shown))
        if (card.find(word.toStdString()) == std::string::npos)
            __builtin_trap();
    return 0;
}
