#pragma once

#include <QString>

// The settings the engine reads while it makes a sheet, each at the moment of use.
class ISheetSettings
{
public:
    virtual ~ISheetSettings() = default;

    // "Automatisch im Bildarchiv speichern".
    virtual bool ImageAutoSave() const = 0;
    // "Bild vor dem Druck 90° drehen".
    virtual bool RotateBeforeTileImg() const = 0;
    // The archive folder.
    virtual QString ImageDestinationDir() const = 0;
};
