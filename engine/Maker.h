#pragma once

#include <QString>

// Who makes the program: the notice in the status bar and the web address it opens.
// The host of that address also signs every saved photo (see SaveNames.h).
inline const QString MakerNotice = QStringLiteral("Kadrello – Projektseite");
inline const QString MakerWebAddress = QStringLiteral("https://kadrello.example.org/");
