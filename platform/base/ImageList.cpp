/*
 * Keeps only SVG file names when they are added and renders each icon on first request, caching it
 * in the mutable icon list. Each icon holds a pixmap at the list's size and one at twice that
 * size.
 */
#include "platform/base/ImageList.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

QPixmap ImageList::RenderSvg(const QString& fileName, QSize size, qreal ratio)
{
    // For example, a 16x16 list at ratio 2.0 gives a 32x32 image, and the pixmap's ratio of 2 lays
    // it out as 16x16 again.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(fileName);
    // An unreadable file stays a transparent picture, so the index still gives an icon.
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

int ImageList::AddSvg(const QString& fileName)
{
    files.append(fileName);
    return Count() - 1;
}

QIcon ImageList::Icon(int index) const
{
    if (index < 0 || index >= Count())
        return QIcon();
    // AddSvg appends names only, so the cache grows to match here, holding null icons until they
    // are rendered.
    if (icons.size() < files.size())
        icons.resize(files.size());
    QIcon& icon = icons[index];
    if (icon.isNull()) {
        icon.addPixmap(RenderSvg(files.at(index), size, 1.0));
        icon.addPixmap(RenderSvg(files.at(index), size, 2.0));
    }
    return icon;
}
