#pragma once

#include <QStringList>

class TProfiles;

// What the settings window needs of the engine: the gap, the template names and
// the profile lists.
class ISettingsEngine
{
public:
    virtual ~ISettingsEngine() = default;

    virtual int GetFramesize() const = 0;
    virtual void SetFramesize(int framesize) = 0;
    // Appends the template display names to `list`.
    virtual void GetSchablonenList(QStringList& list) = 0;
    virtual TProfiles& Profiles() = 0;
};
