#pragma once

#include <QString>
#include <QStringList>

class IPropertyStore;

// The setting-profile list "Profiles.ini" and the print-profile list
// "Printerprofiles42.ini" in the data folder. Every section names a companion
// file in the same folder. No state is kept: every call opens the list file.
class TProfiles
{
public:
    explicit TProfiles(QString dataDir);

    void GetProfileList(QStringList& list) const;
    void GetPrinterProfileList(QStringList& list) const;
    void SaveProfileToIni(const QString& section, const QString& value);
    void SavePrinterProfileToIni(const QString& section, const QString& value);

    // Makes a new empty profile file, points the store at it and registers it
    // under `name`. Throws Error("Can not save this profile settings!") on any failure.
    bool SaveNewProfile(const QString& name, IPropertyStore& propertiesStore);
    // Points the store at the profile file of `name`, or makes a new profile.
    void LoadProfile(const QString& name, IPropertyStore& propertiesStore);
    void DeleteProfile(const QString& section);
    void DeletePrinterProfile(const QString& section);
    // The printer-setup file's name (without folder) of print profile `section`; empty without one.
    QString PrinterProfileFileName(const QString& section) const;

    QString ProfileListFile() const;
    QString PrinterProfileListFile() const;

private:
    void DeleteFromList(const QString& listFile, const QString& key, const QString& section);

    QString dir;
};
