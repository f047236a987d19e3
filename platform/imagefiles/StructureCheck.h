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
    // The icon directory fits in the file (6-byte header, 16 bytes per entry), and every
    // entry's data lies within it.
    static bool IcoComplete(const QByteArray& ico);
};
