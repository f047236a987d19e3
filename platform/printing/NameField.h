#pragma once

#include <QByteArray>
#include <QString>

// Names in fixed fields of UTF-16LE units, as the printer-setup file and the settings
// block store them: at most units - 1 characters and a NUL.

// `name` cut to at most `maxUnits` units, never between the halves of a surrogate pair.
QString FitName(const QString& name, int maxUnits);
// Writes `name`, cut to leave room for the NUL, into the zeroed field at `offset`.
void PutNameField(QByteArray& bytes, int offset, int units, const QString& name);
// The name in the field at `offset`: up to its first NUL, at most the whole field.
QString GetNameField(const QByteArray& bytes, int offset, int units);
