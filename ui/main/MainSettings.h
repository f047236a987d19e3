#pragma once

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
};
