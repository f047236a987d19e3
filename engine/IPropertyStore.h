#pragma once

#include <QString>

// The settings window's property store as the engine sees it: the profile
// operations only point it at a profile file; the window stores and restores.
class IPropertyStore
{
public:
    virtual ~IPropertyStore() = default;

    virtual QString StorageName() const = 0;
    virtual void SetStorageName(const QString& fileName) = 0;
    virtual void SetActive(bool active) = 0;
};
