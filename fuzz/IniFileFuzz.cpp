#include "fuzz/FuzzSupport.h"
#include "platform/base/IniFile.h"

// An INI file as every list and position file of the program reads it.
KADRELLO_FUZZ_TARGET
{
    const IniFile ini(fuzz::AsFile(fuzz::Bytes(data, size), QStringLiteral("input.ini")));
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& section : sections) {
        QStringList keys;
        ini.ReadSection(section, keys);
        for (const QString& key : keys) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
        }
    }
    return 0;
}
