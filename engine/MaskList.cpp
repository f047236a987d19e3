/*
 * Reads the template list into lines and finds a template's file in a folder whose names may
 * differ in letter case. Read hands the file's bytes to DecodeLines, which picks the decoding from
 * a byte-order mark and splits at line breaks. EntryName and EntryFile split one line at its first
 * "=". FilePath checks the chosen index and passes that entry's file part to FindFile, which walks
 * the folder one path part at a time.
 */
#include "engine/MaskList.h"

#include "engine/ClientRoutines.h"
#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace MaskList {

QStringList DecodeLines(QByteArrayView data)
{
    QString text;
    if (data.startsWith("\xEF\xBB\xBF"))
        text = QStringDecoder(QStringConverter::Utf8)(data.sliced(3));
    else if (data.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringConverter::Utf16LE)(data.sliced(2));
    else if (data.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringConverter::Utf16BE)(data.sliced(2));
    else
        text = QStringDecoder("windows-1252")(data);

    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.mid(start, end - start));
        // A CR followed directly by LF is one break, so "a\r\nb" gives "a", "b", but "a\n\rb"
        // gives "a", "", "b".
        if (end < n && text[end] == u'\r')
            ++end;
        if (end < n && text[end] == u'\n')
            ++end;
        start = end;
    }
    return lines;
}

QStringList Read(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Schablonenliste \"%1\" kann nicht geöffnet werden: %2")
                        .arg(QDir::toNativeSeparators(fileName), f.errorString()));
    return DecodeLines(f.readAll());
}

QString EntryName(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.left(eq);
}

QString EntryFile(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.mid(eq + 1);
}

QString FilePath(const QString& maskDir, const QStringList& entries, int index)
{
    if (index < 0)
        return {};
    if (index >= entries.size())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FindFile(maskDir, EntryFile(entries[index]));
}

QString FindFile(const QString& folder, const QString& relative)
{
    // Backslashes become slashes and empty parts are dropped, so "\Sub\\x.msk" gives "Sub",
    // "x.msk"; a name of separators only gives empty.
    const QStringList parts = QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    QString path = folder;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const QString exact = JoinPath(path, parts[i]);
        // Every part but the last must be a folder, and the last must be a file.
        if (last ? QFileInfo(exact).isFile() : QFileInfo(exact).isDir()) {
            path = exact;
            continue;
        }
        const QStringList names =
            QDir(path).entryList((last ? QDir::Files : QDir::Dirs) | QDir::NoDotAndDotDot | QDir::Hidden);
        // When several names differ only in case, the first in the listing wins.
        const auto same = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
            return name.compare(parts[i], Qt::CaseInsensitive) == 0;
        });
        if (same == names.cend())
            return {};
        path = JoinPath(path, *same);
    }
    return path;
}

} // namespace MaskList
