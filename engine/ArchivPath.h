#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

// The archive folder: the registry value "ArchivFilesDir" of the program's key.

// Empty text when the key or the value is missing.
QString GetArchivPath();
// Creates the key when it is missing.
void SetArchivPath(const QString& aPath);

// The year and month folder below the archive folder, as "2026/03".
QString GetArchivSubDir(QDate day = QDate::currentDate());
// The archived file's name without extension, as "2026_03_00042": the ID with at
// least five digits, more when it needs them.
QString GetArchivFileName(std::int64_t ID, QDate day = QDate::currentDate());
