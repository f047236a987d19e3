#pragma once

#include <QFlags>

// Names the photo view shares with the code that drives it.

// Layer items of the mouse interaction.
enum MouseInteractLayersItem {
    mlMoveLayers = 0x1,
    mlResizeLayers = 0x2,
    mlRotateLayers = 0x4,
};
Q_DECLARE_FLAGS(MouseInteractLayersSet, MouseInteractLayersItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(MouseInteractLayersSet)

// General items of the mouse interaction.
enum MouseInteractGeneralItem {
    miScroll = 0x1,
};
Q_DECLARE_FLAGS(MouseInteractGeneralSet, MouseInteractGeneralItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(MouseInteractGeneralSet)

// What the user did to a layer with the mouse; reported when the gesture ends.
enum LayerEvent {
    ielMoved,
    ielResized,
    ielRotated,
    ielSelected,
};

// What an undo snapshot copies.
enum UndoSource {
    ieuImage,
};

enum BackgroundStyles {
    iebsSolid,
    iebsSoftShadow,
};

// Cursor ids. The three drawn for this program carry the numbers their resources had;
// the standard ones keep the class library's values.
namespace ViewCursor {
constexpr int CrossHair = 1785; // thin cross-hair with an inverted square: the view's default
constexpr int OpenHand = 1782;
constexpr int Pipette = 1798;
constexpr int crDefault = 0;
constexpr int crArrow = -2;
constexpr int crSizeNESW = -6;
constexpr int crSizeNS = -7;
constexpr int crSizeNWSE = -8;
constexpr int crSizeWE = -9;
constexpr int crHourGlass = -11;
constexpr int crSizeAll = -22;
} // namespace ViewCursor
