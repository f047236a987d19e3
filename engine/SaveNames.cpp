/*
 * Builds the pieces of saved photo names and the save dialog's fixed settings. FastSaveName joins
 * three parts: a name, the variable part that VariablePart picks by index, and the extension that
 * Extension picks. The variable part is the date, a GUID or random text from GetRandomString.
 * SaveFolder chooses the target folder, and SoftwareText gives the EXIF software text.
 */
#include "engine/SaveNames.h"

#include "engine/Maker.h"
#include "platform/imagefiles/ImageIO.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace SaveNames {

QString GetRandomString(int count)
{
    // The global generator is seeded once, from the system, when it is first used.
    QString text;
    for (int i = 0; i < count; ++i)
        text += RandomAlphabet.at(QRandomGenerator::global()->bounded(int(RandomAlphabet.size())));
    return text;
}

QString GetGUIDString() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

QString GetBaseNameWithSuffix(const QString& fileName, const QString& suffix)
{
    // The name is cut after the last "/", "\" or ":"; with none of them, -1 keeps the whole name,
    // so "C:\a\b.x.jpg" with "_s" gives "b.x_s".
    const qsizetype cut = std::max({fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')),
                                    fileName.lastIndexOf(QLatin1Char(':'))});
    QString name = fileName.mid(cut + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name + suffix;
}

QString VariablePart(int var, QDate today)
{
    switch (var) {
    case 1:
        // Year, then month and day padded to two digits, joined by underscores.
        return QStringLiteral("%1_%2_%3")
            .arg(today.year())
            .arg(today.month(), 2, 10, QLatin1Char('0'))
            .arg(today.day(), 2, 10, QLatin1Char('0'));
    case 2: return GetGUIDString();
    // Lower-casing after the draw makes each letter twice as likely as each digit: 2 in 62 against
    // 1 in 62.
    case 3: return GetRandomString(8).toLower();
    case 4: return GetRandomString(6).toLower();
    case 5: return GetRandomString(4).toLower();
    // Index 0 and any unknown index leave the name without a variable part.
    default: return {};
    }
}

QString Extension(int ext)
{
    switch (ext) {
    case 0: return QStringLiteral(".jpg");
    case 1: return QStringLiteral(".jp2");
    default: return {};
    }
}

QString FastSaveName(const QString& name, int var, int ext, QDate today)
{
    return name + VariablePart(var, today) + Extension(ext);
}

QString SaveFolder(const QString& imageSaveDir, const QString& dataFolder)
{
    // isDir follows links.
    if (!imageSaveDir.isEmpty() && QFileInfo(imageSaveDir).isDir())
        return imageSaveDir;
    return dataFolder;
}

FileDialogRequest SavePictureRequest()
{
    FileDialogRequest request;
    request.Title = QStringLiteral("Passbild speichern");
    request.DefaultExt = QStringLiteral("jpg");
    request.Filters = {
        QStringLiteral("JPEG-Grafikdatei (*.jpg)|*.jpg"),
        QStringLiteral("JPEG-Grafikdatei (*.jpeg)|*.jpeg"),
        QStringLiteral("Bitmaps (*.bmp)|*.bmp"),
        QStringLiteral("PDF|*.pdf"),
        QStringLiteral("TIFF|*.tif"),
    };
    request.FilterIndex = 1;
    request.OverwritePrompt = true;
    request.PicturePreview = true;
    // A name typed with another extension the program writes (".jp2", ".png") keeps it.
    request.KeptExtensions = ImageIO::WrittenExtensions();
    return request;
}

// Only the host part of the maker's address goes in, as Latin-1.
QByteArray SoftwareText() { return "KMT6Prof by " + QUrl(MakerWebAddress).host().toLatin1(); }

} // namespace SaveNames
