#include "fuzz/FuzzSupport.h"
#include "platform/db/CardText.h"
#include "platform/db/WordRules.h"

#include <string>

// The archive's word rules over any bytes, as the full-text index meets keyword texts,
// and the find panel's card text of the same bytes with the words typed from them.
KADRELLO_FUZZ_TARGET
{
    const char* text = reinterpret_cast<const char*>(data);
    WordRules::ForEachWord(text, int(size), [&](const std::string& word, int start, int end) {
        if (word.empty() || start < 0 || end > int(size) || start >= end)
            __builtin_trap();
        return true;
    });
    WordRules::SplitWords(QString::fromUtf8(text, qsizetype(size)));
    // Each word typed as it stands in the keywords is found in the card's text.
    const std::string card = CardText::Build(std::string_view(text, size), "", "", "");
    for (const QString& word : CardText::TypedWords(QString::fromUtf8(text, qsizetype(size)).remove(QLatin1Char('"'))))
        if (card.find(word.toStdString()) == std::string::npos)
            __builtin_trap();
    return 0;
}
