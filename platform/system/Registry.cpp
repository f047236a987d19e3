/*
 * Keeps registry-style keys and values in one INI file per root under the user's config folder,
 * with one section per key path. Key paths are normalized and percent-encoded into section names,
 * and value names are encoded too, with "@" for the empty name. Values carry a type tag: "sz:"
 * with escaped text, or "dword:" with a number. A key must be opened with OpenKey before its
 * values are read or written. Each read and write opens the file anew.
 */
#include "platform/system/Registry.h"

#include "platform/base/Error.h"
#include "platform/base/IniFile.h"
#include "platform/base/NameCase.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QLatin1String SzTag("sz:");
const QLatin1String DwordTag("dword:");

// "\a\\b\" → "a\b": the form a key has in its file.
QString Normalized(const QString& key)
{
    QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

// Key paths and value names may hold any character; the file keeps them on one line
// and apart from INI syntax.
QString Encoded(const QString& text, const QByteArray& keep)
{
    // A space is kept unencoded along with `keep`, while e.g. "a=b" becomes "a%3Db".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep + " "));
}

// Backslashes stay, so the section name keeps the key's levels: "Soft ware\x=y" gives "Soft
// ware\x%3Dy".
QString SectionOf(const QString& key) { return Encoded(Normalized(key), "\\"); }

QString NameOf(const QString& name) { return name.isEmpty() ? QStringLiteral("@") : Encoded(name, QByteArray()); }

// Text data is kept on one line: "\" and line breaks are escaped.
QString Escaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else
            out += c;
    }
    // The INI file trims its values; a last blank survives as "\s".
    if (out.endsWith(QLatin1Char(' ')))
        out.replace(out.size() - 1, 1, QLatin1String("\\s"));
    return out;
}

QString Unescaped(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 's': out += QLatin1Char(' '); break;
        // Any other escaped character stands for itself, so "\\" gives one backslash.
        default: out += next;
        }
    }
    return out;
}

QString TypeError(const QString& name) { return QStringLiteral("Ungültiger Datentyp für '%1'").arg(name); }

} // namespace

Registry::Registry(std::uint32_t accessMask) : access(accessMask) { }

QString Registry::FileOf(RegistryRoot root)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QLatin1String("/kadrello/registry/") +
           (root == HKEY_LOCAL_MACHINE ? QLatin1String("HKLM.ini") : QLatin1String("HKCU.ini"));
}

void Registry::SetRootKey(RegistryRoot key)
{
    // Changing the root closes the open key, since that key belongs to the other file.
    CloseKey();
    root = key;
}

bool Registry::KeyExists(const QString& key) const
{
    // Letter case folded as the INI file folds it, so a key found here is the one it opens.
    const QString section = NameCase::Upper(SectionOf(key));
    QStringList sections;
    IniFile(FileOf(root)).ReadSections(sections);
    for (const QString& s : sections)
        if (const QString upper = NameCase::Upper(s); upper == section || upper.startsWith(section + QLatin1Char('\\')))
            return true;
    return false;
}

bool Registry::OpenKey(const QString& key, bool canCreate)
{
    CloseKey();
    if (Normalized(key).isEmpty())
        return false;
    if (!KeyExists(key)) {
        // Only full access may create a key; otherwise a missing key fails.
        if (!canCreate || access != KEY_ALL_ACCESS)
            return false;
        const QString file = FileOf(root);
        // The file's folder is created first so that the INI file can be written.
        if (!QDir().mkpath(QFileInfo(file).absolutePath()))
            return false;
        try {
            IniFile(file).AddSection(SectionOf(key));
        } catch (const Error&) {
            return false;
        }
    }
    // current stays normalized, and each read or write encodes it again.
    current = Normalized(key);
    return true;
}

bool Registry::OpenKeyReadOnly(const QString& key) { return OpenKey(key, false); }

void Registry::CloseKey() { current.clear(); }

QString Registry::Stored(const QString& name) const
{
    if (current.isEmpty())
        return QString();
    return IniFile(FileOf(root)).ReadString(SectionOf(current), NameOf(name), QString());
}

bool Registry::ValueExists(const QString& name) const
{
    return !current.isEmpty() && IniFile(FileOf(root)).ValueExists(SectionOf(current), NameOf(name));
}

QString Registry::ReadString(const QString& name) const
{
    // A missing value reads as empty text, not as an error. A value without the sz: tag throws.
    if (!ValueExists(name))
        return QString();
    const QString stored = Stored(name);
    if (!stored.startsWith(SzTag))
        throw Error(TypeError(name));
    return Unescaped(stored.mid(SzTag.size()));
}

int Registry::ReadInteger(const QString& name) const
{
    const QString stored = Stored(name);
    bool ok = false;
    // Unlike ReadString, a missing value throws too, since its empty text has no dword: tag.
    const int value = stored.startsWith(DwordTag) ? stored.mid(DwordTag.size()).toInt(&ok) : 0;
    if (!ok)
        throw Error(TypeError(name));
    return value;
}

void Registry::Write(const QString& name, const QString& stored)
{
    if (current.isEmpty())
        throw Error(QStringLiteral("Kein Registrierungsschlüssel geöffnet"));
    // Read-only access refuses writes with the set-data error.
    if (access != KEY_ALL_ACCESS)
        throw Error(QStringLiteral("Fehler beim Setzen der Daten für '%1'").arg(name));
    IniFile(FileOf(root)).WriteString(SectionOf(current), NameOf(name), stored);
}

void Registry::WriteString(const QString& name, const QString& value) { Write(name, SzTag + Escaped(value)); }

void Registry::WriteInteger(const QString& name, int value) { Write(name, DwordTag + QString::number(value)); }
