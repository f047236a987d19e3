#include "platform/db/WordRules.h"

#include <QChar>

namespace WordRules {

namespace {

// What Windows-1252 places at 0x80 to 0x9F; its five unused codes keep their own
// value, as Windows maps them.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsCp1252High(char32_t c)
{
    if (c >= 0xA0 && c <= 0xFE)
        return true;
    for (const char32_t h : Cp1252High)
        if (h == c)
            return true;
    return false;
}

bool IsSeparator(char32_t c)
{
    if (c >= 1 && c <= 32)
        return true;
    switch (c) {
    case U'*':
    case U'+':
    case U',':
    case U'-':
    case U'/':
    case U':':
    case U';':
    case U'<':
    case U'=':
    case U'>':
    case U'\\':
    case U'`': return true;
    default: return false;
    }
}

} // namespace

bool IsWordChar(char32_t c)
{
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_';
    if (IsSeparator(c))
        return false;
    if (IsCp1252High(c))
        return true;
    if (c <= 0xFF) // 0xFF itself
        return false;
    return QChar::isLetterOrNumber(c);
}

char32_t CaseFold(char32_t c) { return QChar::toCaseFolded(c); }

char32_t DecodeUtf8(const char* text, int size, int& pos)
{
    // As QString::fromUtf8 decodes, so that the index, the card text and the words typed
    // agree on damaged text: a byte that does not begin a whole, shortest, valid sequence
    // (a stray continuation byte, a cut or overlong sequence, a surrogate, a code point
    // beyond U+10FFFF) is one U+FFFD, and decoding goes on at the next byte.
    const auto b0 = static_cast<unsigned char>(text[pos++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 < 0xE0) {
        extra = 1;
        c = b0 & 0x1F;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
        extra = 2;
        c = b0 & 0x0F;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 < 0xF5) {
        extra = 3;
        c = b0 & 0x07;
        least = 0x10000;
    } else {
        return 0xFFFD;
    }
    if (size - pos < extra)
        return 0xFFFD;
    for (int i = 0; i < extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0xFFFD;
    pos += extra;
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendFolded(std::string& out, const char* text, int size)
{
    for (int pos = 0; pos < size;) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            // ASCII, the bulk of every text, folded in place.
            out += char(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++pos;
        } else {
            AppendUtf8(out, CaseFold(DecodeUtf8(text, size, pos)));
        }
    }
}

QStringList SplitWords(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QStringList words;
    ForEachWord(utf8.constData(), int(utf8.size()), [&](const std::string& word, int, int) {
        words << QString::fromStdString(word);
        return true;
    });
    return words;
}

} // namespace WordRules
