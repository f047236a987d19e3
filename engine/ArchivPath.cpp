#include "engine/ArchivPath.h"

#include "engine/ClientRoutines.h"

namespace {

const QString ArchivFilesDir = QStringLiteral("ArchivFilesDir");

} // namespace

QString GetArchivPath() { return RegReadString(HKEY_CURRENT_USER, ProgramRegistryKey, ArchivFilesDir); }

void SetArchivPath(const QString& aPath) { SaveRegString(ArchivFilesDir, aPath); }
