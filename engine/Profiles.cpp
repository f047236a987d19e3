/*
 * Keeps two INI lists in the data folder. Each section maps a profile name to a companion file
 * name in that folder under one key. Every method builds its path from dir and opens the list
 * anew. A new setting profile is checked, given a unique file name and registered, and only then
 * made the store's target; loading falls back to a new profile when the listed file is missing.
 * Deleting removes the companion file before erasing its section.
 */
#include "engine/Profiles.h"

#include "engine/ClientRoutines.h"
#include "engine/IPropertyStore.h"
#include "platform/base/Error.h"
#include "platform/base/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The key in each setting-profile section that holds its companion file's name.
const QString ProfileKey = QStringLiteral("Profilename");
const QString PrinterProfileKey = QStringLiteral("Profile");

} // namespace

TProfiles::TProfiles(QString dataDir) : dir(std::move(dataDir)) { }

QString TProfiles::ProfileListFile() const { return JoinPath(dir, QStringLiteral("Profiles.ini")); }

QString TProfiles::PrinterProfileListFile() const { return JoinPath(dir, QStringLiteral("Printerprofiles42.ini")); }

void TProfiles::GetProfileList(QStringList& list) const
{
    list.clear();
    IniFile(ProfileListFile()).ReadSections(list);
}

void TProfiles::GetPrinterProfileList(QStringList& list) const
{
    list.clear();
    IniFile(PrinterProfileListFile()).ReadSections(list);
}

void TProfiles::SaveProfileToIni(const QString& section, const QString& value)
{
    IniFile(ProfileListFile()).WriteString(section, ProfileKey, value);
}

void TProfiles::SavePrinterProfileToIni(const QString& section, const QString& value)
{
    IniFile(PrinterProfileListFile()).WriteString(section, PrinterProfileKey, value);
}

bool TProfiles::SaveNewProfile(const QString& name, IPropertyStore& propertiesStore)
{
    const QString failure = QStringLiteral("Can not save this profile settings!");
    // A name the list cannot hold is refused before a file is made or the store moves:
    // the user's next changes would otherwise go into a file no list names.
    try {
        // Any exception from the check becomes the same Error as every other failure here.
        IniFile::CheckSectionName(name);
    } catch (...) {
        throw Error(failure);
    }
    const QString fileName = GetUniqueFileName(QStringLiteral("profile"), 0, dir, false);
    // Without a name the store would point at the data folder itself.
    if (fileName.isEmpty())
        throw Error(failure);
    try {
        SaveProfileToIni(name, fileName);
    } catch (...) {
        // A failed registration removes the new file, and the store is still untouched.
        QFile::remove(JoinPath(dir, fileName));
        throw Error(failure);
    }
    propertiesStore.SetStorageName(JoinPath(dir, fileName));
    return true;
}

void TProfiles::LoadProfile(const QString& name, IPropertyStore& propertiesStore)
{
    const QString fileName = IniFile(ProfileListFile()).ReadString(name, ProfileKey, QString());
    const QString path = JoinPath(dir, fileName);
    // When there is no entry, or its file is gone, a new profile is made under the same name,
    // which writes the section anew.
    if (!fileName.isEmpty() && QFileInfo(path).isFile()) {
        propertiesStore.SetActive(false);
        propertiesStore.SetStorageName(path);
        return;
    }
    SaveNewProfile(name, propertiesStore);
}

void TProfiles::DeleteFromList(const QString& listFile, const QString& key, const QString& section)
{
    IniFile ini(listFile);
    const QString fileName = ini.ReadString(section, key, QString());
    const QString path = JoinPath(dir, fileName);
    // Only an existing file is removed; the section is erased either way.
    if (!fileName.isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
    ini.EraseSection(section);
}

void TProfiles::DeleteProfile(const QString& section) { DeleteFromList(ProfileListFile(), ProfileKey, section); }

void TProfiles::DeletePrinterProfile(const QString& section)
{
    DeleteFromList(PrinterProfileListFile(), PrinterProfileKey, section);
}

QString TProfiles::PrinterProfileFileName(const QString& section) const
{
    // This only reads and gives empty when the section or the key is missing.
    return IniFile(PrinterProfileListFile()).ReadString(section, PrinterProfileKey, QString());
}
