#pragma once

#include <QImage>
#include <QSize>

#include <vector>

class LayeredView;
class QPainter;

// Draws the photo view into a painter the size of the view's client area: the
// background (with the soft shadow around the photo), the visible layers in order with
// their opacity and turn, the optional pixel grid, the layer boxes and the current
// layer's handles. `quality` chooses smooth scaling; the widget draws fast while the
// zoom changes and smooth once it rests. The smooth pass resamples each layer to its
// size on screen with the bicubic filter (averaging when it reduces) and keeps the
// result in `cache`, so repaints at the same zoom, while a layer is dragged, cost
// little; turned layers are then turned with bilinear smoothing.
namespace ViewRenderer {

// The layers as last resampled for the screen, one entry per layer.
struct Cache
{
    struct Entry
    {
        qint64 Key = 0;
        QSize Size;
        QImage Scaled;
    };
    std::vector<Entry> Layers;
};

void Paint(QPainter& painter, const LayeredView& view, bool quality, Cache* cache = nullptr);
} // namespace ViewRenderer
