#pragma once

#include "engine/ISheetSettings.h"

struct MainSettings;

// The settings the engine reads while it makes a sheet, taken from the main window's
// settings (and so from the settings window's controls) at the moment of use.
class MainSheetSettings : public ISheetSettings
{
public:
    explicit MainSheetSettings(const MainSettings& settings) : settings(settings) { }

    bool ImageAutoSave() const override;
    bool RotateBeforeTileImg() const override;
    QString ImageDestinationDir() const override;

private:
    const MainSettings& settings;
};
