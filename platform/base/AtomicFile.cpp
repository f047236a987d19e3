#include "platform/base/AtomicFile.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A save file that hands what is written to the disk every few megabytes, while the
// writer goes on producing the rest: the sync before the rename then waits for the
// last piece instead of for the whole of a large file.
//
// It is opened unbuffered, so every write comes through writeData. When the disk is
// full or the file would grow beyond the size allowed, the system writes what fits
// and Qt hands back the short count without an error, which would leave "Unknown
// error" as the reason; writing on after a short count has the system say why.
class WritebackFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        qint64 n = 0;
        while (n < len) {
            const qint64 more = QSaveFile::writeData(data + n, len - n);
            if (more <= 0)
                return -1; // the device holds the system's reason
            n += more;
        }
        if (n > 0 && (written += n) - handedOver >= Step) {
            // Only a start: sync_file_range returns without waiting for the disk.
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
    QString why;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written) {
        // An exception leaves the temporary file uncommitted, and QSaveFile removes it.
        // Synced before the commit: QSaveFile renames even when its own final sync fails,
        // which would put a cut-off file in place of the good one. A file system that
        // finds the disk full only now says so here.
        written = write(file);
        if (written && ::fsync(file.handle()) != 0) {
            why = QString::fromLocal8Bit(std::strerror(errno));
            written = false;
        }
    }
    if (!written || !file.commit())
        throw Error(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                        .arg(QDir::toNativeSeparators(fileName), why.isEmpty() ? file.errorString() : why));
}

void WriteFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    WriteFileAtomically(fileName, [&](QFileDevice& file) { return file.write(bytes) == bytes.size(); });
}
