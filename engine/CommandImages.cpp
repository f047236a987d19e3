#include "engine/CommandImages.h"

#include "platform/base/ImageList.h"

#include <QString>

void LoadCommandImages(ImageList& img16)
{
    // Index i is the file "NN-*.svg"; indices no command uses share the neutral picture.
    static const char* const files[CommandImage::Count] = {
        "00-about",
        "01-close",
        "02-open",
        "03-crop",
        nullptr,
        "05-undo",
        "06-zoom-full",
        "07-zoom-fit",
        "08-print",
        "09-printer-setup",
        "10-save",
        "11-rotate-dialog",
        nullptr,
        "13-white-point",
        "14-rotate-left",
        "15-rotate-right",
        nullptr,
        "17-gradation",
        "18-template-shown",
        "19-template-hidden",
        "20-print-profiles",
        "21-black-white",
        "22-colors",
        "23-settings",
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        "29-archive",
        "30-edit-tags",
        nullptr,
        nullptr,
    };
    for (const char* file : files)
        img16.AddSvg(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(file ? file : "unused")));
}

QPixmap ApplicationButtonPicture()
{
    // Drawn at twice the size so it stays sharp on dense screens.
    return ImageList::RenderSvg(QStringLiteral(":/icons/app-button.svg"), QSize(28, 28), 2.0);
}
