#include "platform/view/UndoSnapshot.h"

#include "platform/imaging/PictureBuffer.h"
#include "platform/base/Error.h"

#include <QDir>
#include <QMutex>
#include <QTemporaryFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <zstd.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {
// zstd's fastest level: a snapshot is packed on every processing operation, so speed
// matters more than the last few per cent.
constexpr int PackLevel = 1;
constexpr int BandCount = 32;

std::vector<int> Indices(qsizetype n)
{
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

Error Unreadable() { return Error(QStringLiteral("Der Rückgängig-Schritt konnte nicht gelesen werden.")); }

// Packing runs beside the user's next commands, which have every core's thread pool to
// themselves: half the cores pack, so a command started meanwhile still finds the rest.
QThreadPool& Packers()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
        return true;
    }();
    (void)sized;
    return pool;
}
} // namespace

UndoSnapshot::UndoSnapshot(const Picture& picture, int layerIndex) : layer(layerIndex), raw(picture) { }

UndoSnapshot::~UndoSnapshot()
{
    stop = true;
    packing.waitForFinished();
}

bool UndoSnapshot::IsCompact() const
{
    WaitForPacking();
    return !bands.isEmpty();
}

void UndoSnapshot::WaitForPacking() const
{
    packing.waitForFinished();
    if (!bands.isEmpty())
        raw = Picture(); // let go here, on the thread that owns the picture it shares memory with
}

void UndoSnapshot::Compact()
{
    CompactInBackground();
    WaitForPacking();
}

void UndoSnapshot::CompactInBackground()
{
    if (IsCompact() || raw.IsEmpty())
        return;
    packing = QtConcurrent::run(&Packers(), [this] { Pack(); });
}

void UndoSnapshot::Pack()
{
    const QImage& img = std::as_const(raw).Image(); // the GUI thread leaves `raw` alone until packing is done
    const int w = img.width(), h = img.height();
    const uchar* pixels = img.constBits();
    const size_t bpl = static_cast<size_t>(img.bytesPerLine());

    const int rowsPerBand = std::max(1, (h + BandCount - 1) / BandCount);
    QList<Band> packed;
    for (int row = 0; row < h; row += rowsPerBand)
        packed.append(Band{0, 0, {}, row, std::min(rowsPerBand, h - row)});

    // Each band goes to disk as soon as it is packed, so the packed bytes of the whole
    // picture are never held at once. When the file cannot be written, the bands from
    // then on stay in memory.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/kadrello-undo-XXXXXX");
    bool spilling = file->open();
    qint64 offset = 0;
    QMutex writing;

    std::vector<char> failed(static_cast<size_t>(packed.size()), 0);
    auto indices = Indices(packed.size());
    QtConcurrent::blockingMap(&Packers(), indices, [&](int i) {
        if (stop) {
            failed[static_cast<size_t>(i)] = 1;
            return;
        }
        Band& b = packed[i];
        const size_t plain = static_cast<size_t>(b.Rows) * bpl;
        b.Packed.resize(static_cast<qsizetype>(ZSTD_compressBound(plain)));
        const size_t n = ZSTD_compress(b.Packed.data(), static_cast<size_t>(b.Packed.size()),
                                       pixels + static_cast<size_t>(b.FirstRow) * bpl, plain, PackLevel);
        if (ZSTD_isError(n)) {
            failed[static_cast<size_t>(i)] = 1;
            return;
        }
        b.Packed.resize(static_cast<qsizetype>(n));
        b.Size = b.Packed.size();
        const QMutexLocker lock(&writing);
        if (spilling && file->write(b.Packed) == b.Size && file->flush()) {
            b.Offset = offset;
            offset += b.Size;
            b.Packed = QByteArray();
        } else {
            spilling = false; // the file stays as it is; what was written before holds
            b.Packed.squeeze();
        }
    });
    if (stop || std::find(failed.begin(), failed.end(), 1) != failed.end())
        return; // stays an unpacked copy: costs memory, loses nothing (or the snapshot is going)

    width = w;
    height = h;
    format = img.format();
    dpiX = raw.DpiX();
    dpiY = raw.DpiY();
    if (offset > 0)
        spill = std::move(file);
    bands = std::move(packed);
}

Picture UndoSnapshot::Restore() const
{
    if (!IsCompact())
        return raw;

    // The view's pictures in large pages, which the first write faults in far faster.
    QImage img = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
                     ? proc::NewImage(width, height, format == QImage::Format_ARGB32)
                     : QImage(width, height, format);
    if (img.isNull())
        throw Error(QStringLiteral("Nicht genug Speicher, um den Rückgängig-Schritt zu laden."));
    // The spill file is mapped, so the packed bytes are not copied once more.
    const uchar* mapped = nullptr;
    QList<QByteArray> read(bands.size());
    if (spill) {
        mapped = spill->map(0, spill->size());
        for (qsizetype i = 0; !mapped && i < bands.size(); ++i) {
            const Band& b = bands[i];
            if (b.Packed.isEmpty() && !(spill->seek(b.Offset) && (read[i] = spill->read(b.Size)).size() == b.Size))
                throw Unreadable();
        }
    }

    uchar* bits = img.bits(); // taken once: worker threads must not call the detaching scanLine()
    const size_t bpl = static_cast<size_t>(img.bytesPerLine());
    std::vector<char> good(static_cast<size_t>(bands.size()), 0);
    auto indices = Indices(bands.size());
    QtConcurrent::blockingMap(indices, [&](int i) {
        const Band& b = bands[i];
        const void* src = !b.Packed.isEmpty() ? static_cast<const void*>(b.Packed.constData())
                          : mapped            ? static_cast<const void*>(mapped + b.Offset)
                                              : static_cast<const void*>(read[i].constData());
        const size_t want = static_cast<size_t>(b.Rows) * bpl;
        const size_t n =
            ZSTD_decompress(bits + static_cast<size_t>(b.FirstRow) * bpl, want, src, static_cast<size_t>(b.Size));
        good[static_cast<size_t>(i)] = !ZSTD_isError(n) && n == want;
    });
    if (mapped)
        spill->unmap(const_cast<uchar*>(mapped));
    if (std::find(good.begin(), good.end(), 0) != good.end())
        throw Unreadable();
    return Picture(std::move(img), dpiX, dpiY);
}
