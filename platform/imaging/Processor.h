#pragma once

#include "platform/imaging/Picture.h"

#include <QColor>
#include <QPoint>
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
// Operations that make a new size throw Error when a side would be 0 or less.
void Crop(Picture& pic, int x, int y, int w, int h, QColor background);

// Enlarges the canvas to newWidth x newHeight and places the old picture by the
// alignment; the new border is `background` with the given alpha (the picture gains
// an alpha channel when that is below 255). Centring an odd gap puts the extra pixel
// right of and below the picture: the left/top border is floor(gap / 2).
void ImageResize(Picture& pic, int newWidth, int newHeight, HAlign h, VAlign v, QColor background, int fillAlpha = 255);

// Turns the picture by `angle` degrees, positive counter-clockwise. Multiples of 90
// are exact and lossless; other angles grow the canvas to hold the turned picture
// and fill the corners with `background`. The picture turns about its centre and the
// new size keeps the parity of the old one, so a turn and its inverse line up to the
// pixel. Without antialias the nearest pixel is taken; with it, Fast interpolates
// bilinearly and Bicubic with the Catmull-Rom cubic, and the edges blend into the
// background.
void Rotate(Picture& pic, double angle, bool antialias, Filter filter, QColor background);

// Repeats the picture in `columns` x `rows` copies; copy (i, j) lies at (i * width, j * height).
void MakeTile(Picture& pic, int columns, int rows);

// Scales to exactly width x height (or, with keepAspect, to the largest size that
// fits inside it). Bicubic is the Catmull-Rom cubic, Fast the triangle (bilinear);
// when reducing, the filter widens by the scale factor, and 15 % more, so detail the
// new size cannot hold is averaged away instead of folding back as moire.
void Resample(Picture& pic, int width, int height, Filter filter, bool keepAspect = false);
inline void ResampleTo(Picture& pic, int width, int height, Filter filter, bool keepAspect)
{
    Resample(pic, width, height, filter, keepAspect);
}

// Rec. 601 luma, Y = 0.299 R + 0.587 G + 0.114 B rounded, into all three channels;
// alpha stays.
void ConvertToGray(Picture& pic);

// Scales each channel so that its brightest values (the top 0.5 % of its pixels are
// taken as highlights and may clip) reach 255: the lightest part becomes white.
void WhiteBalance_AutoWhite(Picture& pic);
// Takes the colour of pixel (x, y) as white: each channel is scaled so that this
// pixel becomes neutral grey at the level of its brightest channel. A point outside
// the picture or a black pixel changes nothing.
void WhiteBalance_WhiteAt(Picture& pic, int x, int y);
// Automatic gain and offset: stretches each channel's used range to 0..255.
void AdjustGainOffset(Picture& pic);

// Gives every pixel whose red, green and blue each lie within [minColor, maxColor]
// the alpha `alpha`; the picture gains an alpha channel when it has none.
void SetTransparentColors(Picture& pic, QRgb minColor, QRgb maxColor, int alpha);

// Mean of each channel over all pixels, each truncated to 0..255, as 24-bit RGB
// (qRgb: alpha is 255 and plays no part). An empty picture gives black.
QRgb CalcAverageRGB(const Picture& pic);

// A lookup table per channel, 256 entries each.
using Lut = std::array<quint8, 256>;

// Applies `all` after each channel's own table: out = all[channel[v]].
void ApplyCurves(Picture& pic, const Lut& red, const Lut& green, const Lut& blue, const Lut& all);

// The table of a tone curve through `points` (input, output), 2 to 32 of them on
// 0..255: a monotone cubic (Fritsch-Carlson) through every point, so it never
// overshoots between them and rises wherever the points rise; flat before the first
// and after the last point; clamped to 0..255. Points are taken in order of input (a
// repeated input keeps its last point); no point gives the identity.
Lut CurveLut(const std::vector<QPoint>& points);

} // namespace proc
