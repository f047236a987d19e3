#include "platform/db/CardText.h"

#include "platform/db/WordRules.h"

#include <QChar>

#include <cstring>
#include <iterator>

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
    const std::string_view fields[] = {tags, name, type, time};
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
        const QString w = word.trimmed();
        if (!w.isEmpty()) {
            const QByteArray utf8 = w.toUtf8();
            std::string folded;
            WordRules::AppendFolded(folded, utf8.constData(), int(utf8.size()));
            words << QString::fromStdString(folded);
        }
        word.clear();
    };
    for (const char32_t c : typed.toUcs4()) {
        if (c == U'"') {
            end();
            quoted = !quoted;
        } else if (!quoted && IsSpace(c)) {
            end();
        } else {
            word += QString::fromUcs4(&c, 1);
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
