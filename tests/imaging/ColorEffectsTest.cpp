/*
 * Tests the colour effects on pixels whose results are known: neutral settings must leave every
 * pixel as it was, single settings must map given pixels to hand-worked values, equalization must
 * spread two greys by its strength, and a picture big enough to be split must match the one-pixel
 * path. The one-pixel path is MakeColorEffectTables followed by ApplyColorEffect per pixel;
 * ApplyColorEffects works on a whole picture in place.
 */
#include "platform/imaging/ColorEffects.h"

#include <gtest/gtest.h>

namespace {

// A picture with every kind of pixel the formulas treat apart: black, white, greys,
// saturated and mixed colours, half-transparent.
Picture Sampler()
{
    // Straight (not premultiplied) alpha; x * 17 spans 0..255 over the 16 columns, and alpha runs
    // from 128 to 248.
    QImage img(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, qRgba(x * 17, y * 17, (x * y) % 256, 128 + x * 8));
    // Pure opaque black and white overwrite the first two pixels, which the gradient alone would
    // not give.
    img.setPixel(0, 0, qRgba(0, 0, 0, 255));
    img.setPixel(1, 0, qRgba(255, 255, 255, 255));
    return Picture(img);
}

// Runs the effects on a one-pixel picture and returns that pixel, so each row of KnownValues
// checks one input against one output.
QRgb One(QRgb pixel, const ColorEffectSettings& s)
{
    Picture pic(QImage(1, 1, QImage::Format_ARGB32));
    pic.Image().setPixel(0, 0, pixel);
    ApplyColorEffects(pic, s);
    return pic.Image().pixel(0, 0);
}

TEST(ColorEffectsTest, NeutralSettingsChangeNoPixel)
{
    const Picture before = Sampler();
    Picture pic = before;
    // Default-constructed settings are the neutral ones.
    ApplyColorEffects(pic, {});
    EXPECT_EQ(pic.Image(), before.Image());
    // Each table on its own at neutral is the identity too, so a page left at zero adds nothing.
    const ColorEffectTables t = MakeColorEffectTables(before, {});
    // ASSERT, not EXPECT, so a broken table stops at its first wrong pixel instead of reporting up
    // to 256.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(ApplyColorEffect(before.Image().pixel(x, y), t), before.Image().pixel(x, y)) << x << "," << y;
}

TEST(ColorEffectsTest, KnownValues)
{
    struct Row
    {
        const char* what;
        ColorEffectSettings s;
        QRgb in, out;
    };
    // Builds default settings with just the one member named by the pointer-to-member set to v, so
    // each row changes a single setting.
    auto with = [](auto field, int v) {
        ColorEffectSettings s;
        s.*field = v;
        return s;
    };
    // The expected contrast values fit a centre of 127.5: 100 lies 27.5 below it, doubled 55,
    // giving 72.5, rounded to 73; 128 gives 129; 200 overflows and clamps at 255. Brightness 20 is
    // 20% of 255, that is 51, and 250 + 51 clamps at 255.
    const Row rows[] = {
        {"contrast +100 doubles the distance from mid-grey", with(&ColorEffectSettings::Contrast, 100),
         qRgb(100, 128, 200), qRgb(73, 129, 255)},
        {"contrast -100 is flat mid-grey", with(&ColorEffectSettings::Contrast, -100), qRgb(0, 77, 255),
         qRgb(128, 128, 128)},
        {"brightness +20 adds 51", with(&ColorEffectSettings::Brightness, 20), qRgb(0, 100, 250), qRgb(51, 151, 255)},
        {"brightness -100 is black", with(&ColorEffectSettings::Brightness, -100), qRgb(200, 100, 250), qRgb(0, 0, 0)},
        {"hue +120 turns red to green", with(&ColorEffectSettings::Hue, 120), qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"hue -120 turns red to blue", with(&ColorEffectSettings::Hue, -120), qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"saturation -100 is grey at the lightness", with(&ColorEffectSettings::Saturation, -100), qRgb(255, 0, 0),
         qRgb(128, 128, 128)},
        {"lightness +100 is white", with(&ColorEffectSettings::Lightness, 100), qRgb(30, 90, 10), qRgb(255, 255, 255)},
        {"lightness -50 halves a grey", with(&ColorEffectSettings::Lightness, -50), qRgb(200, 200, 200),
         qRgb(100, 100, 100)},
        {"red offset clamps", with(&ColorEffectSettings::Red, 100), qRgb(200, 10, 10), qRgb(255, 10, 10)},
        {"blue offset down clamps", with(&ColorEffectSettings::Blue, -50), qRgb(1, 2, 30), qRgb(1, 2, 0)},
        {"alpha stays", with(&ColorEffectSettings::Green, 5), qRgba(1, 2, 3, 40), qRgba(1, 7, 3, 40)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(One(r.in, r.s), r.out) << r.what << ": got " << std::hex << One(r.in, r.s);
}

TEST(ColorEffectsTest, EqualizationSpreadsTheLuminanceByItsStrength)
{
    // Half the picture at grey 50, half at grey 100: full equalization puts them at 0 and 255.
    Picture pic(QImage(4, 2, QImage::Format_RGB32));
    for (int x = 0; x < 4; ++x) {
        pic.Image().setPixel(x, 0, qRgb(50, 50, 50));
        pic.Image().setPixel(x, 1, qRgb(100, 100, 100));
    }
    // Strength 0 leaves 50 and 100; at 50 each grey moves halfway to its full result: 50 to 25,
    // and 100 to 177.5, which becomes 178.
    const struct
    {
        int strength;
        int dark, light;
    } rows[] = {{0, 50, 100}, {100, 0, 255}, {50, 25, 178}};
    for (const auto& r : rows) {
        // A copy per row, so each strength starts from the original two greys.
        Picture p = pic;
        ColorEffectSettings s;
        s.Equalize = r.strength;
        ApplyColorEffects(p, s);
        EXPECT_EQ(p.Image().pixel(3, 0), qRgb(r.dark, r.dark, r.dark)) << r.strength;
        EXPECT_EQ(p.Image().pixel(0, 1), qRgb(r.light, r.light, r.light)) << r.strength;
    }
}

TEST(ColorEffectsTest, LargePictureGivesThePerPixelResult)
{
    // Wide enough to be split into bands: each band gives what the one-pixel formula gives.
    QImage img(700, 400, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    Picture pic(img);
    ColorEffectSettings s;
    s.Contrast = 30;
    s.Hue = 45;
    s.Red = -20;
    s.Equalize = 40;
    // Tables are built from the picture before it is changed in place, since equalization takes
    // its result from the picture's content.
    const ColorEffectTables t = MakeColorEffectTables(pic, s);
    ApplyColorEffects(pic, s);
    // The corners and two inner pixels are compared with img, which still holds the original
    // pixels, mapped one by one through the tables.
    for (const QPoint p : {QPoint(0, 0), QPoint(699, 399), QPoint(350, 200), QPoint(123, 321)})
        EXPECT_EQ(pic.Image().pixel(p), ApplyColorEffect(img.pixel(p), t)) << p.x() << "," << p.y();
}

} // namespace
