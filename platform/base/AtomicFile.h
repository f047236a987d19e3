#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;

// Replaces `fileName` by `bytes` as a whole or not at all: the bytes go to a temporary
// file beside it, are flushed to the disk and only then renamed over the target. A
// kill or a full disk leaves the old file as it was. Throws Error with a German
// message naming the file.
void WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// The same for contents written piece by piece: `write` writes them to the temporary
// file and returns whether every byte went there. An exception from `write` leaves the
// old file as it was and is passed on.
void WriteFileAtomically(const QString& fileName, const std::function<bool(QFileDevice&)>& write);
