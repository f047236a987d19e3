#pragma once

#include <QString>

// Who makes the program, in one place: the status bar's notice and the web address
// it opens, the about box's contact details and its two pages, and the web host that
// signs every saved photo (see SaveNames.h). The project's own, made-up details: the
// example.org host is reserved for examples, the postcode and the number are not in use.
inline const QString MakerNotice = QStringLiteral("Kadrello – Projektseite");
inline const QString MakerWebAddress = QStringLiteral("https://kadrello.example.org/");
inline const QString MakerDownloadAddress = QStringLiteral("https://kadrello.example.org/download/");
inline const QString MakerName = QStringLiteral("Kadrello-Projekt (Beispielanbieter)");
inline const QString MakerStreet = QStringLiteral("Musterweg 1");
inline const QString MakerCity = QStringLiteral("00000 Beispielstadt");
inline const QString MakerPhone = QStringLiteral("Telefon: +49 000 0000000 (kein Anschluss)");
