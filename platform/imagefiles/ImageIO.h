#pragma once

#include "platform/imagefiles/IOParams.h"
#include "platform/imaging/Picture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading and writing picture files with their metadata.
//
// Reading detects the format from the content, whatever the extension. A file that
// is truncated or corrupt fails the load: a partly decoded photo (grey below the cut,
// or blurred where progressive scans are missing) is never shown, because a
// passport photo made from it would look whole enough to be printed unnoticed.
// JPEG, GIF and BMP, whose readers fill a cut-off picture silently, and icon files,
// whose reader skips a broken entry, are checked for completeness; the other decoders
// report a cut themselves. A multi-page file needs only its first page, an icon file
// shows only its largest entry. Camera raw files are developed by LibRaw (RawCodec).
//
// Writing chooses the format by the extension and always goes through a temporary
// file in the target folder that replaces the target only when complete.
class ImageIO
{
public:
    // JPEG output for passport photos: quality 95 with full-resolution colour (4:4:4),
    // so that skin tones and the fine edges of hair keep their colour after printing.
    static constexpr int DefaultJpegQuality = 95;
    // Qt refuses pictures above its allocation limit (256 MB); a 100-megapixel photo
    // needs 400 MB as 8-bit RGBA and 800 MB while a 16-bit file is decoded.
    static constexpr int AllocationLimitMB = 1024;

    // Loads the first picture of the file into `pic` and what the file says about it
    // into `io` (resolution, EXIF, IPTC, ICC, name and type); the load options
    // JPEG_EnableAdjustOrientation, EnableCMS, RAW_AutoAdjustColors and RAW_UseCameraWB
    // are read from `io`. Throws Error with a German message naming the file and the
    // reason; `pic` and `io` then stay as they were.
    static void LoadFromFileAuto(const QString& fileName, Picture& pic, IOParams& io);
    // The format one of Qt's readers takes the bytes for; empty when none does.
    static QByteArray QtFormat(const QByteArray& data);

    // Writes `pic` in the format its extension names: .jpg/.jpeg (JFIF density, EXIF
    // with the software text and resolution when io.EXIF_HasEXIFData, the IPTC list),
    // .jp2, .bmp, .tif/.tiff (resolution, EXIF, IPTC), .png (likewise), .pdf (one
    // page with the picture at its physical size, centred, lossless). Any other
    // extension Qt can write is written by Qt; a missing or unknown one gives JPEG.
    // The resolution written is the picture's; `io` gets it, the file name and the
    // type. Throws Error with a German message; the target is then untouched.
    static void SaveToFile(const QString& fileName, const Picture& pic, IOParams& io);
    // The extensions (lower case, no dot) that SaveToFile writes in the format they name.
    static QStringList WrittenExtensions();

    // The picture as JPEG bytes with its JFIF density and no other metadata (thumbnails).
    static QByteArray SaveToJpegStream(const Picture& pic, int quality = DefaultJpegQuality);

    // Replaces the IPTC data of an existing JPEG file by exactly `items`; the scan
    // data and every other segment stay byte for byte. Throws Error with a German message
    // (the file unchanged) when the file is missing, no JPEG, or cannot be rewritten.
    static void InjectJpegIPTC(const QString& fileName, const QList<IptcItem>& items);
};
