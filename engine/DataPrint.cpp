// Print profiles: the list "Printerprofiles42.ini" and the printer-setup files it names.
#include "engine/Data.h"

#include "engine/ClientRoutines.h"
#include "engine/PrinterSetup.h"
#include "engine/Profiles.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/Error.h"
#include "platform/base/ErrorBox.h"
#include "platform/base/IniFile.h"
#include "platform/printing/PrinterObject.h"

#include <QFileInfo>

void TData::GetPrinterProfileList(QStringList& List) const { TProfiles(SaveDir).GetPrinterProfileList(List); }

void TData::SavePrinterProfileToIni(const QString& Section, const QString& Value)
{
    TProfiles(SaveDir).SavePrinterProfileToIni(Section, Value);
}

void TData::DeletePrinterProfile(const QString& Section) { TProfiles(SaveDir).DeletePrinterProfile(Section); }

bool TData::SavePrintProfile(const QString& Name)
{
    // A name the list cannot hold is refused before its printer-setup file is made,
    // which no list would name.
    IniFile::CheckSectionName(Name);
    // A queue whose name does not fit the file is refused before anything is made:
    // a profile that cannot select its printer again is worth nothing.
    const QString device = Printer().Device();
    if (device.size() > TPrinterSetup::NameUnits - 1)
        throw Error(QStringLiteral("Der Druckername \"%1\" ist länger als %2 Zeichen; das Druckprofil wird nicht "
                                   "gespeichert.")
                        .arg(device)
                        .arg(TPrinterSetup::NameUnits - 1));
    const QString F = GetUniqueFileName(QStringLiteral("prnprofile"), 0, SaveDir, false);
    if (F.isEmpty())
        throw Error(QStringLiteral("Im Datenverzeichnis \"%1\" kann keine Datei angelegt werden.").arg(SaveDir));
    TPrinterSetup setup;
    try {
        setup.SaveToFile(JoinPath(SaveDir, F));
    } catch (const std::exception& e) {
        // The profile is registered all the same; loading it later says what is wrong.
        Dialogs().ShowMessage(ErrorText(e));
    }
    SavePrinterProfileToIni(Name, F);
    return true;
}

void TData::LoadPrintProfile(const QString& Name)
{
    const QString V = TProfiles(SaveDir).PrinterProfileFileName(Name);
    const QString path = JoinPath(SaveDir, V);
    if (!V.isEmpty() && QFileInfo(path).isFile())
        TPrinterSetup().LoadFromFile(path);
}
