#pragma once

#include "platform/imaging/Picture.h"

#include <QByteArray>
#include <QFuture>
#include <QList>

#include <atomic>
#include <memory>

class QTemporaryFile;

// One picture of the undo list and the index of the layer it came from. It starts as
// a shared copy of the picture; packing compresses it losslessly (zstd, in row bands)
// and moves the packed bytes into a temporary file, so older snapshots of a large
// photo cost disk space instead of memory. Packing can run on a background thread
// while the user goes on editing: whatever needs the packed state (Restore,
// IsCompact) waits for it, and destroying a snapshot stops its packing.
class UndoSnapshot
{
public:
    UndoSnapshot(const Picture& picture, int layer);
    ~UndoSnapshot();
    UndoSnapshot(const UndoSnapshot&) = delete;
    UndoSnapshot& operator=(const UndoSnapshot&) = delete;

    int Layer() const { return layer; }
    bool IsCompact() const;

    // Packs on the calling thread.
    void Compact();
    // Starts packing on a background thread and returns at once.
    void CompactInBackground();
    bool IsPacking() const { return !packing.isFinished(); }
    void WaitForPacking() const;

    // The picture as it was taken.
    Picture Restore() const;

private:
    struct Band
    {
        qint64 Offset = 0; // in the spill file
        qint64 Size = 0;   // packed bytes
        QByteArray Packed; // empty once spilled
        int FirstRow = 0;
        int Rows = 0;
    };

    // Runs on the packing thread; reads `raw` and sets the members below `raw` only
    // after the last band.
    void Pack();

    const int layer;
    mutable Picture raw; // null once compact
    // What Restore needs to rebuild a compact picture.
    int width = 0, height = 0, dpiX = 0, dpiY = 0;
    QImage::Format format = QImage::Format_Invalid;
    QList<Band> bands;
    std::unique_ptr<QTemporaryFile> spill;

    mutable QFuture<void> packing;
    std::atomic<bool> stop{false};
};
