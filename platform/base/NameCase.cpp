#include "platform/base/NameCase.h"

namespace {

// `name` with `map` applied to each character, those beyond 16 bits included.
template <class Map>
QString EachCharacter(const QString& name, Map map)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name[i];
        if (ch.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            out += QChar::fromUcs4(map(QChar::surrogateToUcs4(ch, name[i + 1])));
            ++i;
        } else {
            out += QChar::fromUcs4(map(ch.unicode()));
        }
    }
    return out;
}

} // namespace

namespace NameCase {

QString Upper(const QString& name)
{
    return EachCharacter(name, [](char32_t c) { return QChar::toUpper(c); });
}

bool Same(const QString& a, const QString& b)
{
    // Folding the capital rather than the name itself keeps "ı", whose capital is "I",
    // the same name as its upper-cased form.
    const auto key = [](const QString& name) {
        return EachCharacter(name, [](char32_t c) { return QChar::toCaseFolded(QChar::toUpper(c)); });
    };
    return key(a) == key(b);
}

} // namespace NameCase
