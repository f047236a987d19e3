#pragma once

#include <QSize>
#include <QString>

#include <optional>

// Where the template layer goes over a photo: the placement is stored per template
// file and photo size, and restored when the same template meets a photo of that size.
namespace LayerPlacement {

// The position file's section for a template over a photo: "<file> <width>x<height>".
QString Section(const QString& maskName, int photoWidth, int photoHeight);

// The layer's size from a stored placement, or nothing when the layer keeps the size
// it was drawn in. The stored width is taken; the height follows from the template's
// own aspect (not from the stored height, which only has to be positive), rounded to
// the nearest integer with halves to even. Without a drawn template (width or height
// 0 or less) only the position is restored.
std::optional<QSize> RestoredSize(int storedWidth, int storedHeight, int maskWidth, int maskHeight);

} // namespace LayerPlacement
