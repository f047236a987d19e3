// The processing operations of ViewProcessor, apart from its undo list, so that a
// program that only shows pictures does not link the picture kernels.
#include "platform/view/ViewProcessor.h"

#include "platform/view/LayeredView.h"

template <class Op>
void ViewProcessor::Run(Op op)
{
    // The snapshot joins the list only when the operation succeeded, so a failed one
    // leaves no step behind; the layer gets its picture back should the operation have
    // thrown half-way. The copy is shared: it costs nothing until the operation writes.
    const Picture before = view.IEBitmap();
    const int layer = view.LayersCurrent();
    try {
        op(static_cast<Picture&>(view.IEBitmap()));
    } catch (...) {
        static_cast<Picture&>(view.IEBitmap()) = before;
        throw;
    }
    if (AutoUndo)
        undo.Push(before, layer);
    view.Update();
}

QColor ViewProcessor::Fill(QColor background) const { return background.isValid() ? background : view.Background; }

void ViewProcessor::Crop(int x, int y, int w, int h, QColor background)
{
    Run([&](Picture& p) { proc::Crop(p, x, y, w, h, Fill(background)); });
}

void ViewProcessor::ImageResize(int newWidth, int newHeight, proc::HAlign h, proc::VAlign v, QColor background,
                                int fillAlpha)
{
    Run([&](Picture& p) { proc::ImageResize(p, newWidth, newHeight, h, v, Fill(background), fillAlpha); });
}

void ViewProcessor::Rotate(double angle, bool antialias, proc::Filter filter, QColor background)
{
    Run([&](Picture& p) { proc::Rotate(p, angle, antialias, filter, Fill(background)); });
}

void ViewProcessor::MakeTile(int columns, int rows)
{
    Run([&](Picture& p) { proc::MakeTile(p, columns, rows); });
}

void ViewProcessor::ResampleTo(int width, int height, proc::Filter filter, bool maintainAspectRatio)
{
    Run([&](Picture& p) { proc::Resample(p, width, height, filter, maintainAspectRatio); });
}

void ViewProcessor::ConvertToGray()
{
    Run([](Picture& p) { proc::ConvertToGray(p); });
}

void ViewProcessor::WhiteBalance_AutoWhite()
{
    Run([](Picture& p) { proc::WhiteBalance_AutoWhite(p); });
}

void ViewProcessor::WhiteBalance_WhiteAt(int x, int y)
{
    Run([&](Picture& p) { proc::WhiteBalance_WhiteAt(p, x, y); });
}

void ViewProcessor::AdjustGainOffset()
{
    Run([](Picture& p) { proc::AdjustGainOffset(p); });
}

void ViewProcessor::SetTransparentColors(QRgb minColor, QRgb maxColor, int alpha)
{
    Run([&](Picture& p) { proc::SetTransparentColors(p, minColor, maxColor, alpha); });
}

void ViewProcessor::ApplyCurves(const proc::Lut& red, const proc::Lut& green, const proc::Lut& blue,
                                const proc::Lut& all)
{
    Run([&](Picture& p) { proc::ApplyCurves(p, red, green, blue, all); });
}

QRgb ViewProcessor::CalcAverageRGB() const { return proc::CalcAverageRGB(view.IEBitmap()); }
