#include "platform/base/NameCase.h"

namespace NameCase {

QString Upper(const QString& name)
{
    QString upper;
    upper.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name[i];
        if (ch.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            upper += QChar::fromUcs4(QChar::toUpper(QChar::surrogateToUcs4(ch, name[i + 1])));
            ++i;
        } else {
            upper += ch.toUpper();
        }
    }
    return upper;
}

bool Same(const QString& a, const QString& b) { return Upper(a) == Upper(b); }

} // namespace NameCase
