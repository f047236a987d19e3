/*
 * Small numeric rules for sheets and the rotation preview; each function stands alone and keeps no
 * state.
 */
#include "engine/SheetRules.h"

#include <cmath>
#include <limits>

namespace SheetRules {

std::optional<int> PrintResolution(int pictureWidth, int maskWidth)
{
    if (maskWidth <= 0)
        return std::nullopt;
    // The default rounding mode rounds halves to even.
    const double dpi = std::nearbyint(double(pictureWidth) / (double(maskWidth) / 100.0) * 2.54);
    if (!(dpi >= 1) || dpi > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(dpi);
}

int SheetGap(int tileIndex, int framesize)
{
    constexpr int singlePicture = 6;
    return tileIndex == singlePicture || framesize <= 0 ? 0 : framesize;
}

QSize RotatePreviewSize(int width, int height)
{
    // Held as long long so that width * 300 cannot overflow int.
    constexpr long long side = 300;
    if (width <= 0 || height <= 0)
        return {0, 0};
    if (width > height)
        return {int(side), int(height * side / width)};
    return {int(width * side / height), int(side)};
}

int AverageBrightness(QRgb average) { return (qRed(average) + qGreen(average) + qBlue(average)) / 3; }

} // namespace SheetRules
