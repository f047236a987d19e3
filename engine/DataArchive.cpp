// The photo archive: the database, archiving a picture with its keywords, rewriting
// the keywords of an archived file, and the path of an archived row's file.
#include "engine/Data.h"

#include "engine/ArchivPath.h"
#include "engine/ClientRoutines.h"
#include "engine/KeywordText.h"
#include "platform/base/Error.h"
#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/imaging/Processor.h"
#include "platform/view/LayeredView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString DatabaseFile = QStringLiteral("QJXImageBase.sqlite");
constexpr int ThumbHeight = 180;
constexpr int IptcObjectName = 5;
constexpr int IptcKeywords = 25;

// Errors of the database come back as plain errors with the database's own text.
template <class F>
auto Reraised(F f)
{
    try {
        return f();
    } catch (const std::exception& e) {
        throw Error(QString::fromUtf8(e.what()));
    }
}

void SetIptcText(QList<IptcItem>& list, int dataSet, const QString& text)
{
    for (IptcItem& item : list) {
        if (item.Record == 2 && item.DataSet == dataSet) {
            item.Text = text;
            return;
        }
    }
    list.append(IptcItem{2, dataSet, text});
}

// The thumbnail: 180 pixels high, the width in proportion (at least 1), as JPEG bytes.
QByteArray Thumbnail(Picture pic)
{
    const int width = std::max(1, int(qint64(pic.Width()) * ThumbHeight / std::max(1, pic.Height())));
    // A camera-sized sheet is first averaged down to twice the size, so the bicubic
    // filter does not have to reach over hundreds of pixels for each one it makes.
    if (pic.Height() > 4 * ThumbHeight)
        pic.SetImage(pic.Image().scaled(2 * width, 2 * ThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    proc::Resample(pic, width, ThumbHeight, proc::Filter::Bicubic);
    return ImageIO::SaveToJpegStream(pic);
}

} // namespace

bool TData::ConnectDB(const QString& aDatabasePath)
{
    Reraised([&] {
        auto db = std::make_unique<SqliteDatabase>(JoinPath(aDatabasePath, DatabaseFile));
        ImgTable = std::make_unique<ArchiveTable>(*db);
        ImgDatabase = std::move(db);
    });
    return ImgDatabase != nullptr;
}

bool TData::CreateDB()
{
    Reraised([&] { ImgTable->CreateIfMissing(); });
    return true;
}

void TData::SaveImageToArchiv(LayeredView& ImageEnView, const QString& aSaveDir, const QString& aKeyWords,
                              const QString& aFirstLine)
{
    if (!ImgTable || !ImgTable->Exists())
        return;
    const QString subDir = GetArchivSubDir();
    if (aSaveDir.isEmpty() || !QFileInfo(aSaveDir).isDir())
        return;
    const QString folder = JoinPath(aSaveDir, subDir);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return;

    // The copy: the picture with its print resolution and the file parameters it came with.
    Picture copy = ImageEnView.IEBitmap();
    copy.SetDpi(ImageEnView.IO.Params.DpiX, ImageEnView.IO.Params.DpiY);
    IOParams params = ImageEnView.IO.Params;

    ImgTable->Open();
    // The row and its file go in together: the row is committed only after its file is
    // complete on disk, so an error or a kill never leaves a row without its file.
    SqliteDatabase::Transaction transaction(*ImgDatabase);
    ArchiveRow row;
    row.ID = ImgTable->Insert();
    row.ImgName = GetArchivFileName(row.ID) + QStringLiteral(".jpg");
    const QString fileName = JoinPath(folder, row.ImgName);
    SaveIptcToImage(params, aFirstLine, aKeyWords);
    ImageIO::SaveToFile(fileName, copy, params);
    try {
        row.ImgThumb = Thumbnail(std::move(copy));
        row.ImgErstellt = QDateTime::currentDateTime();
        row.ImgType = MaskName;
        row.ImgAblage = subDir;
        row.ImgTags = aKeyWords;
        ImgTable->Post(row);
        transaction.Commit();
    } catch (...) {
        QFile::remove(fileName);
        throw;
    }
}

void TData::SaveIptcToImage(IOParams& Params, const QString& aFirstLine, const QString& aKeyWords)
{
    SetIptcText(Params.IPTC_Info, IptcObjectName, aFirstLine);
    SetIptcText(Params.IPTC_Info, IptcKeywords, KeywordsForIptc(aKeyWords));
}

void TData::RewriteIptcToImage(const QString& aFileName, const QString& aFirstLine, const QString& aKeyWords)
{
    if (!QFileInfo(aFileName).isFile())
        return;
    IOParams params;
    SaveIptcToImage(params, aFirstLine, aKeyWords);
    ImageIO::InjectJpegIPTC(aFileName, params.IPTC_Info);
}

QString TData::GetFileNameFromRecord(const QString& aSaveDir)
{
    return GetFileNameFromRecord(aSaveDir, ImgTable ? ImgTable->CurrentID : 0);
}

QString TData::GetFileNameFromRecord(const QString& aSaveDir, std::int64_t aID)
{
    const auto row = ImgTable ? ImgTable->Read(aID) : std::nullopt;
    const QString path =
        QStringLiteral("%1/%2/%3")
            .arg(RemoveTrailingBackslash(aSaveDir), row ? row->ImgAblage : QString(), row ? row->ImgName : QString());
    if (QFileInfo(path).isFile())
        return path;
    ShowMessage(QStringLiteral("Datei ") + QDir::toNativeSeparators(path) +
                QStringLiteral(" konnte nicht gefunden werden!"));
    return {};
}
