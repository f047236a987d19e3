#pragma once

#include <QString>

// Where the system keeps things, the Linux way (XDG base directories).

// The registry key and value that name the common application-data folder.
inline const QString ShellFoldersKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Folders");
inline const QString CommonAppDataValue = QStringLiteral("Common AppData");

// The per-user data folder: $XDG_DATA_HOME, else ~/.local/share.
QString UserDataFolder();
// The common application-data folder: the "Common AppData" value of the machine's
// Shell Folders key when it is set, otherwise UserDataFolder(). As stored: a trailing
// separator is kept.
QString CommonAppDataFolder();
// The temporary folder ($TMPDIR, else /tmp), without trailing separator.
QString TempFolder();

// A temporary file name with the temp-file-name service's rules: folder + "/" + the
// first three characters of `prefix` + a hexadecimal number (upper case) + ".TMP".
// With `unique` 0 the number is one that no file of the folder bears yet, and the
// empty file is created so that the name is taken; empty text when the folder holds
// no free name or cannot be written. With another `unique`, its low 16 bits are the
// number and the name is only formed: no file is created or tested.
QString TempFileName(const QString& folder, const QString& prefix, unsigned unique);

// Opens a web address in the user's browser; false when no browser takes it.
bool OpenWebAddress(const QString& address);
