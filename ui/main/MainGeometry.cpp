/*
 * Converts the main window's bounds to and from the stored form, which keeps the top edge in PosX
 * and the left edge in PosY.
 */
#include "ui/main/MainGeometry.h"

TLayerPos WindowBoundsToLayerPos(const QRect& frame)
{
    return TLayerPos{frame.top(), frame.left(), frame.width(), frame.height()};
}

std::optional<QRect> StoredWindowBounds(const TLayerPos& p)
{
    if (p.PosX == 0 || p.PosY == 0)
        return std::nullopt;
    return QRect(p.PosY, p.PosX, p.Width, p.Height);
}
