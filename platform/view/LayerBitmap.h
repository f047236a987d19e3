#pragma once

#include "platform/imaging/Picture.h"

#include <QRgb>

// How a bitmap marked `Transparent` chooses the colour it leaves out when drawn.
enum TransparentModes {
    tmAuto,  // the colour of the bitmap's bottom-left pixel
    tmFixed, // `TransparentColor`
};

// A layer's picture as a drawable bitmap: the pixels are the picture's (draw on
// Image() with a QPainter), plus the colour-key transparency that the view applies
// when it draws the layer.
class LayerBitmap : public Picture
{
public:
    using Picture::Picture;
    LayerBitmap(Picture picture) : Picture(std::move(picture)) { } // NOLINT: a picture is a bitmap

    bool Transparent = false;
    TransparentModes TransparentMode = tmAuto;
    QRgb TransparentColor = qRgb(255, 255, 255);

    // New size; what was drawn stays at the top-left, new area is white.
    void SetSize(int width, int height);

    // The colour left out when drawn; false when the bitmap is not transparent.
    bool TransparentKey(QRgb& key) const;
};
