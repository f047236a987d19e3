#pragma once

#include "platform/imaging/Picture.h"
#include "platform/imaging/Processor.h"

#include <QRgb>

#include <array>

// The colour-adjustment effects: contrast with brightness, hue/saturation/lightness,
// per-channel offsets and histogram equalization of the luminance. All zero is
// neutral and changes no pixel.
struct ColorEffectSettings
{
    int Contrast = 0;   // -100..100: levels spread about mid-grey by (100 + c) / 100
    int Brightness = 0; // -100..100: c * 255 / 100 added to every level
    int Hue = 0;        // -180..180 degrees turned on the colour wheel
    int Saturation = 0; // -100..100: saturation scaled by (100 + s) / 100
    int Lightness = 0;  // -100..100: lightness moved that share of the way to white or black
    int Red = 0;        // -255..255 added to the channel
    int Green = 0;
    int Blue = 0;
    int Equalize = 0; // 0..100: share of the way to the equalized luminance

    bool IsNeutral() const { return *this == ColorEffectSettings{}; }
    bool operator==(const ColorEffectSettings&) const = default;
};

// What one pass needs, worked out once per picture: the tables and, for the
// equalization, the luminance shift per luma level.
struct ColorEffectTables
{
    proc::Lut Contrast;
    std::array<proc::Lut, 3> Offset;
    std::array<int, 256> EqualizeShift{};
    bool Hsl = false;
    int Hue = 0, Saturation = 0, Lightness = 0;
};

// Rec. 601 luma, rounded, 0..255.
int Luma(QRgb v);

// The tables for `settings` on `pic` (the equalization reads its luma histogram).
ColorEffectTables MakeColorEffectTables(const Picture& pic, const ColorEffectSettings& settings);

// One pixel through the effects, in this order: equalization (every channel moved by
// the shift of the pixel's luma), contrast and brightness, HSL, channel offsets. Each
// step clamps to 0..255; alpha stays.
QRgb ApplyColorEffect(QRgb pixel, const ColorEffectTables& tables);

// Hue/saturation/lightness of one colour, the standard double-cone model, and back.
QRgb AdjustHsl(QRgb pixel, int hue, int saturation, int lightness);

// The whole picture, in place, rows in bands on every core. Neutral settings return
// at once.
void ApplyColorEffects(Picture& pic, const ColorEffectSettings& settings);
