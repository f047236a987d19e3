#pragma once

#include "engine/ISettingsEngine.h"
#include "engine/Profiles.h"

class TData;

// The engine as the settings window sees it: the gap field of TData, the template
// names and the profile lists in the engine's data folder.
class TDataSettings : public ISettingsEngine
{
public:
    explicit TDataSettings(TData& data);

    int GetFramesize() const override;
    void SetFramesize(int framesize) override;
    void GetSchablonenList(QStringList& list) override;
    TProfiles& Profiles() override { return profiles; }

private:
    TData& data;
    TProfiles profiles;
};
