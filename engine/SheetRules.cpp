#include "engine/SheetRules.h"

#include "engine/PictureCount.h"

#include <QRegularExpression>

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

QSize SheetSize(QSize cut, int tileIndex, int framesize, bool rotate)
{
    const int gap = SheetGap(tileIndex, framesize);
    QSize one(cut.width() + gap, cut.height() + gap);
    if (rotate)
        one.transpose();
    if (const auto layout = PictureCount(tileIndex))
        return {one.width() * layout->Columns, one.height() * layout->Rows};
    return one;
}

QSize RotatePreviewSize(int width, int height)
{
    constexpr long long side = 300;
    if (width <= 0 || height <= 0)
        return {0, 0};
    if (width > height)
        return {int(side), int(height * side / width)};
    return {int(width * side / height), int(side)};
}

QString FirstLine(const QString& text)
{
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

int AverageBrightness(QRgb average) { return (qRed(average) + qGreen(average) + qBlue(average)) / 3; }

} // namespace SheetRules
