#include "platform/imagefiles/FilePreview.h"

#include "platform/imagefiles/CmykJpeg.h"
#include "platform/imagefiles/ColorProfile.h"
#include "platform/imagefiles/ExifOrientation.h"
#include "platform/imagefiles/FileMetadata.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/imagefiles/JpegSegments.h"
#include "platform/imagefiles/RawCodec.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include <exception>
#include <optional>

namespace {

QImage FittedPreview(const QImage& image, int side)
{
    if (image.width() <= side && image.height() <= side)
        return image;
    // A photo can be tens of megapixels: a fast step down first, then a smooth one.
    const QImage near = image.width() > 4 * side || image.height() > 4 * side
                            ? image.scaled(4 * side, 4 * side, Qt::KeepAspectRatio, Qt::FastTransformation)
                            : image;
    return near.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A JPEG in memory through Qt's reader, which gives the stored size without decoding.
class MemoryJpeg
{
public:
    explicit MemoryJpeg(const QByteArray& jpeg)
    {
        buffer.setData(jpeg);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat("jpeg");
        reader.setAutoTransform(false);
    }

    QSize Stored() const { return reader.size(); }

    // Decoded through libjpeg's scaled decoding (Qt's reader asks for it when given a
    // smaller size): each block yields only as many pixels as the size needs, which
    // spares most of the work of a whole decode. Still as stored, not turned.
    QImage Reduced(int side)
    {
        const QSize stored = Stored();
        if (stored.isEmpty())
            return {};
        if (stored.width() > side || stored.height() > side)
            reader.setScaledSize(stored.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        QImage image;
        if (!reader.read(&image))
            return {};
        return image.convertToFormat(QImage::Format_RGB32);
    }

private:
    QBuffer buffer;
    QImageReader reader;
};

// The EXIF thumbnail a camera writes (160 x 120 as a rule) when it shows the photo at
// the preview's size at least: the whole entropy-coded photo then need not be read.
// Cameras put a photo of another shape into the thumbnail's shape with bars, which are
// cut off here; a thumbnail too small for the preview is not used.
QImage ExifThumbnail(const QByteArray& thumbnail, QSize stored, int side)
{
    if (thumbnail.isEmpty() || stored.isEmpty())
        return {};
    const QImage thumb = QImage::fromData(thumbnail, "jpeg");
    if (thumb.isNull())
        return {};
    const QSize shown = stored.scaled(thumb.size(), Qt::KeepAspectRatio);
    const QSize wanted = stored.scaled(side, side, Qt::KeepAspectRatio).boundedTo(stored);
    if (shown.width() < wanted.width() || shown.height() < wanted.height())
        return {};
    QRect photo(QPoint((thumb.width() - shown.width()) / 2, (thumb.height() - shown.height()) / 2), shown);
    // The thumbnail's compression smears the bars' edges into the photo: a line more goes.
    if (shown.height() < thumb.height())
        photo.adjust(0, 1, 0, -1);
    if (shown.width() < thumb.width())
        photo.adjust(1, 0, -1, 0);
    return thumb.copy(photo)
        .scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// A JPEG photo as the load turns it and converts its colours; null when it is cut off
// or damaged. A CMYK photo needs its profile on the ink values: loaded whole.
std::optional<QImage> JpegPreview(const QByteArray& data, int side)
{
    if (!JpegSegments::IsComplete(data))
        return QImage();
    const FileMetadata meta = FileMetadata::Read(data);
    if (CmykJpeg::IsCmykProfile(meta.Icc))
        return std::nullopt;
    MemoryJpeg jpeg(data);
    QImage image = ExifThumbnail(meta.Thumbnail, jpeg.Stored(), side);
    if (image.isNull())
        image = jpeg.Reduced(side);
    if (image.isNull())
        return std::nullopt; // the load's own decoder says whether it is a picture
    ColorProfile::ToSrgb(image, meta.Icc);
    image.setColorSpace(QColorSpace());
    return ExifOrientation::Upright(std::move(image), meta.Orientation);
}

// A raw file's embedded thumbnail, upright as the developed photo is; nullopt when the
// file is no raw file or its thumbnail cannot be read.
std::optional<QImage> RawPreview(const QByteArray& data, int side)
{
    RawCodec::Thumbnail thumb;
    switch (RawCodec::ExtractThumbnail(data, thumb)) {
    case RawCodec::Result::NotRaw: return std::nullopt;
    case RawCodec::Result::Broken: return QImage();
    case RawCodec::Result::Decoded: break;
    }
    QImage image = !thumb.Jpeg.isEmpty() ? MemoryJpeg(thumb.Jpeg).Reduced(side) : FittedPreview(thumb.Image, side);
    if (image.isNull())
        return std::nullopt;
    return ExifOrientation::Upright(std::move(image), thumb.Orientation);
}

} // namespace

QImage FilePreview::Load(const QString& fileName, int side)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    file.close();
    // Raw files are asked for as the load asks for them: those no reader of Qt's claims,
    // and TIFF structures.
    const QByteArray format = ImageIO::QtFormat(data);
    std::optional<QImage> small = format == "jpeg"                       ? JpegPreview(data, side)
                                  : format.isEmpty() || format == "tiff" ? RawPreview(data, side)
                                                                         : std::nullopt;
    if (small)
        return *small;
    Picture picture;
    IOParams io;
    try {
        ImageIO::LoadFromFileAuto(fileName, picture, io);
    } catch (const std::exception&) {
        return {}; // the open itself will say why
    }
    return FittedPreview(picture.Image(), side);
}
