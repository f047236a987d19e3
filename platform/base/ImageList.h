#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QStringList>

// A list of equally sized pictures addressed by index, as commands and bars use them.
// Pictures are drawn from SVG at the list's size and at twice that size for dense screens,
// when first asked for: a headless user of the list never draws.
class ImageList
{
public:
    explicit ImageList(QSize size = QSize(16, 16)) : size(size) { }

    QSize Size() const { return size; }
    int Count() const { return int(files.size()); }

    // Appends the SVG file (a resource path or a file); returns its index. An unreadable
    // file gives an empty picture, so later indices stay where they belong.
    int AddSvg(const QString& fileName);

    // The picture at `index`; a null icon for an index outside the list.
    QIcon Icon(int index) const;

    // Draws one SVG at the given size (device pixel ratio 1).
    static QPixmap RenderSvg(const QString& fileName, QSize size, qreal ratio = 1.0);

private:
    QSize size;
    QStringList files;
    mutable QList<QIcon> icons;
};
