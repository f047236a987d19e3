#include "platform/base/FileDialogRequest.h"

namespace {

// The extension a mask "*.jpg" names; empty for "*", "*.*" and other patterns.
QString MaskExtension(const QString& mask)
{
    if (!mask.startsWith(QLatin1String("*.")))
        return {};
    const QString ext = mask.mid(2);
    if (ext.isEmpty() || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')))
        return {};
    return ext.toLower();
}

} // namespace

QStringList FileDialogRequest::FilterMasks(const QString& entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {QStringLiteral("*")};
    return entry.mid(bar + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QStringList FileDialogRequest::FilterExtensions() const
{
    QStringList extensions;
    for (const QString& entry : Filters)
        for (const QString& mask : FilterMasks(entry))
            if (const QString ext = MaskExtension(mask.trimmed()); !ext.isEmpty() && !extensions.contains(ext))
                extensions << ext;
    return extensions;
}

QString FileDialogRequest::SaveName(const QString& accepted, int filterIndex) const
{
    // Blanks typed around the name are no part of it: "bogen.jpg " names a JPEG file.
    const qsizetype slash = accepted.lastIndexOf(QLatin1Char('/'));
    const QString name = accepted.mid(slash + 1).trimmed();
    const QString trimmed = accepted.left(slash + 1) + name;
    if (name.isEmpty())
        return trimmed;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString typed = name.mid(dot + 1).toLower();
        if (FilterExtensions().contains(typed) || KeptExtensions.contains(typed))
            return trimmed;
    }

    QString ext;
    if (filterIndex >= 1 && filterIndex <= Filters.size())
        for (const QString& mask : FilterMasks(Filters[filterIndex - 1]))
            if (ext = MaskExtension(mask.trimmed()); !ext.isEmpty())
                break;
    if (ext.isEmpty())
        ext = DefaultExt;
    if (ext.isEmpty())
        return trimmed;
    // A name ending in a dot ("Passbild.") gets the extension after that dot, not a second one.
    QString saved = trimmed;
    while (saved.endsWith(QLatin1Char('.')) && saved.size() > slash + 2)
        saved.chop(1);
    return saved + QLatin1Char('.') + ext;
}
