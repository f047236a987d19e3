#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One IPTC dataset: record, dataset number and its text.
struct IptcItem
{
    int Record = 2;
    int DataSet = 0;
    QString Text;
    bool operator==(const IptcItem&) const = default;
};

// File parameters of a picture: what a load found in the file and what the next
// save writes into it.
struct IOParams
{
    int DpiX = 96;
    int DpiY = 96;
    int Dpi() const { return DpiX; }
    void SetDpi(int dpi) { DpiX = DpiY = dpi; }

    // Load options.
    bool JPEG_EnableAdjustOrientation = true;
    bool EnableCMS = true;
    // Camera raw files (always turned upright and delivered in sRGB): the automatic
    // colour adjustment and the white balance the camera recorded (see RawCodec).
    bool RAW_AutoAdjustColors = true;
    bool RAW_UseCameraWB = true;

    // EXIF: the fields a save writes; the rest of the loaded EXIF block is kept
    // as it came so a later save carries it.
    bool EXIF_HasEXIFData = false;
    QByteArray EXIF_Software;
    QByteArray ExifBlock;  // the loaded file's raw EXIF (TIFF structure), empty when none
    QByteArray IccProfile; // the loaded file's ICC profile, empty when none

    QList<IptcItem> IPTC_Info;

    QString FileName; // the file last loaded or saved
    QString FileType; // its format, as detected ("jpeg", "png", "jp2", ...)
};
