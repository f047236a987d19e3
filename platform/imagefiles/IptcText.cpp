/*
 * Converts IPTC dataset text between QString and bytes. Windows-1252 goes through a lookup of the
 * 32 code-page characters at 0x80..0x9F, and every other byte maps to the same code point. UTF-8
 * goes through Qt's decoder. Decode tries the cheapest reading first: plain ASCII, then UTF-8,
 * then Windows-1252.
 */
#include "platform/imagefiles/IptcText.h"

#include <QStringDecoder>

#include <array>

namespace IptcText {
namespace {
// Windows-1252 at 0x80..0x9F; 0 where the code page leaves the byte undefined
// (those bytes are read as the C1 control of the same number).
constexpr std::array<char16_t, 32> High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteOf(char16_t c)
{
    // ASCII and 0xA0..0xFF are the same code points in Windows-1252 and Unicode. The zeros in the
    // table never match, because character 0 already returns here.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (High[i] == c)
            return 0x80 + i;
    return -1;
}
} // namespace

QByteArray Utf8Marker() { return QByteArray("\x1B%G", 3); }

bool FitsWindows1252(const QString& text)
{
    for (QChar c : text)
        if (ByteOf(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray ToWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int b = ByteOf(c.unicode());
        // Characters without a byte become '?', so a text must pass FitsWindows1252 to be stored
        // without loss.
        out.append(char(b < 0 ? '?' : b));
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t mapped = (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : 0;
        out.append(QChar(mapped ? mapped : char16_t(b)));
    }
    return out;
}

QString Decode(const QByteArray& bytes, bool utf8Marked)
{
    bool ascii = true;
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    // Stateless: each dataset is decoded on its own, with no partial sequence carried over from an
    // earlier call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // A marked record with a broken dataset still keeps what it can.
    return utf8Marked ? text : FromWindows1252(bytes);
}

} // namespace IptcText
