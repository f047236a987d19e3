/*
 * Stateless engine helpers: paths are joined with "/" and trimmed of one trailing separator, and
 * registry access goes through short-lived Registry objects, opened read-only by the reader and
 * with full access by the writer.
 */
#include "engine/ClientRoutines.h"

#include "platform/system/Folders.h"

#include <QDir>
#include <QFileInfo>

QString JoinPath(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

QString RemoveTrailingBackslash(const QString& path)
{
    // Only one separator goes: "a/b//" becomes "a/b/"; an empty path fails both tests and comes
    // back empty.
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path.left(path.size() - 1);
    return path;
}

QString GetCommonAppDataDir() { return RemoveTrailingBackslash(CommonAppDataFolder()); }

QString GetAppDataDir()
{
    const QString common = GetCommonAppDataDir();
    if (common.isEmpty())
        return QString();
    const QString path = JoinPath(common, QStringLiteral("Kadrello"));
    // QDir::mkdir returns false for a folder that already exists, so the existing one is returned
    // first.
    if (QFileInfo(path).isDir())
        return path;
    return QDir().mkdir(path) ? path : QString();
}

QString GetTempDir() { return RemoveTrailingBackslash(TempFolder()); }

std::unique_ptr<Registry> CreateRegistryReader() { return std::make_unique<Registry>(KEY_READ); }

std::unique_ptr<Registry> CreateRegistryWriter() { return std::make_unique<Registry>(KEY_ALL_ACCESS); }

QString RegReadString(RegistryRoot rootKey, const QString& keyPath, const QString& valueName)
{
    QString result;
    const auto reader = CreateRegistryReader();
    reader->SetRootKey(rootKey);
    // OpenKey with false does not create the key, so a read never leaves a new key behind.
    if (reader->OpenKey(keyPath, false)) {
        if (reader->ValueExists(valueName))
            result = reader->ReadString(valueName);
        reader->CloseKey();
    }
    return result;
}

void SaveRegString(const QString& valueName, const QString& value)
{
    const auto writer = CreateRegistryWriter();
    writer->SetRootKey(HKEY_CURRENT_USER);
    if (writer->OpenKey(ProgramRegistryKey, true)) {
        writer->WriteString(valueName, value);
        writer->CloseKey();
    }
}

QString GetUniqueFileName(const QString& prefix, unsigned uniqueNumber, const QString& folder, bool fullPath)
{
    const QString path = TempFileName(folder, prefix, uniqueNumber);
    // With fullPath false only the last path component is kept; an empty path from TempFileName
    // stays empty.
    return fullPath ? path : QFileInfo(path).fileName();
}
