#pragma once

#include <QColor>
#include <QFont>

class QApplication;
class QWidget;

// The look of the program's shell: light windows and bars, a dark header and status
// bar with an orange accent, touch-sized controls.
namespace ShellScheme {

inline const QColor DarkBackground{0x26, 0x26, 0x26};
inline const QColor DarkRaised{0x3a, 0x3a, 0x3a};
inline const QColor DarkText{0xe6, 0xe6, 0xe6};
inline const QColor Accent{0xe0, 0x70, 0x1b};
inline const QColor AccentLight{0xf2, 0x9a, 0x55};

// Tahoma 8 pt where it is installed, otherwise a sans font of the same metrics class.
QFont ProgramFont();

// Light palette, the program font and the touch-sized bar controls for the whole application.
void ApplyLight(QApplication& app);

// Dark palette for one shell piece (header, status bar) and its children.
void ApplyDark(QWidget& widget);

} // namespace ShellScheme
