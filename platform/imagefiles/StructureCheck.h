#pragma once

#include <QByteArray>

// Whether a GIF or BMP file holds all the data its first picture needs. Qt's readers
// fill a cut-off picture with black and report success, so the load asks here first.
class StructureCheck
{
public:
    // The first frame's data blocks run to their terminator within the file.
    static bool GifFirstFrameComplete(const QByteArray& gif);
    // The file is as long as its header says, and uncompressed pixel rows all present.
    static bool BmpComplete(const QByteArray& bmp);
};
