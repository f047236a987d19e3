#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Camera raw files through LibRaw: every format LibRaw recognises by content (DNG, CR2,
// NEF, ARW and the others), developed into an upright 8-bit sRGB picture.
class RawCodec
{
public:
    enum class Result { Decoded, NotRaw, Broken };

    struct Options
    {
        // The white balance the camera recorded; without it (or where the camera recorded
        // none) LibRaw's daylight balance for the camera.
        bool UseCameraWB = true;
        // The automatic colour adjustment is LibRaw's automatic brightness (dcraw's usual
        // exposure): the picture is scaled so that its brightest 1 % of pixels just reach
        // white. It changes brightness, never the balance between the colours. Off, the
        // raw values are taken at the camera's nominal white level and often look dark.
        bool AutoAdjustColors = true;
    };

    struct Decoded
    {
        QImage Image; // RGB32, upright
        // The EXIF orientation (1..8) LibRaw turned the pixels by, so the caller can make
        // the EXIF data and the resolution match the upright picture.
        int Orientation = 1;
        bool IsDng = false;
    };

    // NotRaw when the file holds no raw data: a TIFF without any (RawLayout), or a file
    // LibRaw does not recognise (any other reader may take it). Broken with the reason in
    // `error` when it is raw but cut off, damaged or too large for `limitBytes`; the file
    // is then refused as a whole, never shown by its embedded preview.
    static Result Decode(const QByteArray& data, const Options& options, qint64 limitBytes, Decoded& out,
                         QString& error);

    // The camera's preview picture embedded in a raw file, for the file dialogs.
    struct Thumbnail
    {
        QByteArray Jpeg; // the preview as the camera's JPEG, or
        QImage Image;    // as pixels (RGB32); both empty when the file holds none LibRaw reads
        // Stored as the raw data are: the EXIF orientation (1..8) that turns it upright.
        int Orientation = 1;
    };
    // NotRaw as for Decode. Broken when the file is raw but cannot be opened or its raw
    // data are cut off: a photo that will not open gets no preview.
    static Result ExtractThumbnail(const QByteArray& data, Thumbnail& out);
};
