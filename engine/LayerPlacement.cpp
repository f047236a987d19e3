#include "engine/LayerPlacement.h"

#include <cmath>
#include <limits>

namespace LayerPlacement {

QString Section(const QString& maskName, int photoWidth, int photoHeight)
{
    // One pass: a "%1" in the template's name stays text.
    return QStringLiteral("%1 %2x%3").arg(maskName, QString::number(photoWidth), QString::number(photoHeight));
}

std::optional<QSize> RestoredSize(int storedWidth, int storedHeight, int maskWidth, int maskHeight)
{
    if (storedWidth <= 0 || storedHeight <= 0 || maskWidth <= 0 || maskHeight <= 0)
        return std::nullopt;
    // The default rounding mode rounds halves to even.
    const double height = std::nearbyint(double(maskHeight) * (double(storedWidth) / double(maskWidth)));
    constexpr double maxInt = std::numeric_limits<int>::max();
    return QSize(storedWidth, height > maxInt ? std::numeric_limits<int>::max() : int(height));
}

} // namespace LayerPlacement
