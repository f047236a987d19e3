#pragma once

#include <functional>

class TEinstellungenFm;

// What the print-profile dialogs read and change of the settings window, each at the
// moment of use. Until bound, automatic printing is off and there is no default
// print profile.
struct PrintProfileSettings
{
    std::function<bool()> PrintAfterCrop = [] { return false; };
    // Item index of "Standard Druckprofil"; -1 for none.
    std::function<int()> PrintProfileIndex = [] { return -1; };
    // No default print profile, no automatic printing, and the active setting profile
    // stored with that.
    std::function<void()> ResetPrintSettings = [] {};
};

// The settings window's controls PrintAfterCrop and PrintProfileBox and its property store.
PrintProfileSettings BindPrintProfileSettings(TEinstellungenFm& settings);
