#pragma once

#include <QSize>
#include <QString>

class QDialog;

// The program's modal windows: caption, fixed dialog border with only a close box,
// the program's dialog font and a fixed client area.
void ShapeFixedDialog(QDialog& dialog, const QString& caption, QSize clientSize);
