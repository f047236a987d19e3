#pragma once

#include <QRgb>
#include <QSize>

#include <optional>

// The arithmetic of making a sheet and of the free rotation's preview.
namespace SheetRules {

// The print resolution in dots per inch that prints a picture `pictureWidth` pixels
// wide exactly as wide as a template of `maskWidth` tenths of a millimetre:
// pictureWidth / (maskWidth / 100 cm) * 2.54, rounded to the nearest integer with
// halves to even. Nothing when there is no template width (0 or negative) or the
// result would be below 1 dpi: the picture then keeps the resolution it has.
std::optional<int> PrintResolution(int pictureWidth, int maskWidth);

// The gap added around the cut photo before tiling: `framesize` pixels, except for
// "1 x 1" (index 6) and a gap of 0 or less.
int SheetGap(int tileIndex, int framesize);

// The free rotation's preview of a photo: its longer side 300 pixels, the other in
// proportion, truncated.
QSize RotatePreviewSize(int width, int height);
// The preview's background picture, as large as the dialog's preview view.
inline constexpr QSize RotatePreviewCanvas{307, 354};
// The row of the guide line on the preview's background.
inline constexpr int RotateGuideLineY = 120;

// The mean of red, green and blue of an average colour, truncated.
int AverageBrightness(QRgb average);
// Above this the photo is probably too bright to be accepted.
inline constexpr int BrightnessWarningAbove = 190;

} // namespace SheetRules
