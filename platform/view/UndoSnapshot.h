#pragma once

#include "platform/imaging/Picture.h"

#include <QByteArray>
#include <QList>

#include <memory>

class QTemporaryFile;

// One picture of the undo list and the index of the layer it came from. It starts as
// a shared copy of the picture; `Compact` packs it losslessly (zstd, in row bands on
// all cores) and moves the packed bytes into a temporary file, so older snapshots of a
// large photo cost disk space instead of memory.
class UndoSnapshot
{
public:
    UndoSnapshot(const Picture& picture, int layer);
    ~UndoSnapshot();
    UndoSnapshot(const UndoSnapshot&) = delete;
    UndoSnapshot& operator=(const UndoSnapshot&) = delete;

    int Layer() const { return layer; }
    bool IsCompact() const { return !bands.isEmpty(); }

    void Compact();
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

    int layer;
    Picture raw; // null once compact
    // What Restore needs to rebuild a compact picture.
    int width = 0, height = 0, dpiX = 0, dpiY = 0;
    QImage::Format format = QImage::Format_Invalid;
    QList<Band> bands;
    std::unique_ptr<QTemporaryFile> spill;
};
