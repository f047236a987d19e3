#pragma once

#include <QByteArray>
#include <QString>

// IPTC texts are stored as Windows-1252 bytes. A text holding characters that code
// page lacks is stored as UTF-8 instead, and the record then carries the 1:90
// "ESC % G" marker, so that no character is lost.
namespace IptcText {

// The value of dataset 1:90 that marks the record as UTF-8.
QByteArray Utf8Marker();

// True when every character of `text` has a Windows-1252 byte.
bool FitsWindows1252(const QString& text);

QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

// Decodes one dataset. With the UTF-8 marker the bytes are UTF-8; without it a
// dataset that is valid UTF-8 and holds non-ASCII bytes is read as UTF-8 (real
// files mix both within one record), every other one as Windows-1252.
QString Decode(const QByteArray& bytes, bool utf8Marked);

} // namespace IptcText
