#pragma once

#include "platform/imaging/CurveSet.h"

#include <QByteArray>
#include <QString>

// Curve preset files (".acv"): unsigned 16-bit words, high byte first. The version 4,
// the number of curves 5, then curves 0 to 3 (all colours, red, green, blue), each as
// its number of points followed by (output, input) per point, and a fifth identity
// curve. 22 + 4 x (points of curves 0 to 3) bytes.
namespace CurvePresetFile {

// The message for a file that is not a preset of this layout.
inline const QString UnsupportedFormat = QStringLiteral("Unsupported file format");

QByteArray Encode(const CurveSet& curves);

// Only the low byte of each word is read. Throws Error(UnsupportedFormat) when the
// first word is not 4, the file ends before the fourth curve, or a curve has fewer
// than 2 or more than 32 points or inputs not strictly ascending. The second word
// and everything after the fourth curve are not read.
CurveSet Decode(const QByteArray& bytes);

// Writes the file whole or not at all; throws Error when it cannot be written.
void Save(const QString& fileName, const CurveSet& curves);
// Throws Error when the file cannot be read or is not a preset.
CurveSet Load(const QString& fileName);

// A new preset's file in `folder`. Throws Error for a name that would leave the folder
// or cannot be a file name here: empty, "." or "..", a "/" or a control character.
QString PresetPath(const QString& folder, const QString& name);

} // namespace CurvePresetFile
