/*
 * Runs every operation twice on the same pattern: once with a threshold so high that the picture
 * stays one band, once with a threshold of one pixel so rows split as finely as they go. Sizes,
 * formats, pixels and any returned figure must be the same. BandThreshold swaps
 * proc::MinPixelsPerBand for a scope and puts it back, and each Operation wraps one call as a
 * function returning a QRgb, 0 for those that only change the picture.
 */
#include "platform/imaging/ParallelRows.h"
#include "platform/imaging/Processor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

// The operations split their rows into bands on worker threads. Each one, run with
// every picture split as finely as it goes, must give exactly what one band gives.

namespace {

// Odd sizes, so bands and the 64-pixel blocks of the quarter turns end mid-way.
Picture Pattern(int w, int h, bool alpha)
{
    // With alpha the fourth channel varies from pixel to pixel; without it every pixel is opaque.
    QImage img(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgba(int(128 + 100 * std::sin(x * 0.21) * std::cos(y * 0.13)), (x * 7 + y * 3) & 0xff,
                               40 + 150 * y / h, alpha ? (x * 5 + y) & 0xff : 255));
    return Picture(img);
}

// Sets the band threshold for its lifetime.
class BandThreshold
{
public:
    // exchange sets the new threshold and hands back the old one in one step.
    explicit BandThreshold(qint64 pixels) : before(proc::MinPixelsPerBand.exchange(pixels)) { }
    // Restoring in the destructor puts the old threshold back even when an ASSERT leaves the test
    // early.
    ~BandThreshold() { proc::MinPixelsPerBand = before; }
    // Not copyable, so the saved value is restored exactly once.
    BandThreshold(const BandThreshold&) = delete;
    BandThreshold& operator=(const BandThreshold&) = delete;

private:
    qint64 before;
};

struct Operation
{
    const char* name;
    std::function<QRgb(Picture&)> run; // changes the picture, or returns a figure of it
};

// An operation that changes the picture and gives no figure.
template <class F>
std::function<QRgb(Picture&)> Changes(F f)
{
    // A fixed 0 as figure, so for these operations only the pictures are compared.
    return [f](Picture& p) {
        f(p);
        return QRgb(0);
    };
}

// Each entry calls one operation with settings that reach past the picture's edges, scale by
// uneven factors or turn by odd angles, so bands meet mid-way through the work.
const Operation Operations[] = {
    {"Crop", Changes([](Picture& p) { proc::Crop(p, -5, 7, p.Width(), p.Height() + 9, Qt::white); })},
    {"ImageResize", Changes([](Picture& p) {
         proc::ImageResize(p, p.Width() + 13, p.Height() + 11, proc::HAlign::Center, proc::VAlign::Bottom, Qt::green,
                           120);
     })},
    {"MakeTile", Changes([](Picture& p) { proc::MakeTile(p, 3, 2); })},
    {"QuarterLeft", Changes([](Picture& p) { proc::Rotate(p, 90, false, proc::Filter::Fast, Qt::white); })},
    {"HalfTurn", Changes([](Picture& p) { proc::Rotate(p, 180, false, proc::Filter::Fast, Qt::white); })},
    {"QuarterRight", Changes([](Picture& p) { proc::Rotate(p, -90, false, proc::Filter::Fast, Qt::white); })},
    {"FreeBicubic", Changes([](Picture& p) { proc::Rotate(p, 17.5, true, proc::Filter::Bicubic, Qt::white); })},
    {"FreeBilinear", Changes([](Picture& p) { proc::Rotate(p, -33, true, proc::Filter::Fast, Qt::blue); })},
    {"FreeNearest", Changes([](Picture& p) { proc::Rotate(p, 5, false, proc::Filter::Fast, Qt::white); })},
    {"ReduceBicubic",
     Changes([](Picture& p) { proc::Resample(p, p.Width() / 3, p.Height() / 2, proc::Filter::Bicubic); })},
    {"EnlargeFast",
     Changes([](Picture& p) { proc::Resample(p, p.Width() * 2 + 1, p.Height() * 3, proc::Filter::Fast); })},
    {"ConvertToGray", Changes([](Picture& p) { proc::ConvertToGray(p); })},
    {"AutoWhite", Changes([](Picture& p) { proc::WhiteBalance_AutoWhite(p); })},
    {"WhiteAt", Changes([](Picture& p) { proc::WhiteBalance_WhiteAt(p, 3, 4); })},
    {"AdjustGainOffset", Changes([](Picture& p) { proc::AdjustGainOffset(p); })},
    {"SetTransparentColors",
     Changes([](Picture& p) { proc::SetTransparentColors(p, qRgb(50, 0, 0), qRgb(200, 128, 255), 0); })},
    {"CalcAverageRGB", [](Picture& p) { return proc::CalcAverageRGB(p); }},
    {"ApplyCurves", Changes([](Picture& p) {
         const proc::Lut up = proc::CurveLut({{0, 20}, {128, 160}, {255, 240}});
         proc::ApplyCurves(p, up, proc::CurveLut({}), up, proc::CurveLut({{0, 255}, {255, 0}}));
     })},
};

} // namespace

// Every operation, on three sizes with and without alpha, against one band.
TEST(ParallelBands, EveryOperationGivesWhatOneBandGives)
{
    // 5 x 2 is so small that the finest split gives bands of a single row.
    const QSize sizes[] = {{131, 97}, {67, 203}, {5, 2}};
    for (const Operation& op : Operations)
        for (const QSize size : sizes)
            for (const bool alpha : {false, true}) {
                SCOPED_TRACE(testing::Message() << op.name << " " << size.width() << " x " << size.height()
                                                << (alpha ? " with alpha" : ""));
                Picture whole = Pattern(size.width(), size.height(), alpha);
                Picture banded = whole; // shared until the operation writes: the detach runs too
                QRgb wholeFigure = 0, bandedFigure = 0;
                {
                    // LLONG_MAX makes any picture smaller than one band.
                    const BandThreshold oneBand(LLONG_MAX);
                    wholeFigure = op.run(whole);
                }
                {
                    // A threshold of 1 splits rows as finely as the splitting allows.
                    const BandThreshold finest(1);
                    bandedFigure = op.run(banded);
                }
                EXPECT_EQ(bandedFigure, wholeFigure);
                // Size and format must match before pixels are compared, so a wrong shape stops
                // this case at once.
                ASSERT_EQ(banded.Image().size(), whole.Image().size());
                ASSERT_EQ(banded.Image().format(), whole.Image().format());
                EXPECT_TRUE(banded.Image() == whole.Image());
            }
}
