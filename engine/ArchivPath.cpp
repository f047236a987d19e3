/*
 * Builds the archive's locations: the archive folder lives in the program's registry key, and each
 * archived file goes into a year/month folder under a year, month and padded-ID name.
 */
#include "engine/ArchivPath.h"

#include "engine/ClientRoutines.h"

namespace {

const QString ArchivFilesDir = QStringLiteral("ArchivFilesDir");

} // namespace

QString GetArchivPath() { return RegReadString(HKEY_CURRENT_USER, ProgramRegistryKey, ArchivFilesDir); }

void SetArchivPath(const QString& aPath) { SaveRegString(ArchivFilesDir, aPath); }

QString GetArchivSubDir(QDate day)
{
    // The month is padded to two digits, so month 3 gives "03" and the folders sort in calendar
    // order.
    return QStringLiteral("%1/%2").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0'));
}

QString GetArchivFileName(std::int64_t ID, QDate day)
{
    return QStringLiteral("%1_%2_%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(qlonglong(ID), 5, 10, QLatin1Char('0'));
}
