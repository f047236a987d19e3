#pragma once

#include "platform/system/Registry.h"

#include <QString>

#include <memory>

// Folder, registry and file-name routines of the engine. They keep no state.

// The program's own registry key under HKEY_CURRENT_USER.
inline const QString ProgramRegistryKey = QStringLiteral("Software\\Zelmoor\\Kadrello\\Save");

// The one way paths are joined: `folder` + "/" + `name`.
QString JoinPath(const QString& folder, const QString& name);

// Removes one trailing separator ("/" or "\"); empty text stays empty.
QString RemoveTrailingBackslash(const QString& path);

// The common application-data folder + "/Kadrello", created as one level when it is
// missing (its parent is not created); empty text when it can be neither found nor made.
QString GetAppDataDir();
// The common application-data folder without trailing separator.
QString GetCommonAppDataDir();
// The temporary folder without trailing separator.
QString GetTempDir();

std::unique_ptr<Registry> CreateRegistryReader();
std::unique_ptr<Registry> CreateRegistryWriter();

// A string value; empty text for a missing key or value. A value of another type raises `Error`.
QString RegReadString(RegistryRoot rootKey, const QString& keyPath, const QString& valueName);
// Writes a string value to the program's key, creating the key on the first write.
// Skipped when the key can be neither opened nor created.
void SaveRegString(const QString& valueName, const QString& value);

// A new unique file name in `folder` (see TempFileName): with `uniqueNumber` 0 the
// empty file is created. The full path or only the file name; empty text on failure.
QString GetUniqueFileName(const QString& prefix, unsigned uniqueNumber, const QString& folder, bool fullPath);
