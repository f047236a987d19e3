/*
 * Tests the word rules. It checks which characters belong to a word, how text splits into
 * lower-cased words, which UTF-8 byte offsets each word reports, and that DecodeUtf8 reads broken
 * UTF-8 exactly as QString::fromUtf8 does while always moving forward. The character classes run
 * as one parameterised suite, with one test per CharCase.
 */
#include "platform/db/WordRules.h"

#include <QList>

#include <gtest/gtest.h>

#include <string_view>

namespace {

// One row of the character table: the code point, whether it must count as a word character, and a
// label printed when the check fails.
struct CharCase
{
    char32_t c;
    bool word;
    const char* what;
};

// A parameterised fixture: each CharCase listed in the instantiation below becomes a test of its
// own.
class WordCharTest : public ::testing::TestWithParam<CharCase>
{ };

TEST_P(WordCharTest, ClassifiesTheCharacter)
{
    EXPECT_EQ(WordRules::IsWordChar(GetParam().c), GetParam().word) << GetParam().what;
}

// Control codes, space and the listed punctuation must separate words. Digits, ASCII letters,
// underscore and the code points of Windows-1252 bytes 0x80 to 0xFE count as word characters, even
// the unused 0x81 and the no-break space, but 0xFF does not. A letter beyond the code page still
// counts, while full stop, quotation mark and an arrow do not.
INSTANTIATE_TEST_SUITE_P(
    Classes, WordCharTest,
    ::testing::Values(
        CharCase{1, false, "first control code"}, CharCase{9, false, "tab"}, CharCase{10, false, "line feed"},
        CharCase{13, false, "carriage return"}, CharCase{31, false, "last control code"},
        CharCase{U' ', false, "space"}, CharCase{U'*', false, "*"}, CharCase{U'+', false, "+"},
        CharCase{U',', false, ","}, CharCase{U'-', false, "-"}, CharCase{U'/', false, "/"}, CharCase{U':', false, ":"},
        CharCase{U';', false, ";"}, CharCase{U'<', false, "<"}, CharCase{U'=', false, "="}, CharCase{U'>', false, ">"},
        CharCase{U'\\', false, "backslash"}, CharCase{U'`', false, "grave accent"}, CharCase{U'0', true, "0"},
        CharCase{U'9', true, "9"}, CharCase{U'A', true, "A"}, CharCase{U'Z', true, "Z"}, CharCase{U'a', true, "a"},
        CharCase{U'z', true, "z"}, CharCase{U'_', true, "underscore"},
        CharCase{0x20AC, true, "euro sign, Windows-1252 0x80"}, CharCase{0x0081, true, "unused Windows-1252 0x81"},
        CharCase{0x2013, true, "en dash, Windows-1252 0x96"},
        CharCase{0x0178, true, "Y with diaeresis, Windows-1252 0x9F"}, CharCase{0x00A0, true, "no-break space, 0xA0"},
        CharCase{U'ß', true, "sharp s"}, CharCase{U'ü', true, "u umlaut"}, CharCase{U'Ö', true, "O umlaut"},
        CharCase{0x00FE, true, "thorn, 0xFE"}, CharCase{0x00FF, false, "y diaeresis, 0xFF"},
        CharCase{0x0141, true, "L with stroke, a letter beyond the code page"}, CharCase{U'.', false, "full stop"},
        CharCase{U'"', false, "quotation mark"}, CharCase{0x2192, false, "arrow, neither letter nor digit"}));

// Each text must split at separators and control characters into its words in order, folded to
// lower case. Capital Ü becomes ü, ß stays ß, a hyphen splits a double name in two, and an empty
// or separator-only text gives no words.
TEST(WordRulesTest, SplitsAtSeparatorsAndFoldsCase)
{
    const struct
    {
        QString text;
        QStringList words;
    } cases[] = {
        {QStringLiteral("Müller\r\nMax\r\n"), {QStringLiteral("müller"), QStringLiteral("max")}},
        {QStringLiteral("MÜLLER,max;Anna-Lena"),
         {QStringLiteral("müller"), QStringLiteral("max"), QStringLiteral("anna"), QStringLiteral("lena")}},
        {QStringLiteral("Łódź 2026_03"), {QStringLiteral("łódź"), QStringLiteral("2026_03")}},
        {QStringLiteral("a*b+c/d:e<f=g>h\\i`j"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
          QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i"), QStringLiteral("j")}},
        {QStringLiteral("Straße"), {QStringLiteral("straße")}},
        {QStringLiteral(""), {}},
        {QStringLiteral(" \t,,"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordRules::SplitWords(c.text), c.words) << c.text.toStdString();
}

// Ä and ö take two bytes each in UTF-8, so "Ä,Bö" lays out as Ä at 0–1, the comma at 2, B at 3 and
// ö at 4–5. Spans end one past the last byte, which gives {0,2} and {3,6}.
TEST(WordRulesTest, ReportsByteOffsetsOfTheOriginalText)
{
    const QByteArray text = QStringLiteral("Ä,Bö").toUtf8();
    std::vector<std::pair<int, int>> spans;
    WordRules::ForEachWord(text.constData(), int(text.size()), [&](const std::string&, int start, int end) {
        spans.emplace_back(start, end);
        return true;
    });
    EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{0, 2}, {3, 6}}));
}

// A lead byte with nothing after it at the end must still give exactly one word, from both
// SplitWords and ForEachWord, without reading past the two bytes.
TEST(WordRulesTest, BrokenUtf8DoesNotRunPastTheEnd)
{
    const char broken[] = {'a', char(0xC3)};
    EXPECT_EQ(WordRules::SplitWords(QString::fromUtf8(broken, 2)).size(), 1);
    int words = 0;
    WordRules::ForEachWord(broken, 2, [&](const std::string&, int, int) { return ++words, true; });
    EXPECT_EQ(words, 1);
}

// The index, the card text and the words typed (which come through QString) must read
// damaged bytes alike, or a word taken from a card's text does not find that card.
TEST(WordRulesTest, DecodesBrokenUtf8AsQtDoes)
{
    const struct
    {
        std::string_view bytes;
        const char* what;
    } cases[] = {
        {"a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80z", "valid sequences of two, three and four bytes"},
        {"\xF4\x8F\xBF\xBF", "the last code point"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "non-characters"},
        {"a\xEF\xBB\xBF", "byte order mark inside the text"},
        {std::string_view("a\0b", 3), "zero byte"},
        {"\x80", "stray continuation byte"},
        {"a\xBF\x80\x80z", "run of continuation bytes"},
        {"\xC3", "two-byte sequence cut at the end"},
        {"\xE2\x82", "three-byte sequence cut at the end"},
        {"\xED\x99", "three-byte sequence cut at the end, surrogate lead"},
        {"\xF0\x9F\x98", "four-byte sequence cut at the end"},
        {"\xE2\x82z", "cut sequence before ASCII"},
        {"\xE2\xC3\xBC", "cut sequence before a valid one"},
        {"\xF0\x9F\xE2\x82\xAC", "cut four-byte sequence before a valid three-byte one"},
        {"\xC0\x80", "overlong zero"},
        {"\xC1\xBF", "overlong two-byte sequence"},
        {"\xE0\x80\xAF", "overlong three-byte slash"},
        {"\xE0\x9F\xBF", "overlong three-byte sequence, largest"},
        {"\xF0\x80\x80\x80", "overlong four-byte zero"},
        {"\xF0\x8F\xBF\xBF", "overlong four-byte sequence, largest"},
        {"\xED\xA0\x80", "first surrogate"},
        {"\xED\xBF\xBF", "last surrogate"},
        {"\xED\xA0\xBD\xED\xB8\x80", "surrogate pair encoded separately"},
        {"\xF4\x90\x80\x80", "beyond U+10FFFF"},
        {"\xF5\x80\x80\x80", "lead byte F5"},
        {"\xF8\x88\x80\x80\x80", "five-byte form"},
        {"\xFC\x84\x80\x80\x80\x80", "six-byte form"},
        {"\xFE\xFF", "bytes FE and FF"},
        {"bro\xFFken", "broken byte inside a word"},
    };
    // Each case is decoded one DecodeUtf8 call at a time. The ASSERT_GT stops the case if a call
    // leaves pos where it was, since the loop would otherwise never end.
    for (const auto& c : cases) {
        std::u32string ours;
        for (int pos = 0; pos < int(c.bytes.size());) {
            const int before = pos;
            // DecodeUtf8 reads at pos, returns one code point and moves pos past the bytes it
            // used; the loop relies on that to reach the end.
            ours += WordRules::DecodeUtf8(c.bytes.data(), int(c.bytes.size()), pos);
            ASSERT_GT(pos, before) << c.what;
        }
        // Qt's decoding is the reference: for every broken sequence, ours must give the same code
        // points, and the same number of them, as fromUtf8 followed by toUcs4.
        const QList<uint> qt = QString::fromUtf8(c.bytes.data(), qsizetype(c.bytes.size())).toUcs4();
        EXPECT_EQ(ours, std::u32string(qt.begin(), qt.end())) << c.what;
    }
}

} // namespace
