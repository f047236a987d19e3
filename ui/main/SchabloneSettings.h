#pragma once

#include <functional>

class TEinstellungenFm;

// The settings the template palette reads, each at the moment the palette opens.
// Unbound readers give no default template and no turn.
struct SchabloneSettings
{
    // Item index of "Standard Schablone"; -1 for none.
    std::function<int()> SchabloneIndex = [] { return -1; };
    // "Bild nach Links drehen" / "Bild nach Rechts drehen".
    std::function<bool()> ImgRotateLeft = [] { return false; };
    std::function<bool()> ImgRotateRight = [] { return false; };

    // Readers of the settings window's controls `SchabloneBox`, `ImgRotateLeft` and
    // `ImgRotateRight`; the window must outlive the readers.
    static SchabloneSettings From(const TEinstellungenFm& settings);
};
