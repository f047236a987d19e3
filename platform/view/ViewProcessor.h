#pragma once

#include "platform/imaging/Processor.h"
#include "platform/view/UndoList.h"
#include "platform/view/ViewTypes.h"

#include <QColor>

class LayeredView;

// The photo view's processor: the picture operations on the view's current layer,
// each preceded by an undo snapshot of that layer while `AutoUndo` is on, and the
// view's undo list. A colour left invalid means the view's `Background`.
// Undo always behaves as with AutoRedo off: no redo list is kept.
class ViewProcessor
{
public:
    explicit ViewProcessor(LayeredView& view);

    bool AutoUndo = true;

    int UndoLimit() const { return undo.Limit(); }
    void SetUndoLimit(int limit) { undo.SetLimit(limit); }
    int UndoCount() const { return undo.Count(); }
    bool CanUndo() const { return !undo.IsEmpty(); }

    // Copies the current layer's picture and remembers the layer's index.
    void SaveUndo(UndoSource source = ieuImage);
    // Writes the newest snapshot's picture back into its layer (the last layer when that
    // index is gone) and leaves it in the list; the layer keeps its resolution.
    void Undo();
    // Drops the newest snapshot.
    void ClearUndo() { undo.DropNewest(); }
    void ClearAllUndo() { undo.Clear(); }

    void Crop(int x, int y, int w, int h, QColor background = {});
    void ImageResize(int newWidth, int newHeight, proc::HAlign h, proc::VAlign v, QColor background = {},
                     int fillAlpha = 255);
    void Rotate(double angle, bool antialias, proc::Filter filter, QColor background = {});
    void MakeTile(int columns, int rows);
    void ResampleTo(int width, int height, proc::Filter filter, bool maintainAspectRatio = false);
    void ConvertToGray();
    void WhiteBalance_AutoWhite();
    void WhiteBalance_WhiteAt(int x, int y);
    void AdjustGainOffset();
    void SetTransparentColors(QRgb minColor, QRgb maxColor, int alpha);
    void ApplyCurves(const proc::Lut& red, const proc::Lut& green, const proc::Lut& blue, const proc::Lut& all);
    QRgb CalcAverageRGB() const;

private:
    // Snapshot (when AutoUndo), then `op` on the current layer's picture, then repaint.
    // `inPlace`: the operation writes into the picture it is given.
    template <class Op>
    void Run(Op op, bool inPlace = false);
    QColor Fill(QColor background) const;

    LayeredView& view;
    UndoList undo;
};
