/*
 * Keeps an INI file on disk as its only state: every public method loads the whole file into
 * lines, finds a section's line range and a key's line inside it, and for a write edits those
 * lines and saves them all back. Headers and key lines are recognised line by line, and names are
 * matched through Same, so reading and writing agree on which line a name means. Writes check
 * their names and value before loading anything, so a refused write leaves the file untouched.
 * Only the first section of a name, and the first key of a name in it, is ever read or changed.
 */
#include "platform/base/IniFile.h"

#include "platform/base/AtomicFile.h"

#include "platform/base/Error.h"
#include "platform/base/NameCase.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {

// The file as lines, so that a rewrite keeps comments, blank lines and the order of
// everything it does not touch. Keeps the file's byte-order mark and line ending.
struct Lines
{
    QStringList text;
    bool bom = false;
    bool crlf = false;
};

Lines Load(const QString& path)
{
    Lines lines;
    QFile file(path);
    // A file that is missing or cannot be opened reads as no lines, without BOM and with LF
    // endings, so a first write creates it in that form.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        lines.bom = true;
        bytes.remove(0, 3);
    }
    // One CRLF anywhere makes the whole file be written back with CRLF; a lone CR is taken as a
    // line break too.
    lines.crlf = bytes.contains("\r\n");
    QString all = QString::fromUtf8(bytes);
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.text = all.split(QLatin1Char('\n'));
    // A final line ending leaves an empty last element, dropped here so Save adds no blank line:
    // "a\nb\n" gives "a", "b". An empty file gives no lines.
    if (!lines.text.isEmpty() && lines.text.last().isEmpty())
        lines.text.removeLast();
    return lines;
}

void Save(const QString& path, const Lines& lines)
{
    const QString eol = lines.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QByteArray bytes;
    if (lines.bom)
        bytes = "\xEF\xBB\xBF";
    // Every line, the last included, gets the line ending, so the file always ends with one; no
    // lines give an empty file, or one with only the BOM.
    for (const QString& line : lines.text)
        bytes += (line + eol).toUtf8();
    WriteFileAtomically(path, bytes);
}

// The section name when `line` is a section header.
std::optional<QString> SectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // The name runs to the first "]" and is trimmed; anything after it is ignored: "[ Main ] x"
    // gives "Main".
    return t.mid(1, close - 1).trimmed();
}

struct KeyLine
{
    QString key;
    QString value;
};

std::optional<KeyLine> KeyOf(const QString& line)
{
    // The key ends at the first "=", so the value may hold more of them: "a = b=c" gives key "a"
    // and value "b=c". A line whose first non-blank character is ";" is a comment even when it
    // holds "=".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return std::nullopt;
    // Both parts are trimmed, so blanks around a value are lost on reading.
    return KeyLine{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()};
}

// Names are compared trimmed, as they are written and read back, so that a name
// with blanks around it finds its section on every path.
bool Same(const QString& a, const QString& b) { return NameCase::Same(a.trimmed(), b.trimmed()); }

bool Contains(const QStringList& list, const QString& name)
{
    return std::any_of(list.begin(), list.end(), [&name](const QString& s) { return Same(s, name); });
}

// Line range of a section: its header line and the line after its last line.
struct Range
{
    qsizetype header = -1;
    qsizetype end = -1;
};

Range Find(const QStringList& text, const QString& section)
{
    Range r;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto name = SectionOf(text[i]);
        if (!name)
            continue;
        // The first header after the matched one ends the range, whatever its name; later headers
        // with the same name are never matched.
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (Same(*name, section))
            r.header = i;
    }
    // The last section runs to the end of the file; an absent section keeps header and end at -1.
    if (r.header >= 0)
        r.end = text.size();
    return r;
}

// The line of `key` inside the section, or -1.
qsizetype FindKey(const QStringList& text, const Range& r, const QString& key)
{
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const auto k = KeyOf(text[i]);
        if (k && Same(k->key, key))
            return i;
    }
    return -1;
}

[[noreturn]] void Refuse(const QString& what)
{
    // simplified() collapses white space, so a refused text with line breaks shows on one line of
    // the message.
    throw Error(QStringLiteral("Ungültiger Eintrag für eine INI-Datei: %1").arg(what.simplified()));
}

bool IsMultiLine(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

void CheckSection(const QString& section)
{
    if (IsMultiLine(section) || section.contains(QLatin1Char(']')))
        Refuse(QLatin1Char('[') + section + QLatin1Char(']'));
    // Written trimmed, it would be an empty section that lists as an empty name.
    if (section.trimmed().isEmpty())
        throw Error(QStringLiteral("Ein Name aus Leerzeichen allein kann nicht gespeichert werden."));
}

void CheckKey(const QString& key)
{
    const QString t = key.trimmed();
    // The key is written trimmed, so a leading "[" would make the line a section header and a
    // leading ";" a comment; neither could be read back as this key.
    if (IsMultiLine(key) || key.contains(QLatin1Char('=')) || t.isEmpty() || t.startsWith(QLatin1Char('[')) ||
        t.startsWith(QLatin1Char(';')))
        Refuse(key);
}

} // namespace

IniFile::IniFile(QString fileName) : path(std::move(fileName)) { }

void IniFile::CheckSectionName(const QString& section) { CheckSection(section); }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Lines lines = Load(path);
    const Range r = Find(lines.text, section);
    if (r.header < 0)
        return defaultValue;
    const qsizetype i = FindKey(lines.text, r, key);
    // A key present with nothing after "=" gives an empty string, not the default.
    return i < 0 ? defaultValue : KeyOf(lines.text[i])->value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    QString s = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    int value = 0;
    // "$1F" and "0x1f" give 31, and "-12" gives -12. Empty text, other characters or a number
    // beyond int leave ok false and give the default.
    if (s.startsWith(QLatin1Char('$')))
        value = s.mid(1).toInt(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = s.mid(2).toInt(&ok, 16);
    else
        value = s.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    CheckSection(section);
    CheckKey(key);
    if (IsMultiLine(value))
        Refuse(value);
    Lines lines = Load(path);
    // The value is written as given, but ReadString trims it, so blanks around it do not survive a
    // round trip.
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    const Range r = Find(lines.text, section);
    if (r.header < 0) {
        // A missing section is appended at the end of the file together with this entry, with no
        // blank line before it.
        lines.text << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
    } else if (const qsizetype i = FindKey(lines.text, r, key); i >= 0) {
        // The key keeps the spelling it was first written with.
        lines.text[i] = KeyOf(lines.text[i])->key + QLatin1Char('=') + value;
    } else {
        // After the section's last entry, before the blank lines that separate it from the next.
        qsizetype at = r.end;
        // With the header at 0, "a=1" at 1, a blank line at 2 and the next header at 3, at goes
        // from 3 to 2 and the entry lands before the blank line. The loop never passes the line
        // after the header, so a section holding only blank lines gets the entry right after its
        // header.
        while (at > r.header + 1 && lines.text[at - 1].trimmed().isEmpty())
            --at;
        lines.text.insert(at, entry);
    }
    Save(path, lines);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    // QString::number writes plain decimal, which ReadInteger reads back.
    WriteString(section, key, QString::number(value));
}

void IniFile::ReadSections(QStringList& list) const
{
    list.clear();
    // A name that matches one already listed, letter case aside, is left out, so the first
    // spelling stays.
    for (const QString& line : Load(path).text)
        if (const auto name = SectionOf(line); name && !Contains(list, *name))
            list << *name;
}

void IniFile::ReadSection(const QString& section, QStringList& list) const
{
    list.clear();
    const Lines lines = Load(path);
    const Range r = Find(lines.text, section);
    // The loop runs only when the section exists. Keys of a later section with the same name are
    // not listed, and a repeated key appears once.
    for (qsizetype i = r.header + 1; r.header >= 0 && i < r.end; ++i)
        if (const auto k = KeyOf(lines.text[i]); k && !Contains(list, k->key))
            list << k->key;
}

bool IniFile::SectionExists(const QString& section) const { return Find(Load(path).text, section).header >= 0; }

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    const Lines lines = Load(path);
    const Range r = Find(lines.text, section);
    return r.header >= 0 && FindKey(lines.text, r, key) >= 0;
}

void IniFile::AddSection(const QString& section)
{
    CheckSection(section);
    Lines lines = Load(path);
    // An existing section leaves the file unwritten.
    if (Find(lines.text, section).header >= 0)
        return;
    lines.text << QLatin1Char('[') + section.trimmed() + QLatin1Char(']');
    Save(path, lines);
}

void IniFile::EraseSection(const QString& section)
{
    Lines lines = Load(path);
    const Range r = Find(lines.text, section);
    // A missing section writes nothing, so no file is created.
    if (r.header < 0)
        return;
    // Removes the header and every line up to the next header, comments and blank lines included.
    lines.text.remove(r.header, r.end - r.header);
    Save(path, lines);
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    Lines lines = Load(path);
    const Range r = Find(lines.text, section);
    if (r.header < 0)
        return;
    const qsizetype i = FindKey(lines.text, r, key);
    if (i < 0)
        return;
    // Only the first line of the key goes; a second line with the same key in that section, if
    // there is one, is read from then on.
    lines.text.removeAt(i);
    Save(path, lines);
}
