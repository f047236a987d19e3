// The processing operations of ViewProcessor, apart from its undo list, so that a
// program that only shows pictures does not link the picture kernels.
#include "platform/view/ViewProcessor.h"

#include "platform/view/LayeredView.h"

#include "platform/imaging/ParallelRows.h"
#include "platform/imaging/PictureBuffer.h"

#include <QColorSpace>

#include <cstring>

namespace {
constexpr bool InPlace = true;

// An operation that writes into the picture the undo snapshot shares would make Qt
// copy it on the first write: on one thread, into memory faulted in 4 KB at a time,
// which for a large photo costs far more than the operation. The same copy on every
// core into large pages takes a fraction of that.
void MakeWritable(Picture& p)
{
    const QImage& img = std::as_const(p).Image();
    if (img.isNull() || img.isDetached())
        return;
    QImage copy = proc::NewImage(img.width(), img.height(), img.hasAlphaChannel());
    if (copy.format() != img.format())
        return; // Qt copies it when it is written
    const uchar* from = img.constBits();
    uchar* to = copy.bits();
    const qsizetype fromStride = img.bytesPerLine(), toStride = copy.bytesPerLine();
    const size_t rowBytes = size_t(img.width()) * 4;
    proc::ParallelRows(img.height(), img.width(), [&](int first, int end) {
        for (int y = first; y < end; ++y)
            std::memcpy(to + y * toStride, from + y * fromStride, rowBytes);
    });
    copy.setDotsPerMeterX(img.dotsPerMeterX());
    copy.setDotsPerMeterY(img.dotsPerMeterY());
    copy.setColorSpace(img.colorSpace());
    p.Image() = std::move(copy);
}
} // namespace

template <class Op>
void ViewProcessor::Run(Op op, bool inPlace)
{
    // The snapshot joins the list only when the operation succeeded, so a failed one
    // leaves no step behind; the layer gets its picture back should the operation have
    // thrown half-way. The copy is shared: it costs nothing until the operation writes,
    // and an operation that writes in place gets its own copy made on every core first.
    const Picture before = view.IEBitmap();
    const int layer = view.LayersCurrent();
    try {
        if (inPlace)
            MakeWritable(view.IEBitmap());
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
    Run([](Picture& p) { proc::ConvertToGray(p); }, InPlace);
}

void ViewProcessor::WhiteBalance_AutoWhite()
{
    Run([](Picture& p) { proc::WhiteBalance_AutoWhite(p); }, InPlace);
}

void ViewProcessor::WhiteBalance_WhiteAt(int x, int y)
{
    Run([&](Picture& p) { proc::WhiteBalance_WhiteAt(p, x, y); }, InPlace);
}

void ViewProcessor::AdjustGainOffset()
{
    Run([](Picture& p) { proc::AdjustGainOffset(p); }, InPlace);
}

void ViewProcessor::SetTransparentColors(QRgb minColor, QRgb maxColor, int alpha)
{
    // Without alpha the picture is converted to a new one first.
    Run([&](Picture& p) { proc::SetTransparentColors(p, minColor, maxColor, alpha); }, view.IEBitmap().HasAlpha());
}

void ViewProcessor::ApplyCurves(const proc::Lut& red, const proc::Lut& green, const proc::Lut& blue,
                                const proc::Lut& all)
{
    Run([&](Picture& p) { proc::ApplyCurves(p, red, green, blue, all); }, InPlace);
}

QRgb ViewProcessor::CalcAverageRGB() const { return proc::CalcAverageRGB(view.IEBitmap()); }
