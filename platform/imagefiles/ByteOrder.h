#pragma once

#include <QByteArray>

// Unsigned reads of one to four bytes at `i` from file contents; the caller checks the
// bounds first.
namespace byteorder {

inline int ByteAt(const QByteArray& d, qsizetype i) { return static_cast<unsigned char>(d[i]); }
inline int Le16(const QByteArray& d, qsizetype i) { return ByteAt(d, i) | ByteAt(d, i + 1) << 8; }
inline int Be16(const QByteArray& d, qsizetype i) { return ByteAt(d, i) << 8 | ByteAt(d, i + 1); }
inline quint32 Le32(const QByteArray& d, qsizetype i) { return quint32(Le16(d, i)) | quint32(Le16(d, i + 2)) << 16; }
inline quint32 Be32(const QByteArray& d, qsizetype i) { return quint32(Be16(d, i)) << 16 | quint32(Be16(d, i + 2)); }

} // namespace byteorder
