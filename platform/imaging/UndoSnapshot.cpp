/*
 * Keeps one layer's picture for undo, either as the picture itself or, after Compact, as
 * zlib-packed bands of rows. The packed bands go to a temporary file when possible. Compact
 * records size, format and dpi, packs the bands in parallel and drops the picture. Restore
 * allocates an image of the same size and format and unpacks every band into it. It reads from
 * memory, from the mapped file or from a plain read of that file.
 */
#include "UndoSnapshot.h"

#include "platform/vcl/Error.h"

#include <QDir>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace {
// zlib's fastest level: a snapshot is packed on every processing operation, so speed
// matters more than the last few per cent.
constexpr int PackLevel = 1;
// Rows are split into at most this many bands, so packing and unpacking run one parallel job per
// band.
constexpr int BandCount = 16;

// blockingMap needs a sequence; indices 0..n-1 let each job address its own band.
std::vector<int> Indices(qsizetype n)
{
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}
} // namespace

UndoSnapshot::UndoSnapshot(const Picture& picture, int layerIndex) : layer(layerIndex), raw(picture) {}

UndoSnapshot::~UndoSnapshot() = default;

void UndoSnapshot::Compact()
{
    // A snapshot already compacted is not packed again, and an empty picture stays as it is.
    if (IsCompact() || raw.IsEmpty())
        return;
    const QImage& img = raw.Image();
    width = img.width();
    height = img.height();
    format = img.format();
    dpiX = raw.DpiX();
    dpiY = raw.DpiY();

    // Height 1000 gives 63 rows per band: 15 bands of 63 and one of 55. Height 10 gives 10 bands
    // of one row.
    const int rowsPerBand = std::max(1, (height + BandCount - 1) / BandCount);
    QList<Band> packed;
    for (int row = 0; row < height; row += rowsPerBand)
        packed.append(Band{0, 0, {}, row, std::min(rowsPerBand, height - row)});
    const qsizetype bpl = img.bytesPerLine();
    auto indices = Indices(packed.size());
    // Each job writes only its own band, and the list is not resized while the jobs run.
    QtConcurrent::blockingMap(indices, [&](int i) {
        Band& b = packed[i];
        // A band is its rows' whole scanlines, padding included, so Restore must rebuild with the
        // same width and format to get the same bytesPerLine.
        b.Packed = qCompress(img.constScanLine(b.FirstRow), static_cast<qsizetype>(b.Rows) * bpl, PackLevel);
        b.Size = b.Packed.size();
    });

    // Spill to disk; when that fails the packed bands simply stay in memory.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/kadrello-undo-XXXXXX");
    if (file->open()) {
        bool ok = true;
        qint64 offset = 0;
        // Bands lie end to end in list order, so each offset is the sum of the sizes before it.
        for (Band& b : packed) {
            b.Offset = offset;
            ok = ok && file->write(b.Packed) == b.Size;
            offset += b.Size;
        }
        // The in-memory copies are released, and the file kept, only when every write and the
        // flush succeeded. Otherwise the temporary file is removed when `file` is destroyed.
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

    // The spill file is mapped, so no second copy of the packed bytes is made.
    const uchar* mapped = nullptr;
    QList<QByteArray> read;
    if (spill) {
        mapped = spill->map(0, spill->size());
        // When mapping fails, each band's bytes are read in list order, which matches the
        // end-to-end layout written by Compact.
        if (!mapped) {
            spill->seek(0);
            for (const Band& b : bands)
                read.append(spill->read(b.Size));
        }
    }

    const qsizetype bpl = img.bytesPerLine();
    std::vector<char> good(static_cast<size_t>(bands.size()), 0);
    auto indices = Indices(bands.size());
    QtConcurrent::blockingMap(indices, [&](int i) {
        const Band& b = bands[i];
        QByteArray plain;
        if (!spill)
            plain = qUncompress(b.Packed);
        else if (mapped)
            plain = qUncompress(mapped + b.Offset, b.Size);
        else
            plain = qUncompress(read[i]);
        const qsizetype want = static_cast<qsizetype>(b.Rows) * bpl;
        // A band that fails to unpack, or unpacks to the wrong size, is left unwritten and marked
        // bad. The error is raised only after all jobs end.
        if (plain.size() != want)
            return;
        std::memcpy(img.scanLine(b.FirstRow), plain.constData(), static_cast<size_t>(want));
        good[static_cast<size_t>(i)] = 1;
    });
    // Unmapped only after blockingMap returns, since every job reads from the mapping.
    if (mapped)
        spill->unmap(const_cast<uchar*>(mapped));
    if (std::find(good.begin(), good.end(), 0) != good.end())
        throw Error(QStringLiteral("Der Rückgängig-Schritt konnte nicht gelesen werden."));

    Picture pic(std::move(img), dpiX, dpiY);
    return pic;
}
