/*
 * Moves names into and out of fixed UTF-16LE fields. PutNameField cuts the name with FitName so
 * one unit stays free for the NUL. GetNameField reads units back up to the first zero unit.
 */
#include "platform/printing/NameField.h"

#include <QtEndian>

QString FitName(const QString& name, int maxUnits)
{
    int n = qMin<int>(name.size(), maxUnits);
    // Example: with a cut at 3 where the third unit is a high surrogate, n drops to 2.
    if (n > 0 && n < name.size() && name[n - 1].isHighSurrogate())
        --n;
    return name.left(n);
}

void PutNameField(QByteArray& bytes, int offset, int units, const QString& name)
{
    const QString fitted = FitName(name, units - 1);
    for (int i = 0; i < fitted.size(); ++i)
        qToLittleEndian<quint16>(fitted[i].unicode(), bytes.data() + offset + 2 * i);
}

QString GetNameField(const QByteArray& bytes, int offset, int units)
{
    QString name;
    for (int i = 0; i < units; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(bytes.constData() + offset + 2 * i);
        if (unit == 0)
            break;
        name += QChar(unit);
    }
    return name;
}
