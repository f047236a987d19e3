#pragma once

#include <QString>

// The archive folder: the registry value "ArchivFilesDir" of the program's key.

// Empty text when the key or the value is missing.
QString GetArchivPath();
// Creates the key when it is missing.
void SetArchivPath(const QString& aPath);
