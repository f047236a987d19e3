#pragma once

#include "engine/LayerPos.h"
#include "engine/Mask.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ImageList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class ArchiveTable;
class IKeywordEditor;
class IRotateDialog;
class ISheetSettings;
class LayeredView;
class SqliteDatabase;
struct IOParams;

// The settings hook: called once by InitSystem with the engine as Sender.
using TOnInitPropertyEvent = std::function<void(QObject* Sender)>;

// The photo engine: one object per run, reached through `Data`. The main window
// creates it (which runs DataModuleCreate), binds DoInitPropertys and calls InitSystem.
class TData : public QObject
{
    Q_OBJECT
public:
    // Raises `Error` when no data folder can be found or made (see DataModuleCreate).
    explicit TData(QObject* owner = nullptr);
    ~TData() override;

    // The command icons of 16 x 16 (see CommandImages.h for the indices).
    ImageList img16;
    // The photo open dialog of the open commands; InitialDir is set by the caller.
    FileDialogRequest OpenPictureDialog;

    void DataModuleCreate(QObject* Sender);
    void DataModuleDestroy(QObject* Sender);
    // Start-up, once, after DoInitPropertys is bound.
    void InitSystem();

    // The position file "qjx.ini" in the data folder; missing keys read as 0.
    TLayerPos ReadLayerPosFromIni(const QString& Section) const;
    void SaveLayerPosToIni(const QString& Section, const TLayerPos& P) const;

    // Templates: the list "MaskList.qjx" of the template folder and the elements of
    // the template loaded last.
    // Appends the display names of the template list, in list order.
    void GetSchablonenList(QStringList& List) const;
    // The path of entry Index's file; empty when there is no such file or Index is -1.
    // An Index past the list raises the list's index error.
    QString GetMaskFileName(int Index) const;
    // Reads template file FN into the element list; false (nothing changed) when there
    // is no such file. A damaged file raises after keeping the elements read before.
    bool MaskLoadFromFile(const QString& FN);
    // Replaces the view's layer 1 by the elements drawn as a template layer: current,
    // selectable, boxed, semi-transparent, pure white left out. Sets the template size
    // from element 0.
    void DrawMask(LayeredView& ImageEnView);
    // Places layer 1 where it was last stored for this template and photo size.
    void LoadLayer(LayeredView& ImageEnView);
    const QList<TMask>& MaskElements() const { return *aMask; }
    std::int32_t MaskWidth() const { return CurrentMaskWidth; }
    std::int32_t MaskHeight() const { return CurrentMaskHeight; }

    // The archive (DataArchive.cpp). Stores the view's current picture with its keywords.
    void SaveImageToArchiv(LayeredView& ImageEnView, const QString& aSaveDir, const QString& aKeyWords,
                           const QString& aFirstLine);
    // The keyword editor the sheet shows before archiving; set by the program block.
    IKeywordEditor* KeywordEditor = nullptr;

    // --- The archive database (DataArchive.cpp) ---
    // Open after InitSystem when the "Database" folder could be used.
    std::unique_ptr<SqliteDatabase> ImgDatabase;
    // The archive table "ImgDB" with its current row; null while no database is open.
    std::unique_ptr<ArchiveTable> ImgTable;
    // Opens the database in the folder; errors are raised with the database's text.
    bool ConnectDB(const QString& aDatabasePath);
    // Creates the table, its indexes and properties where missing.
    bool CreateDB();
    // Puts the object name and the keywords into the IPTC list of Params; writes no file.
    static void SaveIptcToImage(IOParams& Params, const QString& aFirstLine, const QString& aKeyWords);
    // Replaces the IPTC data of an existing JPEG file by the object name and the
    // keywords; nothing for a missing file. Raises when the file cannot be rewritten.
    void RewriteIptcToImage(const QString& aFileName, const QString& aFirstLine, const QString& aKeyWords);
    // The path of the current row's file under aSaveDir; empty text, after telling the
    // user, when that file does not exist.
    QString GetFileNameFromRecord(const QString& aSaveDir);
    // The same for the row aID, whichever row is current.
    QString GetFileNameFromRecord(const QString& aSaveDir, std::int64_t aID);
    // The sheet (DataSheet.cpp). Cuts the photo to the template layer and makes the sheet
    // of the picture-count index; raises on failure, what is done stays done.
    void CropImage(LayeredView& ImageEnView, int TileIndex);
    // Resolution, gap, archiving, quarter turn and tiling of the cut photo.
    void TileImage(LayeredView& ImageEnView, int TileIndex);
    // Turns the photo by the angle the user gives in the free-rotation dialog.
    void RotateImage(LayeredView& ImageEnView);
    // What the sheet reads of the settings and the free-rotation dialog; set by the
    // windows that provide them. Without settings every box reads unticked; without the
    // dialog the free rotation does nothing.
    ISheetSettings* SheetSettings = nullptr;
    IRotateDialog* RotateDialog = nullptr;

    // Saving (DataSave.cpp). With an empty aFileName the save dialog starting in
    // aSaveDir, otherwise the fast save under aSaveDir/aFileName with its message,
    // scaled to 413 x 531 for the file when aScaleImg. Raises when the write fails.
    void SaveImage(LayeredView& ImageEnView, const QString& aSaveDir, const QString& aFileName, bool aScaleImg);
    // The fast-save name: aName, the variable part of index aVar, the extension of aExt.
    QString GetFileName(const QString& aName, int aVar, int aExt) const;
    FileDialogRequest SavePictureDialog;
    // Print profiles (DataPrint.cpp): the list "Printerprofiles42.ini" in the data folder
    // and the printer-setup files it names; the printer is the installed PrinterObject.
    void GetPrinterProfileList(QStringList& List) const;
    void SavePrinterProfileToIni(const QString& Section, const QString& Value);
    void DeletePrinterProfile(const QString& Section);
    // Stores the current printer as a new print profile `Name`; a printer-setup file that
    // cannot be written is reported and the profile registered all the same. Throws
    // when the queue's name does not fit the file. Always true.
    bool SavePrintProfile(const QString& Name);
    // Makes the printer of profile `Name` current; nothing when its file is missing.
    void LoadPrintProfile(const QString& Name);

    QString OpenDir;
    QString SaveDir;
    QString SelfDir;
    QString MaskDir;
    QString MaskName;
    QString OrgFileName;
    QString CommonCurveSavePath;
    std::int32_t Framesize = 0;
    TOnInitPropertyEvent DoInitPropertys;

private:
    void LoadMaskList();
    void ClearMaskList();

    std::unique_ptr<QList<TMask>> aMask;
    std::unique_ptr<QStringList> aSchablonen;
    std::int32_t CurrentMaskWidth = 0;
    std::int32_t CurrentMaskHeight = 0;
};

// The engine of this run; set while a TData exists.
extern TData* Data;
