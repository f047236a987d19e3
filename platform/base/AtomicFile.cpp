#include "platform/base/AtomicFile.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A save file that hands what is written to the disk every few megabytes, while the
// writer goes on producing the rest: the sync before the rename then waits for the
// last piece instead of for the whole of a large file.
class WritebackFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 n = QSaveFile::writeData(data, len);
        if (n > 0 && (written += n) - handedOver >= Step) {
            // Only a start: sync_file_range returns without waiting for the disk. The few
            // bytes still in Qt's buffer go with the next piece.
            ::sync_file_range(handle(), handedOver, written - handedOver, SYNC_FILE_RANGE_WRITE);
            handedOver = written;
        }
        return n;
    }

private:
    static constexpr qint64 Step = qint64(4) << 20;
    qint64 written = 0, handedOver = 0;
};

} // namespace

void WriteFileAtomically(const QString& fileName, const std::function<bool(QFileDevice&)>& write)
{
    WritebackFile file(fileName);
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
