#include "platform/db/CardText.h"

#include "platform/db/WordRules.h"

#include <QChar>

#include <cstring>
#include <iterator>

namespace {

// A text as the card shows it: QString::fromUtf8 drops a byte order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text)
{
    return text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
}

} // namespace

namespace CardText {

bool IsSpace(char32_t c) { return QChar::isSpace(c); }

std::string_view ShownTime(std::string_view stored, char (&shown)[19])
{
    static constexpr char Shape[] = "0000-00-00 00:00:00";
    if (stored.size() != 19)
        return {};
    for (size_t i = 0; i < 19; ++i) {
        const bool digit = stored[i] >= '0' && stored[i] <= '9';
        if (Shape[i] == '0' ? !digit : stored[i] != Shape[i])
            return {};
    }
    std::memcpy(shown, stored.data() + 8, 2); // day
    shown[2] = '.';
    std::memcpy(shown + 3, stored.data() + 5, 2); // month
    shown[5] = '.';
    std::memcpy(shown + 6, stored.data(), 4);       // year
    std::memcpy(shown + 10, stored.data() + 10, 9); // " HH:mm:ss"
    return {shown, 19};
}

std::string Build(std::string_view tags, std::string_view name, std::string_view type, std::string_view storedTime)
{
    std::string text;
    text.reserve(tags.size() + name.size() + type.size() + 22);
    char shown[19];
    const std::string_view time = ShownTime(storedTime, shown);
    const std::string_view fields[] = {WithoutByteOrderMark(tags), WithoutByteOrderMark(name),
                                       WithoutByteOrderMark(type), time};
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0)
            text += '\n';
        WordRules::AppendFolded(text, fields[i].data(), int(fields[i].size()));
    }
    return text;
}

QStringList TypedWords(const QString& typed)
{
    QStringList words;
    QString word;
    bool quoted = false;
    auto end = [&] {
        // Folded as the card text is, code point by code point. Kept a QString throughout:
        // Qt's conversions from UTF-8 and UCS-4 drop a U+FEFF at the start, which the card
        // text keeps.
        QString folded;
        for (const char32_t c : word.trimmed().toUcs4())
            folded += QChar::fromUcs4(WordRules::CaseFold(c));
        if (!folded.isEmpty())
            words << folded;
        word.clear();
    };
    // Quotes and white space lie in the basic plane, so no surrogate pair is torn apart.
    for (const QChar c : typed) {
        if (c == u'"') {
            end();
            quoted = !quoted;
        } else if (!quoted && IsSpace(c.unicode())) {
            end();
        } else {
            word += c;
        }
    }
    end();
    return words;
}

int Length(std::string_view utf8)
{
    int n = 0;
    for (const char byte : utf8)
        n += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return n;
}

} // namespace CardText
