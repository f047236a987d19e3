#pragma once

#include <QString>

#include <functional>

// The settings the main window reads, each at the moment of use. The settings window
// binds these to its controls; until it does, every box reads unticked and the
// default picture count is "2 x 4" (index 0).
struct MainSettings
{
    std::function<bool()> ShowGradation = [] { return false; };
    std::function<bool()> ShowBlackWhite = [] { return false; };
    std::function<bool()> ShowRotate = [] { return false; };
    std::function<bool()> WhiteBalancePipette = [] { return false; };
    std::function<bool()> PrintAfterCrop = [] { return false; };
    std::function<bool()> AutoWhiteBalance = [] { return false; };
    std::function<bool()> RotateBeforeTileImg = [] { return false; };
    // Item index of "Standard Bildanzahl".
    std::function<int()> ImageCount = [] { return 0; };

    // The sheet and saving it.
    std::function<bool()> ImageAutoSave = [] { return false; };
    std::function<QString()> ImageDestinationDir = [] { return QString(); };
    std::function<bool()> ImageAutoSave2 = [] { return false; };
    std::function<QString()> ImageSaveDir = [] { return QString(); };
    std::function<QString()> FileNameEd = [] { return QString(); };
    // Item indexes of "Variable" and "Format".
    std::function<int()> FileVarCombo = [] { return 0; };
    std::function<int()> FileTypCombo = [] { return 0; };
    std::function<bool()> ScaleImageCk = [] { return false; };
};
