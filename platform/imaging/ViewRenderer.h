#pragma once

class LayeredView;
class QPainter;

// Draws the photo view into a painter the size of the view's client area: the
// background (with the soft shadow around the photo), the visible layers in order with
// their opacity and turn, the optional pixel grid, the layer boxes and the current
// layer's handles. `quality` chooses smooth scaling; the widget draws fast while the
// zoom changes and smooth once it rests.
namespace ViewRenderer {
void Paint(QPainter& painter, const LayeredView& view, bool quality);
}
