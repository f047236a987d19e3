/*
 * Loads and saves the view's current layer through Qt's image reader and writer. The dots per
 * metre stored in the image are converted to and from the dpi kept in Params. Loading changes
 * Params and the layer only after a successful read. Saving goes through QSaveFile and records the
 * new file name only once the commit succeeds.
 */
#include "ViewIO.h"

#include "LayeredView.h"
#include "platform/vcl/Error.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {
constexpr double InchesPerMetre = 39.37007874;

// 3780 dots per metre gives lround(96.01) = 96 dpi. Zero or a negative value means the file states
// none, so the default is used.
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
    Params.SetDpi(DpiOf(img.dotsPerMeterX()));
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
    const LayerBitmap& bmp = view.IEBitmap();
    QImage img = bmp.Image();
    // The inverse of DpiOf: 96 dpi gives lround(3779.5) = 3780 dots per metre.
    img.setDotsPerMeterX(static_cast<int>(std::lround(Params.DpiX * InchesPerMetre)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(Params.DpiY * InchesPerMetre)));
    // Written beside the target and renamed, so a failed save leaves the old file.
    QSaveFile file(fileName);
    // The format follows the extension in lower case, e.g. "photo.JPG" is written as "jpg".
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(fileName));
    QImageWriter writer(&file, format);
    // Commit runs only after a successful write; otherwise the QSaveFile is discarded and the
    // target keeps its old content.
    if (!writer.write(img) || !file.commit())
        throw Error(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(fileName));
    Params.FileName = fileName;
}
