/*
 * Builds Pictures whose non-null pixels are kept only as Format_RGB32 or Format_ARGB32, converting
 * any other format on the way in.
 */
#include "platform/imaging/Picture.h"

namespace {
QImage Normalised(QImage image)
{
    if (image.isNull())
        return image;
    // A null image is returned as it is; any format with alpha, premultiplied ones included,
    // becomes ARGB32.
    const QImage::Format wanted = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != wanted)
        image = image.convertToFormat(wanted);
    return image;
}
} // namespace

Picture::Picture(QImage image, int x, int y) : img(Normalised(std::move(image))), dpiX(x), dpiY(y) { }

Picture::Picture(int width, int height, QColor fill) : img(width, height, QImage::Format_RGB32) { img.fill(fill); }

void Picture::SetImage(QImage image) { img = Normalised(std::move(image)); }
