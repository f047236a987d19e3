#pragma once

#include "platform/imaging/Picture.h"

#include <QColor>
#include <QRgb>

#include <array>
#include <vector>

// Image operations: functions of the picture, in place, with no view, widget or
// dialog inside. The photo view's processor calls them after taking its undo
// snapshot. Operations on large pictures split their rows across worker threads
// and return when the whole picture is done.
namespace proc {

enum class Filter { Fast, Bicubic };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Cuts the rectangle (x, y, w, h) out of the picture; the result is exactly w x h.
// Any part of the rectangle outside the picture is filled with `background`.
void Crop(Picture& pic, int x, int y, int w, int h, QColor background);

// Enlarges the canvas to newWidth x newHeight and places the old picture by the
// alignment; the new border is `background` with the given alpha.
void ImageResize(Picture& pic, int newWidth, int newHeight, HAlign h, VAlign v, QColor background,
                 int fillAlpha = 255);

// Turns the picture by `angle` degrees, positive counter-clockwise. Multiples of 90
// are exact and lossless; other angles grow the canvas to hold the turned picture
// and fill the corners with `background`.
void Rotate(Picture& pic, double angle, bool antialias, Filter filter, QColor background);

// Repeats the picture in `columns` x `rows` copies; copy (i, j) lies at (i * width, j * height).
void MakeTile(Picture& pic, int columns, int rows);

// Scales to exactly width x height (or, with keepAspect, to fit inside it).
void Resample(Picture& pic, int width, int height, Filter filter, bool keepAspect = false);

// Rec. 601 luma into all three channels.
void ConvertToGray(Picture& pic);

void WhiteBalance_AutoWhite(Picture& pic);
// Takes the colour of pixel (x, y) as white.
void WhiteBalance_WhiteAt(Picture& pic, int x, int y);
// Automatic gain and offset: stretches each channel's used range to 0..255.
void AdjustGainOffset(Picture& pic);

// Gives every pixel whose red, green and blue each lie within [minColor, maxColor]
// the alpha `alpha`; the picture gains an alpha channel when it has none.
void SetTransparentColors(Picture& pic, QRgb minColor, QRgb maxColor, int alpha);

// Mean of each channel over all pixels, each truncated to 0..255, as 24-bit RGB.
QRgb CalcAverageRGB(const Picture& pic);

// A lookup table per channel, 256 entries each.
using Lut = std::array<quint8, 256>;

// Applies `all` after each channel's own table: out = all[channel[v]].
void ApplyCurves(Picture& pic, const Lut& red, const Lut& green, const Lut& blue, const Lut& all);

} // namespace proc
