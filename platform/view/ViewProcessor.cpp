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
    // A snapshot gives back the pixels only: the layer keeps the print resolution its
    // load or the sheet gave it, which the file parameters hold as well.
    view.Layers(target).Bitmap.SetImage(std::move(s.Restore().Image()));
    view.Update();
}
