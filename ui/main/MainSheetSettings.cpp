/*
 * Forwards each engine query to the matching main-window setting, which is read again on every
 * call.
 */
#include "ui/main/MainSheetSettings.h"

#include "ui/main/MainSettings.h"

bool MainSheetSettings::ImageAutoSave() const { return settings.ImageAutoSave(); }

bool MainSheetSettings::RotateBeforeTileImg() const { return settings.RotateBeforeTileImg(); }

QString MainSheetSettings::ImageDestinationDir() const { return settings.ImageDestinationDir(); }
