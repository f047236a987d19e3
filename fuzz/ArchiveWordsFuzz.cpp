#include "fuzz/FuzzSupport.h"
#include "platform/db/WordRules.h"

#include <string>

// The archive's word rules over any bytes, as the full-text index meets keyword texts,
// and the find panel's search of each word in the same bytes.
KADRELLO_FUZZ_TARGET
{
    const char* text = reinterpret_cast<const char*>(data);
    std::string first;
    WordRules::ForEachWord(text, int(size), [&](const std::string& word, int start, int end) {
        if (word.empty() || start < 0 || end > int(size) || start >= end)
            __builtin_trap();
        if (first.empty())
            first = word;
        return true;
    });
    WordRules::SplitWords(QString::fromUtf8(text, qsizetype(size)));
    // A word taken from the text is found in it again.
    if (!first.empty() && !WordRules::ContainsFolded(text, int(size), first))
        __builtin_trap();
    return 0;
}
