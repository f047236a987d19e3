#pragma once

#include "platform/base/DialogSeam.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

// The names and texts that saving a photo relies on.
namespace SaveNames {

// The 62 characters random name parts are drawn from.
inline const QString RandomAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// `count` characters drawn uniformly from RandomAlphabet; empty for 0 or less. The
// generator is seeded once per run, so every run draws a new sequence.
QString GetRandomString(int count);
// A new GUID: 38 characters, upper-case hexadecimal digits in braces.
QString GetGUIDString();
// The file's name without folder and extension (from its last dot), then `suffix`.
QString GetBaseNameWithSuffix(const QString& fileName, const QString& suffix);

// The variable part of a fast-save name for the item index `var` of "Variable":
// empty, the date, a GUID, or 8, 6 or 4 random characters in lower case.
QString VariablePart(int var, QDate today);
// The extension for the item index `ext` of "Format": ".jpg", ".jp2" or none.
QString Extension(int ext);
// name + variable part + extension.
QString FastSaveName(const QString& name, int var, int ext, QDate today);

// The folder both save commands write to: `imageSaveDir` when it names an existing
// folder (a link to one counts), otherwise the data folder.
QString SaveFolder(const QString& imageSaveDir, const QString& dataFolder);

// The save dialog's fixed settings: title, default extension, its five filters, the preview.
FileDialogRequest SavePictureRequest();

// The software text written into every saved photo's EXIF.
QByteArray SoftwareText();

} // namespace SaveNames
