#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// How a template element is drawn. Stored in one byte; a template file may hold
// other values, which draw nothing, so the type keeps any byte.
enum class TDrawType : quint8 { Rec = 0, Elli = 1 };

// One drawing element of a template: a filled rectangle or ellipse. Coordinates are
// template units (0.1 mm on the print, one pixel of the layer as first drawn);
// (X2, Y2) is the top-left and (X1, Y1) the bottom-right corner.
class TMask
{
public:
    static constexpr int MaxNameLength = 25;

    quint32 PenColor = 0; // kept as read; drawing uses BrushColor for the outline too
    quint32 BrushColor = 0;
    qint32 BrushStyle = 0; // low byte: 0 solid, 1 clear, 2..7 hatches
    qint32 PenWidth = 0;
    qint32 X1 = 0;
    qint32 X2 = 0;
    qint32 Y1 = 0;
    qint32 Y2 = 0;
    TDrawType DrawType = TDrawType::Rec;
    QString MaskName;

    // An element from its edges, put into the stored corner order above.
    static TMask FromEdges(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);

    qint64 Width() const { return qint64(X1) - X2; }
    qint64 Height() const { return qint64(Y1) - Y2; }
};

// A stored colour word: red in the lowest byte, then green and blue; the top byte
// (system or palette colours elsewhere) plays no part here.
QColor ColorFromWord(quint32 color);
quint32 WordFromColor(const QColor& color);
