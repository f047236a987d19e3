#include "platform/vcl/AtomicFile.h"

#include "platform/vcl/Error.h"

#include <QDir>
#include <QSaveFile>

#include <unistd.h>

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // Flushed and synced before the commit: QSaveFile renames even when its own final
    // flush fails, which would put a cut-off file in place of the good one.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
                         && ::fsync(file.handle()) == 0;
    if (!written || !file.commit())
        throw Error(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}
