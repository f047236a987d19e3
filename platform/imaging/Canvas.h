#pragma once

#include "platform/imaging/Picture.h"

#include <QColor>

// Draws on a picture with a pen and a brush, without antialiasing, so every shape
// covers whole pixels. Shapes take two corners (x1, y1), (x2, y2) in either order and
// cover the pixels from the smaller up to, not including, the larger coordinate; a
// pen of width 1 draws the outermost ring of those pixels, a wider pen is centred on it.
class Canvas
{
public:
    // The values are the brush-style numbers stored in template files.
    enum class BrushStyle {
        Solid = 0,
        Clear = 1, // no fill
        Horizontal = 2,
        Vertical = 3,
        FDiagonal = 4, // "\" lines
        BDiagonal = 5, // "/" lines
        Cross = 6,
        DiagCross = 7,
    };

    explicit Canvas(Picture& picture) : pic(picture) { }

    void SetPen(QColor color, int width = 1) { penColor = color, penWidth = width; }
    void SetBrush(QColor color, BrushStyle style = BrushStyle::Solid) { brushColor = color, brushStyle = style; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills the pixels of the box with the brush, no outline.
    void FillRect(int x1, int y1, int x2, int y2);
    // A line of the pen from (x1, y1) to (x2, y2), the end point left out.
    void Line(int x1, int y1, int x2, int y2);

    // True where a hatch style puts a line on pixel (x, y). The 8-pixel pattern is
    // fixed to the picture's origin: horizontal lines on rows y % 8 == 0, vertical
    // lines on columns x % 8 == 0, "\" where (x - y) % 8 == 0, "/" where (x + y) % 8 == 7.
    // Between the lines the picture shows through.
    static bool HatchAt(BrushStyle style, int x, int y);

private:
    enum class Shape { Rect, Ellipse };
    void Draw(Shape shape, int x1, int y1, int x2, int y2, bool outline);

    Picture& pic;
    QColor penColor = Qt::black;
    int penWidth = 1;
    QColor brushColor = Qt::white;
    BrushStyle brushStyle = BrushStyle::Solid;
};
