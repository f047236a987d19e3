#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A one-page PDF holding a picture at its physical size (pixels / DPI), centred.
class PdfPage
{
public:
    // The page is A4, turned to landscape when only that holds the picture, or the
    // picture's own size when it is larger than A4. The picture is embedded lossless.
    static QByteArray Encode(const QImage& image, int dpiX, int dpiY, const QString& title);
};
