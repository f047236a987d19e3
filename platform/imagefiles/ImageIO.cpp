#include "platform/imagefiles/ImageIO.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Error.h"
#include "platform/imagefiles/CmykJpeg.h"
#include "platform/imagefiles/ColorProfile.h"
#include "platform/imagefiles/DecodeBands.h"
#include "platform/imagefiles/ExifOrientation.h"
#include "platform/imagefiles/FileMetadata.h"
#include "platform/imagefiles/Jpeg2000Codec.h"
#include "platform/imagefiles/JpegDecoder.h"
#include "platform/imagefiles/JpegEncoder.h"
#include "platform/imagefiles/JpegSegments.h"
#include "platform/imagefiles/MetafileCodec.h"
#include "platform/imagefiles/PdfPage.h"
#include "platform/imagefiles/RawCodec.h"
#include "platform/imagefiles/StructureCheck.h"
#include "platform/imaging/Processor.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <new>
#include <optional>

namespace {
constexpr double InchesPerMetre = 0.0254;

struct Decoded
{
    QImage Image;
    QByteArray Type;
    int DpiX = 0, DpiY = 0; // from the format itself, 0 when it says nothing
    QByteArray Icc;
    bool HasMetadata = false; // a format Exiv2 may know
    // A JPEG's metadata is read before its pixels, which are then turned upright and
    // converted while they are decoded (as the load options ask): Settled.
    std::optional<FileMetadata> Meta;
    bool Settled = false;
    // A camera raw file, developed upright into sRGB by LibRaw, which turned it by RawOrientation.
    bool Raw = false;
    int RawOrientation = 1;
};

int DpiFromDpm(int dpm) { return int(std::lround(dpm * InchesPerMetre)); }
int DpmFromDpi(int dpi) { return int(std::lround(dpi / InchesPerMetre)); }

// The largest picture of an icon file; the first of equal size.
bool LargestEntry(QImageReader& reader, QImage& out)
{
    qint64 bestArea = -1;
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        QImage entry;
        if (reader.read(&entry) && qint64(entry.width()) * entry.height() > bestArea) {
            bestArea = qint64(entry.width()) * entry.height();
            out = entry;
        }
    }
    return bestArea > 0;
}

enum class Outcome { Read, Unsupported, Broken };

Outcome ReadRaster(const QByteArray& data, const IOParams& io, Decoded& d, QString& error)
{
    QImageReader::setAllocationLimit(ImageIO::AllocationLimitMB);
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false); // the EXIF orientation is applied by the load option
    d.Type = reader.format();
    if (d.Type.isEmpty())
        return Outcome::Unsupported;
    std::optional<DecodeBands> bands;
    if (d.Type == "jpeg") {
        d.Meta = FileMetadata::Read(data);
        bands.emplace(io.JPEG_EnableAdjustOrientation ? d.Meta->Orientation : 1, d.Meta->Icc, io.EnableCMS);
    }
    const auto direct = d.Type == "jpeg" ? JpegDecoder::Decode(data, qint64(ImageIO::AllocationLimitMB) << 20, d.Image,
                                                               d.Icc, error, &*bands)
                                         : JpegDecoder::Result::NotHandled;
    if (direct == JpegDecoder::Result::Broken)
        return Outcome::Broken;
    // An icon's header may declare tens of thousands of pictures in a few bytes, and
    // Qt's reader looks for each of them: its directory is checked first.
    if (d.Type == "ico" && !StructureCheck::IcoComplete(data)) {
        error = QStringLiteral("Bilddaten unvollständig");
        return Outcome::Broken;
    }
    const bool read = direct == JpegDecoder::Result::Decoded ? true
                      : d.Type == "ico"                      ? LargestEntry(reader, d.Image)
                                                             : reader.read(&d.Image);
    if (!read) {
        error = reader.errorString();
        return Outcome::Broken;
    }
    const bool complete = d.Type == "jpeg"  ? JpegSegments::IsComplete(data)
                          : d.Type == "gif" ? StructureCheck::GifFirstFrameComplete(data)
                          : d.Type == "bmp" ? StructureCheck::BmpComplete(data)
                                            : true;
    if (!complete) {
        error = QStringLiteral("Bilddaten unvollständig");
        return Outcome::Broken;
    }
    // Qt leaves its default where the file gives no resolution.
    const int defaultDpm = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    if (std::abs(d.Image.dotsPerMeterX() - defaultDpm) > 1) {
        d.DpiX = DpiFromDpm(d.Image.dotsPerMeterX());
        d.DpiY = DpiFromDpm(d.Image.dotsPerMeterY());
    }
    if (direct == JpegDecoder::Result::Decoded) {
        d.Image = bands->Finish();
        d.Settled = true;
    }
    d.HasMetadata = d.Type == "jpeg" || d.Type == "png" || d.Type == "tiff" || d.Type == "webp";
    return Outcome::Read;
}

// The format Qt's readers take the file for by its content; empty when none does.
Outcome Decode(const QByteArray& data, const IOParams& io, Decoded& d, QString& error)
{
    if (Jpeg2000Codec::IsJp2(data) || Jpeg2000Codec::IsCodestream(data)) {
        d.Type = Jpeg2000Codec::IsJp2(data) ? "jp2" : "j2k";
        Jpeg2000Codec::Decoded j;
        if (!Jpeg2000Codec::Decode(data, j, error))
            return Outcome::Broken;
        d.Image = j.Image;
        d.DpiX = j.DpiX;
        d.DpiY = j.DpiY;
        d.Icc = j.Icc;
        d.HasMetadata = true; // EXIF in a uuid box
        return Outcome::Read;
    }
    if (MetafileCodec::IsEmf(data)) {
        d.Type = "emf";
        return MetafileCodec::DecodeEmf(data, d.Image, error) ? Outcome::Read : Outcome::Broken;
    }
    if (MetafileCodec::IsWmf(data)) {
        d.Type = "wmf";
        return MetafileCodec::DecodeWmf(data, d.Image, error) ? Outcome::Read : Outcome::Broken;
    }
    // Camera raw files: most are TIFF structures, which Qt's TIFF reader would take for
    // their small embedded preview, so RawCodec is asked before it (it hands a TIFF to
    // LibRaw only when its structure holds raw data); the rest no other reader claims.
    if (const QByteArray claimed = ImageIO::QtFormat(data); claimed.isEmpty() || claimed == "tiff") {
        RawCodec::Options options;
        options.UseCameraWB = io.RAW_UseCameraWB;
        options.AutoAdjustColors = io.RAW_AutoAdjustColors;
        RawCodec::Decoded raw;
        switch (RawCodec::Decode(data, options, qint64(ImageIO::AllocationLimitMB) << 20, raw, error)) {
        case RawCodec::Result::NotRaw: break;
        case RawCodec::Result::Broken: return Outcome::Broken;
        case RawCodec::Result::Decoded:
            d.Type = raw.IsDng ? "dng" : "raw";
            d.Image = std::move(raw.Image);
            d.Raw = d.Settled = true;
            d.RawOrientation = raw.Orientation;
            d.HasMetadata = true; // Exiv2 reads the EXIF of the common raw formats
            return Outcome::Read;
        }
    }
    return ReadRaster(data, io, d, error);
}

// The resolution a file states. A JPEG may state it three times, and editors update
// EXIF and the Photoshop record but often leave a stale JFIF density behind: EXIF
// first, then Photoshop's resolution record, then JFIF, as exiftool and ImageMagick
// read them. Other formats have one field of their own, EXIF only as a stand-in.
// Nothing stated (or nonsense) gives the default.
void Resolution(const QByteArray& data, const Decoded& d, const FileMetadata& meta, int& dpiX, int& dpiY)
{
    const auto use = [&](int x, int y) {
        if (x <= 0 || y <= 0)
            return false;
        dpiX = x;
        dpiY = y;
        return true;
    };
    if (d.Type == "jpeg") {
        int psX = 0, psY = 0;
        if (use(meta.ExifDpiX, meta.ExifDpiY) || (JpegSegments::PhotoshopResolution(data, psX, psY) && use(psX, psY)) ||
            use(d.DpiX, d.DpiY))
            return;
    } else if (use(d.DpiX, d.DpiY) || use(meta.ExifDpiX, meta.ExifDpiY)) {
        return;
    }
    dpiX = dpiY = Picture::DefaultDpi;
}

QImage Normalised(QImage image)
{
    const auto wanted = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return image.format() == wanted ? image : std::move(image).convertToFormat(wanted);
}

// Pixels as a format without alpha shows them: over white paper.
QImage OverWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

QByteArray EncodeWithQt(const QImage& image, const QByteArray& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "tiff")
        writer.setCompression(1); // LZW: lossless and read everywhere
    if (!writer.write(image))
        throw Error(QStringLiteral("Das Bild konnte nicht kodiert werden: %1").arg(writer.errorString()));
    return bytes;
}

Error NotEncoded(const QString& format, const QString& why)
{
    return Error(QStringLiteral("Das Bild konnte nicht als %1 kodiert werden: %2").arg(format, why));
}

QByteArray EncodeJpeg(const QImage& image, int quality, int dpiX, int dpiY)
{
    QString why;
    QByteArray bytes = JpegEncoder::Encode(OverWhite(image), quality, dpiX, dpiY, why);
    if (bytes.isEmpty())
        throw NotEncoded(QStringLiteral("JPEG"), why);
    return bytes;
}

QImage WithDpi(const QImage& image, int dpiX, int dpiY)
{
    QImage out = image;
    out.setDotsPerMeterX(DpmFromDpi(dpiX));
    out.setDotsPerMeterY(DpmFromDpi(dpiY));
    return out;
}

// The extensions whose format is written by our own encoders or chosen by name; any
// other format Qt writes goes by its own name.
constexpr struct
{
    const char* Extension;
    const char* Format;
} NamedFormats[] = {{"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"jpe", "jpeg"}, {"tif", "tiff"}, {"tiff", "tiff"},
                    {"jp2", "jp2"},  {"bmp", "bmp"},   {"pdf", "pdf"},  {"png", "png"}};

QByteArray FormatFor(const QString& fileName)
{
    const QByteArray ext = QFileInfo(fileName).suffix().toLower().toLatin1();
    for (const auto& named : NamedFormats)
        if (ext == named.Extension)
            return named.Format;
    if (!ext.isEmpty() && QImageWriter::supportedImageFormats().contains(ext))
        return ext;
    return "jpeg";
}
QString NotEnoughMemory() { return QStringLiteral("Nicht genug Speicher."); }

// The file's bytes in `format`; throws Error with the reason.
QByteArray Encoded(const QString& fileName, const QByteArray& format, const Picture& pic, const IOParams& io, int dpiX,
                   int dpiY)
{
    // Only Qt's writers read the resolution from the image. Setting it there copies a
    // shared picture, which for a sheet is hundreds of megabytes, so the encoders of our
    // own get it as arguments and read the picture as it is.
    const QImage& image = pic.Image();
    if (format == "tiff" || format == "png")
        return FileMetadata::Write(EncodeWithQt(WithDpi(image, dpiX, dpiY), format), io, pic.Width(), pic.Height(),
                                   dpiX, dpiY);
    if (format == "bmp")
        return EncodeWithQt(WithDpi(OverWhite(image), dpiX, dpiY), "bmp");
    if (format == "jp2") {
        QString why;
        QByteArray bytes = Jpeg2000Codec::Encode(image, dpiX, dpiY, why);
        if (bytes.isEmpty())
            throw NotEncoded(QStringLiteral("JPEG 2000"), why);
        return bytes;
    }
    if (format == "pdf")
        return PdfPage::Encode(image, dpiX, dpiY, QFileInfo(fileName).completeBaseName());
    return EncodeWithQt(WithDpi(image, dpiX, dpiY), format);
}

} // namespace

QByteArray ImageIO::QtFormat(const QByteArray& data)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

QStringList ImageIO::WrittenExtensions()
{
    // As FormatFor reads them.
    QStringList extensions;
    for (const auto& named : NamedFormats)
        extensions << QString::fromLatin1(named.Extension);
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        if (const QString ext = QString::fromLatin1(format).toLower(); !extensions.contains(ext))
            extensions << ext;
    return extensions;
}

void ImageIO::LoadFromFileAuto(const QString& fileName, Picture& pic, IOParams& io)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    file.close();

    Decoded d;
    QString why;
    const Outcome outcome = Decode(data, io, d, why);
    if (outcome == Outcome::Unsupported)
        throw Error(QStringLiteral("Das Format der Datei \"%1\" wird nicht unterstützt.").arg(fileName));
    if (outcome == Outcome::Broken || d.Image.isNull())
        throw Error(QStringLiteral("Die Datei \"%1\" ist beschädigt oder unvollständig (%2).").arg(fileName, why));

    const FileMetadata meta = d.Meta ? *d.Meta : d.HasMetadata ? FileMetadata::Read(data) : FileMetadata();
    // The file's own profile; a colour space Qt derived from gamma alone is used but not kept.
    // A raw file's profile (if any) is that of its preview, not of the developed picture.
    const QByteArray icc = d.Raw ? QByteArray() : !meta.Icc.isEmpty() ? meta.Icc : d.Icc;
    bool inSrgb = false;
    if (io.EnableCMS && d.Type == "jpeg" && CmykJpeg::IsCmykProfile(icc))
        inSrgb = CmykJpeg::Decode(data, icc, d.Image);
    QImage image = Normalised(std::move(d.Image));
    int dpiX = 0, dpiY = 0;
    Resolution(data, d, meta, dpiX, dpiY);
    QByteArray exif = meta.ExifBlock;
    const int orientation = d.Raw ? d.RawOrientation : io.JPEG_EnableAdjustOrientation ? meta.Orientation : 1;
    if (orientation != 1) {
        if (!d.Settled)
            image = ExifOrientation::Upright(std::move(image), orientation);
        if (orientation >= 5)
            std::swap(dpiX, dpiY);
        exif = FileMetadata::UprightExif(exif);
    }
    if (io.EnableCMS && !inSrgb && !d.Settled)
        ColorProfile::ToSrgb(image, icc);
    image.setColorSpace(QColorSpace());

    pic = Picture(image, dpiX, dpiY);
    io.DpiX = dpiX;
    io.DpiY = dpiY;
    io.EXIF_HasEXIFData = meta.HasExif;
    io.EXIF_Software = meta.Software;
    io.ExifBlock = exif;
    io.IccProfile = icc;
    io.IPTC_Info = meta.Iptc;
    io.FileName = fileName;
    io.FileType = QString::fromLatin1(d.Type);
}

void ImageIO::SaveToFile(const QString& fileName, const Picture& pic, IOParams& io)
{
    const auto notSaved = [&](const QString& why) {
        return Error(QStringLiteral("Die Datei \"%1\" wurde nicht gespeichert: %2").arg(fileName, why));
    };
    if (pic.IsEmpty())
        throw notSaved(QStringLiteral("Es ist kein Bild zum Speichern vorhanden."));
    const QByteArray format = FormatFor(fileName);
    const int dpiX = pic.DpiX() > 1 ? pic.DpiX() : Picture::DefaultDpi;
    const int dpiY = pic.DpiY() > 1 ? pic.DpiY() : Picture::DefaultDpi;
    // Encoding errors get the file's name here; the atomic writer's own name it already.
    const auto encoding = [&](const auto& encode) {
        try {
            return encode();
        } catch (const Error& e) {
            throw notSaved(e.Message());
        } catch (const std::bad_alloc&) {
            throw notSaved(NotEnoughMemory());
        }
    };
    if (format == "jpeg") {
        // Straight into the file as it is compressed: a sheet's JPEG is tens of megabytes.
        const QList<JpegEncoder::Marker> markers =
            encoding([&] { return FileMetadata::JpegMarkers(io, pic.Width(), pic.Height(), dpiX, dpiY); });
        const QImage opaque = OverWhite(pic.Image());
        WriteFileAtomically(fileName, [&](QFileDevice& file) {
            return encoding([&] {
                QString why;
                if (JpegEncoder::EncodeTo(file, opaque, ImageIO::DefaultJpegQuality, dpiX, dpiY, markers, why))
                    return true;
                if (file.error() != QFileDevice::NoError)
                    return false; // the writer says why
                throw NotEncoded(QStringLiteral("JPEG"), why);
            });
        });
    } else {
        WriteFileAtomically(fileName, encoding([&] { return Encoded(fileName, format, pic, io, dpiX, dpiY); }));
    }
    io.DpiX = dpiX;
    io.DpiY = dpiY;
    io.FileName = fileName;
    io.FileType = QString::fromLatin1(format);
}

QByteArray ImageIO::SaveToJpegStream(const Picture& pic, int quality)
{
    if (pic.IsEmpty())
        throw Error(QStringLiteral("Es ist kein Bild zum Speichern vorhanden."));
    return EncodeJpeg(pic.Image(), quality, pic.DpiX(), pic.DpiY());
}

void ImageIO::InjectJpegIPTC(const QString& fileName, const QList<IptcItem>& items)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(fileName, file.errorString()));
    QByteArray jpeg = file.readAll();
    file.close();
    QByteArray iptc;
    try {
        iptc = items.isEmpty() ? QByteArray() : FileMetadata::EncodeIptc(items);
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("Die IPTC-Daten für \"%1\" konnten nicht erstellt werden: %2")
                        .arg(fileName, QString::fromLocal8Bit(e.what())));
    }
    if (!JpegSegments::ReplaceIptc(jpeg, iptc))
        throw Error(QStringLiteral("Die Datei \"%1\" ist kein vollständiges JPEG-Bild; die IPTC-Daten wurden nicht "
                                   "geschrieben.")
                        .arg(fileName));
    WriteFileAtomically(fileName, jpeg);
}
