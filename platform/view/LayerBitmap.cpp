/*
 * Resizes a layer bitmap while keeping its drawn pixels, and picks the colour key used for its
 * transparency.
 */
#include "platform/view/LayerBitmap.h"

#include <QPainter>

void LayerBitmap::SetSize(int width, int height)
{
    if (width == Width() && height == Height())
        return;
    QImage next(std::max(0, width), std::max(0, height), HasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!IsEmpty() && !next.isNull()) {
        QPainter p(&next);
        // Source mode copies alpha as it is instead of blending it over the white fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, Image());
    }
    SetImage(std::move(next));
}

bool LayerBitmap::TransparentKey(QRgb& key) const
{
    if (!Transparent || IsEmpty())
        return false;
    key = TransparentMode == tmFixed ? TransparentColor : Image().pixel(0, Height() - 1);
    return true;
}
