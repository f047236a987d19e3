#pragma once

// Program-wide settings of the image platform.
struct ImageSettings
{
    // Kept for the engine's start-up, which switches it on; drawing here is always Qt's.
    bool UseGDIPlus = false;
    // Pictures that carry a colour profile are converted to sRGB on load.
    bool EnableCMS = true;
    // A picture loaded with an EXIF orientation is turned upright.
    bool EnableAdjustOrientation = true;
};

// The one instance the program and the image platform share.
inline ImageSettings& GlobalImageSettings()
{
    static ImageSettings settings;
    return settings;
}
