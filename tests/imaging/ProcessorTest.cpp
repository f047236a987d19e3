/*
 * Checks proc's geometric operations: cropping, resizing the canvas around the picture, tiling,
 * rotation and resampling. Numbered encodes each pixel's position in its colour, so exact moves
 * are checked pixel by pixel. Photo and Psnr judge the filtered operations by signal-to-noise
 * ratio over an area rather than by exact values.
 */
#include "platform/imaging/Processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Every pixel different: red = x, green = y, so a moved pixel shows where it came from.
Picture Numbered(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x, y, 7));
    return Picture(img);
}

// Smooth detail at several scales, like a photo.
Picture Photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double r = 128 + 100 * std::sin(x * 0.11) * std::cos(y * 0.07);
            const double g = 128 + 90 * std::sin((x + y) * 0.05);
            const double b = 60 + 150.0 * y / h;
            img.setPixel(x, y, qRgb(int(r), int(g), int(b)));
        }
    return Picture(img);
}

// Gives the peak signal-to-noise ratio in decibels over the inclusive rectangle, with the squared
// error averaged over the three channels. Identical areas give 99 instead of dividing by a zero
// error.
double Psnr(const QImage& a, const QImage& b, QRect area)
{
    double se = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                se += d * d;
        }
    const double mse = se / (3.0 * area.width() * area.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

} // namespace

TEST(Crop, ResultHasTheAskedSizeAndWhiteOutsideThePicture)
{
    const struct
    {
        int x, y, w, h;
    } cases[] = {
        {2, 3, 5, 4},   // inside
        {7, 6, 8, 9},   // past the right and bottom edges
        {-3, -2, 6, 5}, // before the left and top edges
        {20, 20, 4, 4}, // entirely outside
    };
    const Picture src = Numbered(10, 10);
    for (const auto& c : cases) {
        Picture p = src;
        proc::Crop(p, c.x, c.y, c.w, c.h, Qt::white);
        ASSERT_EQ(p.Width(), c.w);
        ASSERT_EQ(p.Height(), c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int sx = c.x + x, sy = c.y + y;
                // Pixels taken from inside the 10 x 10 source keep their position code; every
                // other pixel must be the white fill.
                const QRgb want = sx >= 0 && sy >= 0 && sx < 10 && sy < 10 ? qRgb(sx, sy, 7) : qRgb(255, 255, 255);
                ASSERT_EQ(p.Image().pixel(x, y), want) << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
    Picture p = src;
    EXPECT_ANY_THROW(proc::Crop(p, 0, 0, 0, 5, Qt::white));
}

TEST(ImageResize, CentresWithTheOddPixelRightAndBelow)
{
    // Centring the 10 x 10 source in 15 x 14 leaves gaps of 5 and 4. The left gets 2 and the right
    // 3, top and bottom 2 each. Right alignment in 16 x 13 puts it at x = 16 - 10 = 6.
    const struct
    {
        int newW, newH, left, top;
        proc::HAlign h;
        proc::VAlign v;
    } cases[] = {
        {15, 14, 2, 2, proc::HAlign::Center, proc::VAlign::Center}, // gaps 5 and 4
        {10, 10, 0, 0, proc::HAlign::Center, proc::VAlign::Center},
        {16, 13, 6, 0, proc::HAlign::Right, proc::VAlign::Top},
    };
    for (const auto& c : cases) {
        Picture p = Numbered(10, 10);
        p.SetDpi(300);
        proc::ImageResize(p, c.newW, c.newH, c.h, c.v, Qt::white);
        ASSERT_EQ(p.Width(), c.newW);
        EXPECT_FALSE(p.HasAlpha());
        EXPECT_EQ(p.DpiX(), 300);
        EXPECT_EQ(p.Image().pixel(c.left, c.top), qRgb(0, 0, 7));
        EXPECT_EQ(p.Image().pixel(c.left + 9, c.top + 9), qRgb(9, 9, 7));
        if (c.left > 0) {
            EXPECT_EQ(p.Image().pixel(c.left - 1, c.top), qRgb(255, 255, 255));
        }
        if (c.left + 10 < c.newW) {
            EXPECT_EQ(p.Image().pixel(c.left + 10, c.top), qRgb(255, 255, 255));
        }
    }
    Picture p = Numbered(4, 4);
    // The extra argument 0 gives the fill alpha 0, so the corner is transparent red. The picture,
    // moved by (6 - 4) / 2 = 1, stays opaque.
    proc::ImageResize(p, 6, 6, proc::HAlign::Center, proc::VAlign::Center, Qt::red, 0);
    EXPECT_EQ(p.Image().pixel(0, 0), qRgba(255, 0, 0, 0));
    EXPECT_EQ(p.Image().pixel(1, 1), qRgba(0, 0, 7, 255));
}

TEST(MakeTile, CopyIJLiesAtIWidthJHeight)
{
    Picture p = Numbered(5, 4);
    proc::MakeTile(p, 3, 2);
    ASSERT_EQ(p.Width(), 15);
    ASSERT_EQ(p.Height(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(p.Image().pixel(x, y), qRgb(x % 5, y % 4, 7));
    EXPECT_ANY_THROW(proc::MakeTile(p, 0, 1));
}

TEST(MakeTile, LargeResultOutlivesItsFirstOwnerAndDetachesOnWrite)
{
    // Large enough for the processor's own page allocation.
    std::optional<Picture> first{Numbered(250, 250)};
    // The result is 2000 x 1000. Its last pixel comes from (1999 mod 250, 999 mod 250) = (249,
    // 249).
    proc::MakeTile(*first, 8, 4);
    Picture copy = *first;
    first.reset();
    EXPECT_EQ(copy.Image().pixel(1999, 999), qRgb(249, 249, 7));
    Picture other = copy;
    other.Image().setPixel(0, 0, qRgb(1, 2, 3));
    // Writing through other must have detached it, so the copy still shows the original top-left
    // pixel.
    EXPECT_EQ(copy.Image().pixel(0, 0), qRgb(0, 0, 7));
    proc::Rotate(other, 90, false, proc::Filter::Fast, Qt::white);
    // The counter-clockwise quarter turn brings the top-right pixel (1999, 0) to the top left.
    // That pixel was copied from source (249, 0).
    EXPECT_EQ(other.Image().pixel(0, 0), qRgb(249, 0, 7));
}

TEST(Rotate, QuarterTurnsAreExactAndPositiveIsCounterClockwise)
{
    const Picture src = Numbered(7, 4);
    // Where the source's top-right pixel (6, 0) lands, and the new size.
    const struct
    {
        double angle;
        int w, h, x, y;
    } cases[] = {
        {90, 4, 7, 0, 0},  // counter-clockwise: top-right goes to top-left
        {-90, 4, 7, 3, 6}, // clockwise: top-right goes to bottom-right
        {180, 7, 4, 0, 3}, {-270, 4, 7, 0, 0}, {450, 4, 7, 0, 0}, {360, 7, 4, 6, 0},
    };
    // -270 and 450 reduce to 90, and 360 to no turn. Turning back by -angle must restore the
    // source exactly even with the bicubic filter, so quarter turns must be exact whatever filter
    // is asked for.
    for (const auto& c : cases) {
        Picture p = src;
        proc::Rotate(p, c.angle, false, proc::Filter::Fast, Qt::white);
        ASSERT_EQ(p.Width(), c.w) << c.angle;
        ASSERT_EQ(p.Height(), c.h) << c.angle;
        EXPECT_EQ(p.Image().pixel(c.x, c.y), qRgb(6, 0, 7)) << c.angle;
        proc::Rotate(p, -c.angle, true, proc::Filter::Bicubic, Qt::white);
        EXPECT_EQ(p.Image(), src.Image()) << c.angle;
    }
}

TEST(Rotate, FreeAngleTurnsCounterClockwiseAndGrowsTheCanvas)
{
    // A red spot right of the centre must rise after a counter-clockwise turn.
    Picture p(101, 61, Qt::black);
    for (int y = 28; y < 33; ++y)
        for (int x = 80; x < 85; ++x)
            p.Image().setPixel(x, y, qRgb(255, 0, 0));
    proc::Rotate(p, 30, true, proc::Filter::Bicubic, Qt::white);
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // The canvas must hold the rotated bounding box: at least 87.5 + 30.5 = 118 wide and 50.5 +
    // 52.8 = 103.3 high.
    EXPECT_GE(p.Width(), 101 * c + 61 * s);
    EXPECT_GE(p.Height(), 101 * s + 61 * c);
    EXPECT_EQ(p.Width() % 2, 1);
    EXPECT_EQ(p.Image().pixel(0, 0), qRgb(255, 255, 255)); // corner
    const double cx = p.Width() / 2.0, cy = p.Height() / 2.0;
    // In y-down image coordinates a counter-clockwise turn moves a point right of the centre
    // upwards, which is why the sine is subtracted.
    const int ex = int(cx + 32 * c), ey = int(cy - 32 * s); // the spot, 32 px from the centre
    EXPECT_EQ(p.Image().pixel(ex, ey), qRgb(255, 0, 0));
}

TEST(Rotate, RoundTripKeepsDetailWithoutShift)
{
    const Picture src = Photo(240, 160);
    for (auto filter : {proc::Filter::Bicubic, proc::Filter::Fast}) {
        Picture p = src;
        proc::Rotate(p, 7.5, true, filter, Qt::white);
        proc::Rotate(p, -7.5, true, filter, Qt::white);
        // Each turn grows the canvas, so the centred 240 x 160 area is cropped back out before
        // comparing.
        proc::Crop(p, (p.Width() - 240) / 2, (p.Height() - 160) / 2, 240, 160, Qt::white);
        const QRect inner(20, 20, 200, 120); // the corners went through the background
        // The fast filter is allowed 10 dB less than the bicubic one.
        EXPECT_GT(Psnr(p.Image(), src.Image(), inner), filter == proc::Filter::Bicubic ? 40 : 30);
        // One pixel of shift would cost far more than the filter does.
        Picture shifted = p;
        proc::Crop(shifted, 1, 0, 240, 160, Qt::white);
        EXPECT_LT(Psnr(shifted.Image(), src.Image(), inner), Psnr(p.Image(), src.Image(), inner) - 5);
    }
}

TEST(Resample, ReducesWithoutAliasingAndKeepsFlatAreasFlat)
{
    // One-pixel stripes: far above the new sampling rate, they must average to grey.
    QImage stripes(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            stripes.setPixel(x, y, (x + y / 3) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    for (auto filter : {proc::Filter::Bicubic, proc::Filter::Fast}) {
        Picture p{stripes};
        proc::Resample(p, 37, 29, filter);
        ASSERT_EQ(p.Width(), 37);
        ASSERT_EQ(p.Height(), 29);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_NEAR(qRed(p.Image().pixel(x, y)), 127, 6) << x << "," << y;
    }
    Picture flat(50, 40, QColor(10, 200, 99));
    // A flat colour must come out exactly unchanged, corner pixels included, so the borders may
    // mix in no other value.
    proc::Resample(flat, 173, 91, proc::Filter::Bicubic);
    EXPECT_EQ(flat.Image().pixel(0, 0), qRgb(10, 200, 99));
    EXPECT_EQ(flat.Image().pixel(172, 90), qRgb(10, 200, 99));
}

TEST(Resample, KeepsTheAspectWhenAsked)
{
    Picture p(400, 300);
    // Keeping the aspect fits 400 x 300 inside 300 x 300 at scale 0.75, giving 300 x 225. Without
    // it, the asked size is taken as given.
    proc::ResampleTo(p, 300, 300, proc::Filter::Bicubic, true);
    EXPECT_EQ(QSize(p.Width(), p.Height()), QSize(300, 225));
    proc::ResampleTo(p, 100, 100, proc::Filter::Bicubic, false);
    EXPECT_EQ(QSize(p.Width(), p.Height()), QSize(100, 100));
}
