#pragma once

#include <QStringList>

#include <string>

// How the keyword index cuts a text into words. Separators are the control codes 1 to
// 32 and * + , - / : ; < = > \ `; word characters are 0-9, A-Z, a-z, the underscore
// and every character that Windows-1252 places at 0x80 to 0xFE (so "ß", "é", "€" and
// the non-breaking space belong to words, "ÿ" at 0xFF does not). Letters and digits
// beyond that code page (as in "Łódź") are word characters as well; everything else
// ends a word. There are no stop words. Words are compared without regard to letter
// case, umlauts included.
namespace WordRules {

bool IsWordChar(char32_t c);

// Calls `onWord(word, start, end)` for every word of the UTF-8 text, the word case-folded
// as UTF-8, start and end its byte offsets in `text`. Stops when `onWord` returns false.
template <class OnWord>
void ForEachWord(const char* text, int size, OnWord onWord);

// The case-folded words of `text`, in order.
QStringList SplitWords(const QString& text);

// The UTF-8 text case-folded character by character, as SplitWords folds its words,
// appended to `out`. Broken bytes become U+FFFD.
void AppendFolded(std::string& out, const char* text, int size);

// One UTF-8 sequence at text[pos]; `pos` moves past it. A byte that begins no valid
// sequence reads as U+FFFD and `pos` moves past that byte alone, as QString::fromUtf8
// reads it.
char32_t DecodeUtf8(const char* text, int size, int& pos);
void AppendUtf8(std::string& out, char32_t c);
char32_t CaseFold(char32_t c);

template <class OnWord>
void ForEachWord(const char* text, int size, OnWord onWord)
{
    std::string word;
    int pos = 0;
    int start = -1;
    int end = 0;
    while (pos < size) {
        const int at = pos;
        const char32_t c = DecodeUtf8(text, size, pos);
        if (IsWordChar(c)) {
            if (start < 0)
                start = at;
            AppendUtf8(word, CaseFold(c));
            end = pos;
        } else if (start >= 0) {
            if (!onWord(word, start, end))
                return;
            word.clear();
            start = -1;
        }
    }
    if (start >= 0)
        onWord(word, start, end);
}

} // namespace WordRules
