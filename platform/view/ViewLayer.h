#pragma once

#include "platform/view/LayerBitmap.h"

#include <QRect>

#include <algorithm>

// One layer of the photo view: its picture and where and how it is drawn. Position and
// size are in pixels of layer 0 (the photo); a size of 0 follows the picture's own size.
class ViewLayer
{
public:
    ViewLayer() = default;
    explicit ViewLayer(LayerBitmap picture) : Bitmap(std::move(picture)) { }

    LayerBitmap Bitmap;

    int PosX = 0;
    int PosY = 0;
    bool Visible = true;
    bool VisibleBox = true;
    bool Selectable = true;
    int Transparency = 255; // 0 invisible ... 255 opaque
    double Rotate = 0;      // degrees, counter-clockwise, about the layer's centre

    int Width() const { return width > 0 ? width : Bitmap.Width(); }
    int Height() const { return height > 0 ? height : Bitmap.Height(); }
    void SetWidth(int w) { width = std::max(0, w); }
    void SetHeight(int h) { height = std::max(0, h); }

    QRect Rect() const { return {PosX, PosY, Width(), Height()}; }

private:
    int width = 0;
    int height = 0;
};
