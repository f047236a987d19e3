/*
 * Sets up the photo engine. The constructor loads the command icons, fixes the program, data and
 * template folders, and publishes itself through the global Data pointer, which the destructor
 * clears only if it still points here. InitSystem then builds the template lists, runs the
 * settings hook, makes the Database and Curves folders and opens and prepares the database,
 * stopping with a message at the first folder it cannot make. Layer positions are stored per
 * section in an INI file in the data folder.
 */
#include "engine/Data.h"

#include "engine/ClientRoutines.h"
#include "engine/CommandImages.h"
#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"
#include "engine/SaveNames.h"
#include "platform/system/Folders.h"
#include "platform/base/Error.h"
#include "platform/base/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TData* Data = nullptr;

namespace {

const QString PositionFile = QStringLiteral("qjx.ini");

FileDialogRequest PictureOpenRequest()
{
    FileDialogRequest request;
    request.Filters = {
        QStringLiteral("Alle "
                       "(*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.tif;*.tiff)|*.gif;*.png;*.jpg;*.jpeg;*.bmp;"
                       "*.ico;*.emf;*.wmf;*.tif;*.tiff"),
        QStringLiteral("GIF-Bild (*.gif)|*.gif"),
        QStringLiteral("Portable Network Graphics (*.png)|*.png"),
        QStringLiteral("JPEG-Grafikdatei (*.jpg)|*.jpg"),
        QStringLiteral("JPEG-Grafikdatei (*.jpeg)|*.jpeg"),
        QStringLiteral("Bitmaps (*.bmp)|*.bmp"),
        QStringLiteral("Symbole (*.ico)|*.ico"),
        QStringLiteral("Erweiterte Metadateien (*.emf)|*.emf"),
        QStringLiteral("Metadateien (*.wmf)|*.wmf"),
        QStringLiteral("TIFF-Grafiken (*.tif)|*.tif"),
        QStringLiteral("TIFF-Grafiken (*.tiff)|*.tiff"),
    };
    request.FilterIndex = 1;
    request.PicturePreview = true;
    return request;
}

// The data folder. Where the common one can be neither found nor made, the user's own
// data folder serves; a path is never built on an empty folder.
QString DataFolder()
{
    const QString common = GetAppDataDir();
    if (!common.isEmpty())
        return common;
    const QString user = RemoveTrailingBackslash(UserDataFolder());
    const QString fallback = JoinPath(user, QStringLiteral("Kadrello"));
    // mkpath makes every missing level, unlike GetAppDataDir's single mkdir; an empty user folder
    // is refused first, so no path starts at "/Kadrello".
    if (!user.isEmpty() && QDir().mkpath(fallback))
        return fallback;
    throw Error(QStringLiteral("Fehler, das Datenverzeichnis \"%1\" konnte nicht erstellt werden.")
                    .arg(QDir::toNativeSeparators(fallback)));
}

// Creates `folder` (one level) when missing; false when it cannot be made.
bool EnsureFolder(const QString& folder) { return QFileInfo(folder).isDir() || QDir().mkdir(folder); }

} // namespace

TData::TData(QObject* owner)
    : QObject(owner), OpenPictureDialog(PictureOpenRequest()), SavePictureDialog(SaveNames::SavePictureRequest())
{
    setObjectName(QStringLiteral("dm"));
    LoadCommandImages(img16);
    DataModuleCreate(this);
    // Data is set last, so a throw from DataFolder ends construction with the global pointer
    // untouched.
    Data = this;
}

TData::~TData()
{
    DataModuleDestroy(this);
    // Cleared only when it still points here, so destroying another TData does not drop the
    // current engine.
    if (Data == this)
        Data = nullptr;
}

void TData::DataModuleCreate(QObject*)
{
    Framesize = 25;
    SelfDir = RemoveTrailingBackslash(QCoreApplication::applicationDirPath());
    // DataFolder throws rather than return empty text, so SaveDir is never empty once construction
    // succeeds.
    SaveDir = DataFolder();
    MaskDir = JoinPath(SelfDir, QStringLiteral("Schablonen"));
}

void TData::DataModuleDestroy(QObject*)
{
    ClearMaskList();
    aMask.reset();
    aSchablonen.reset();
}

void TData::InitSystem()
{
    CommonCurveSavePath = JoinPath(SaveDir, QStringLiteral("Curves"));
    // Colour management and upright turning are on for every load (the view's IO
    // parameters), and drawing is always Qt's: no program-wide image switches to set.
    aSchablonen = std::make_unique<QStringList>();
    // Both lists are created here, not in the constructor, so LoadMaskList and MaskElements, which
    // dereferences aMask, need InitSystem to have run first.
    aMask = std::make_unique<QList<TMask>>();
    LoadMaskList();
    // The settings may read or create the profile files before the folders below exist.
    if (DoInitPropertys)
        DoInitPropertys(this);
    // Each failed folder ends start-up with a message and no database; the Curves folder is tried
    // only after the Database folder succeeded.
    if (!EnsureFolder(JoinPath(SaveDir, QStringLiteral("Database")))) {
        ShowMessage(QStringLiteral("Fehler, das Datenbankverzeichnis konnte nicht erstellt werden."));
        return;
    }
    if (!EnsureFolder(CommonCurveSavePath)) {
        ShowMessage(QStringLiteral("Fehler, das Kurvenverzeichnis konnte nicht erstellt werden."));
        return;
    }
    // CreateDB runs only when ConnectDB reports an open database; a database failure in ConnectDB
    // raises Error instead of returning false.
    if (ConnectDB(JoinPath(SaveDir, QStringLiteral("Database"))))
        CreateDB();
}

TLayerPos TData::ReadLayerPosFromIni(const QString& Section) const
{
    const IniFile ini(JoinPath(SaveDir, PositionFile));
    TLayerPos p;
    p.PosX = ini.ReadInteger(Section, QStringLiteral("PosX"), 0);
    p.PosY = ini.ReadInteger(Section, QStringLiteral("PosY"), 0);
    p.Width = ini.ReadInteger(Section, QStringLiteral("Width"), 0);
    p.Height = ini.ReadInteger(Section, QStringLiteral("Height"), 0);
    return p;
}

void TData::SaveLayerPosToIni(const QString& Section, const TLayerPos& P) const
{
    IniFile ini(JoinPath(SaveDir, PositionFile));
    ini.WriteInteger(Section, QStringLiteral("PosX"), P.PosX);
    ini.WriteInteger(Section, QStringLiteral("PosY"), P.PosY);
    ini.WriteInteger(Section, QStringLiteral("Width"), P.Width);
    ini.WriteInteger(Section, QStringLiteral("Height"), P.Height);
}
