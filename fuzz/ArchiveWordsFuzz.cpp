#include "fuzz/FuzzSupport.h"
#include "platform/db/WordRules.h"

#include <string>

// The archive's word rules over any bytes, as the full-text index meets keyword texts.
KADRELLO_FUZZ_TARGET
{
    const char* text = reinterpret_cast<const char*>(data);
    WordRules::ForEachWord(text, int(size), [&](const std::string& word, int start, int end) {
        if (word.empty() || start < 0 || end > int(size) || start >= end)
            __builtin_trap();
        return true;
    });
    WordRules::SplitWords(QString::fromUtf8(text, qsizetype(size)));
    return 0;
}
