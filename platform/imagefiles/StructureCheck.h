#pragma once

#include <QByteArray>

// Whether a GIF, BMP or icon file holds all the data its pictures need. Qt's readers
// fill a cut-off picture with black and report success, or skip a broken icon entry,
// so the load asks here first.
class StructureCheck
{
public:
    // The first frame's data blocks run to their terminator within the file.
    static bool GifFirstFrameComplete(const QByteArray& gif);
    // The file is as long as its header says, and uncompressed pixel rows all present.
    static bool BmpComplete(const QByteArray& bmp);
    // Every entry of the icon directory lies within the file.
    static bool IcoComplete(const QByteArray& ico);
};
