#include "platform/view/ViewProcessor.h"

#include "platform/view/LayeredView.h"

#include <algorithm>

ViewProcessor::ViewProcessor(LayeredView& v) : view(v) { }

void ViewProcessor::SaveUndo(UndoSource) { undo.Push(view.IEBitmap(), view.LayersCurrent()); }

void ViewProcessor::Undo()
{
    if (undo.IsEmpty())
        return;
    const UndoSnapshot& s = undo.Newest();
    const int target = std::min(s.Layer(), view.LayersCount() - 1);
    Picture restored = s.Restore();
    LayerBitmap& bmp = view.Layers(target).Bitmap;
    bmp.SetImage(std::move(restored.Image()));
    bmp.SetDpi(restored.DpiX(), restored.DpiY());
    view.Update();
}
