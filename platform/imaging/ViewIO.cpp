#include "ViewIO.h"

#include "LayeredView.h"
#include "platform/vcl/Error.h"

// The shared ImageIO reads and writes every format with its metadata. Until it is
// merged into this tree, Qt's readers and writers stand in (the #else branch, to be
// deleted then).
#if __has_include("platform/imaging/ImageIO.h")
#include "platform/imaging/ImageIO.h"

bool ViewIO::LoadFromFileAuto(const QString& fileName)
{
    if (!ImageIO::LoadFromFileAuto(fileName, view.IEBitmap(), Params))
        return false;
    view.Update();
    return true;
}

void ViewIO::SaveToFile(const QString& fileName)
{
    // The resolution to write is the view's file parameter (the print resolution).
    Picture pic = view.IEBitmap();
    pic.SetDpi(Params.DpiX, Params.DpiY);
    ImageIO::SaveToFile(fileName, pic, Params);
}

#else
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {
constexpr double InchesPerMetre = 39.37007874;

int DpiOf(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? static_cast<int>(std::lround(dotsPerMeter / InchesPerMetre)) : Picture::DefaultDpi;
}
} // namespace

bool ViewIO::LoadFromFileAuto(const QString& fileName)
{
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(Params.JPEG_EnableAdjustOrientation);
    const QString type = QString::fromLatin1(reader.format()); // known only before the read
    QImage img = reader.read();
    if (img.isNull())
        return false;
    Params.DpiX = DpiOf(img.dotsPerMeterX());
    Params.DpiY = DpiOf(img.dotsPerMeterY());
    Params.FileName = fileName;
    Params.FileType = type;
    LayerBitmap& bmp = view.IEBitmap();
    bmp.SetImage(std::move(img));
    bmp.SetDpi(Params.DpiX, Params.DpiY);
    view.Update();
    return true;
}

void ViewIO::SaveToFile(const QString& fileName)
{
    QImage img = view.IEBitmap().Image();
    img.setDotsPerMeterX(static_cast<int>(std::lround(Params.DpiX * InchesPerMetre)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(Params.DpiY * InchesPerMetre)));
    // Written beside the target and renamed, so a failed save leaves the old file.
    QSaveFile file(fileName);
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(fileName));
    QImageWriter writer(&file, format);
    if (!writer.write(img) || !file.commit())
        throw Error(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(fileName));
    Params.FileName = fileName;
}
#endif
