#include "platform/view/UndoSnapshot.h"

#include "platform/vcl/Error.h"

#include <QDir>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentMap>

#include <zstd.h>

#include <algorithm>
#include <numeric>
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
} // namespace

UndoSnapshot::UndoSnapshot(const Picture& picture, int layerIndex) : layer(layerIndex), raw(picture) { }

UndoSnapshot::~UndoSnapshot() = default;

void UndoSnapshot::Compact()
{
    if (IsCompact() || raw.IsEmpty())
        return;
    const QImage& img = raw.Image();
    width = img.width();
    height = img.height();
    format = img.format();
    dpiX = raw.DpiX();
    dpiY = raw.DpiY();

    const int rowsPerBand = std::max(1, (height + BandCount - 1) / BandCount);
    QList<Band> packed;
    for (int row = 0; row < height; row += rowsPerBand)
        packed.append(Band{0, 0, {}, row, std::min(rowsPerBand, height - row)});
    const size_t bpl = static_cast<size_t>(img.bytesPerLine());
    std::vector<char> failed(static_cast<size_t>(packed.size()), 0);
    auto indices = Indices(packed.size());
    QtConcurrent::blockingMap(indices, [&](int i) {
        Band& b = packed[i];
        const size_t plain = static_cast<size_t>(b.Rows) * bpl;
        b.Packed.resize(static_cast<qsizetype>(ZSTD_compressBound(plain)));
        const size_t n = ZSTD_compress(b.Packed.data(), static_cast<size_t>(b.Packed.size()),
                                       img.constScanLine(b.FirstRow), plain, PackLevel);
        if (ZSTD_isError(n)) {
            failed[static_cast<size_t>(i)] = 1;
            return;
        }
        b.Packed.resize(static_cast<qsizetype>(n));
        b.Packed.squeeze();
        b.Size = b.Packed.size();
    });
    if (std::find(failed.begin(), failed.end(), 1) != failed.end())
        return; // stays an unpacked copy: costs memory, loses nothing

    // Spill to disk; when that fails the packed bands simply stay in memory.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/kadrello-undo-XXXXXX");
    if (file->open()) {
        bool ok = true;
        qint64 offset = 0;
        for (Band& b : packed) {
            b.Offset = offset;
            ok = ok && file->write(b.Packed) == b.Size;
            offset += b.Size;
        }
        if (ok && file->flush()) {
            for (Band& b : packed)
                b.Packed = QByteArray();
            spill = std::move(file);
        }
    }
    bands = std::move(packed);
    raw = Picture();
}

Picture UndoSnapshot::Restore() const
{
    if (!IsCompact())
        return raw;

    QImage img(width, height, format);
    if (img.isNull())
        throw Error(QStringLiteral("Nicht genug Speicher, um den Rückgängig-Schritt zu laden."));

    // The spill file is mapped, so the packed bytes are not copied once more.
    const uchar* mapped = nullptr;
    QList<QByteArray> read;
    if (spill) {
        mapped = spill->map(0, spill->size());
        if (!mapped) {
            if (!spill->seek(0))
                throw Unreadable();
            for (const Band& b : bands)
                read.append(spill->read(b.Size));
        }
    }

    const size_t bpl = static_cast<size_t>(img.bytesPerLine());
    std::vector<char> good(static_cast<size_t>(bands.size()), 0);
    auto indices = Indices(bands.size());
    QtConcurrent::blockingMap(indices, [&](int i) {
        const Band& b = bands[i];
        const void* src = !spill   ? static_cast<const void*>(b.Packed.constData())
                          : mapped ? static_cast<const void*>(mapped + b.Offset)
                                   : static_cast<const void*>(read[i].constData());
        const size_t srcSize = !spill || mapped ? static_cast<size_t>(b.Size) : static_cast<size_t>(read[i].size());
        const size_t want = static_cast<size_t>(b.Rows) * bpl;
        const size_t n = ZSTD_decompress(img.scanLine(b.FirstRow), want, src, srcSize);
        good[static_cast<size_t>(i)] = !ZSTD_isError(n) && n == want;
    });
    if (mapped)
        spill->unmap(const_cast<uchar*>(mapped));
    if (std::find(good.begin(), good.end(), 0) != good.end())
        throw Unreadable();
    return Picture(std::move(img), dpiX, dpiY);
}
