#pragma once

#include <QImage>
#include <QString>

// A small picture of a file for the file dialogs' preview, made at every selection on
// the window's thread, so it is made without decoding the photo where the file allows:
// a camera raw file shows its embedded thumbnail (the camera's preview picture), a JPEG
// its EXIF thumbnail where that is large enough, else it is decoded at reduced size.
// Only other files are loaded whole.
class FilePreview
{
public:
    // The picture of `fileName` turned upright and in sRGB as a load gives it, reduced to
    // fit within side x side (a smaller one as it is). Null when the file gives no picture:
    // not one, or cut off or damaged so that loading it would fail.
    static QImage Load(const QString& fileName, int side);
};
