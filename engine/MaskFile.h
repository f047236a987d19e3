#pragma once

#include "engine/Mask.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The template file: a little-endian 32-bit Count, then Count records of 59 bytes
// (eight 32-bit fields, the draw type byte, a length byte and 25 bytes of name in
// Windows-1252). Count 0 or less means no elements; bytes after the last record
// are ignored.
namespace MaskFile {

constexpr int RecordSize = 59;

// Appends the elements to `elements` one by one as they are read, so that when the
// data ends before Count records the caller keeps those read before; then throws
// Error("Stream read error"). Count is never trusted for allocation.
void Parse(QByteArrayView data, QList<TMask>& elements);

// Reads the whole file, then parses it as above. A file that cannot be opened throws
// Error with the file's name and the system's reason.
void Read(const QString& fileName, QList<TMask>& elements);

// The file's bytes for `elements`. Names are cut to 25 bytes of Windows-1252;
// a name that Windows-1252 cannot hold throws Error.
QByteArray Serialize(const QList<TMask>& elements);

// Writes Serialize(elements) to the file through a temporary file in the same
// folder, so an existing file is replaced whole or not at all.
void Write(const QString& fileName, const QList<TMask>& elements);

} // namespace MaskFile
