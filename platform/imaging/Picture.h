#pragma once

#include <QImage>

// The pixel picture every image operation works on: 8-bit RGB, with alpha where
// the picture has one, and its print resolution in dots per inch. The pixels are
// a QImage, so copies are cheap until one of them is written.
class Picture
{
public:
    static constexpr int DefaultDpi = 96;

    Picture() = default;
    explicit Picture(QImage image, int dpiX = DefaultDpi, int dpiY = DefaultDpi);
    Picture(int width, int height, QColor fill = Qt::white);

    int Width() const { return img.width(); }
    int Height() const { return img.height(); }
    bool IsEmpty() const { return img.isNull() || img.width() == 0 || img.height() == 0; }
    bool HasAlpha() const { return img.hasAlphaChannel(); }

    // Pixels, in Format_RGB32 or Format_ARGB32 (premultiplied formats are never kept).
    const QImage& Image() const { return img; }
    QImage& Image() { return img; }
    void SetImage(QImage image);

    int DpiX() const { return dpiX; }
    int DpiY() const { return dpiY; }
    void SetDpi(int dpi) { dpiX = dpiY = dpi; }
    void SetDpi(int x, int y)
    {
        dpiX = x;
        dpiY = y;
    }

private:
    QImage img;
    int dpiX = DefaultDpi;
    int dpiY = DefaultDpi;
};
