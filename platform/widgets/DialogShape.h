#pragma once

#include <QSize>
#include <QString>

class QDialog;

// The program's modal windows: caption, fixed dialog border with only a close box,
// the program's dialog font and a fixed client area.
void ShapeFixedDialog(QDialog& dialog, const QString& caption, QSize clientSize);

// No button of `dialog` reacts to Enter: Qt would otherwise make the first push button
// the default, and Enter in a field would press it. Called once the buttons exist.
void NoDefaultButton(QDialog& dialog);
