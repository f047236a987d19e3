#include "platform/base/AtomicFile.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QSaveFile>

#include <unistd.h>

void WriteFileAtomically(const QString& fileName, const std::function<bool(QFileDevice&)>& write)
{
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        // An exception leaves the temporary file uncommitted, and QSaveFile removes it.
        // Flushed and synced before the commit: QSaveFile renames even when its own final
        // flush fails, which would put a cut-off file in place of the good one.
        written = write(file) && file.flush() && ::fsync(file.handle()) == 0;
    }
    if (!written || !file.commit())
        throw Error(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    WriteFileAtomically(fileName, [&](QFileDevice& file) { return file.write(bytes) == bytes.size(); });
}
