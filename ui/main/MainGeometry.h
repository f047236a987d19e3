#pragma once

#include "engine/LayerPos.h"

#include <QRect>

#include <optional>

// The main window's bounds as the position file keeps them: top edge in PosX, left edge
// in PosY, outer width and height.
TLayerPos WindowBoundsToLayerPos(const QRect& frame);

// The stored bounds to restore, or none. A window closed against the top or left screen
// edge stored a 0 there; such bounds are not restored at all, neither position nor size.
// Negative edges (a monitor left of or above the primary one) are restored.
std::optional<QRect> StoredWindowBounds(const TLayerPos& p);
