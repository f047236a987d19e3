// Writes the shipped templates and their list file "MaskList.qjx" into the folder
// given as the only argument. The figures and their sources: templates/README.md.

#include "engine/Mask.h"
#include "engine/MaskFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Error.h"

#include <QDir>

#include <cstdio>

namespace {

// One photo format, in template units (0.1 mm). Heights are chin to crown; eye
// heights are measured from the photo's bottom edge. As on the authorities' own
// templates the chin goes on a fixed line and the crown must fall in a band above it.
struct Format
{
    const char* displayName;
    const char* fileName;
    int width;
    int height;
    int headMin;
    int headMax;
    int eyeMin;
    int eyeMax;
    // The chin line, from the top: low enough for the largest head to fit, and high
    // enough that a middle-sized head has its eyes in the eye zone.
    int chin;
};

const Format Formats[] = {
    {"Biometrisch 35 x 45 mm", "Biometrisch_35x45.msk", 350, 450, 320, 360, 220, 320, 380},
    {"Kinder 35 x 45 mm", "Kinder_35x45.msk", 350, 450, 170, 400, 180, 320, 400},
    {"USA 2 x 2 Zoll", "USA_2x2.msk", 510, 510, 250, 350, 280, 350, 355},
};

// Strong colours: the layer is shown at 60 of 255 opacity over the photo.
const QColor White(255, 255, 255); // the frame's fill turns transparent
const QColor Blue(0, 0, 255);
const QColor Green(0, 160, 0);
const QColor Red(255, 0, 0);
const QColor Magenta(200, 0, 200);

enum Brush { Solid = 0, Clear = 1 };

TMask Element(const char* name, TDrawType type, QColor color, Brush brush, int penWidth, int left, int top, int right,
              int bottom)
{
    TMask m = TMask::FromEdges(left, top, right, bottom);
    m.MaskName = QString::fromLatin1(name);
    m.DrawType = type;
    m.PenColor = m.BrushColor = WordFromColor(color);
    m.BrushStyle = brush;
    m.PenWidth = penWidth;
    return m;
}

QList<TMask> Elements(const Format& f)
{
    const int headMid = (f.headMin + f.headMax) / 2;
    const int ovalWidth = headMid * 72 / 100 / 2 * 2; // a face's usual width to height; even, to centre
    const int ovalLeft = (f.width - ovalWidth) / 2;
    const int mid = f.width / 2;
    // Lines are five units thick, centred on their coordinate.
    return {
        Element("Rahmen", TDrawType::Rec, White, Solid, 1, 0, 0, f.width, f.height),
        Element("Scheitelbereich", TDrawType::Rec, Blue, Solid, 1, 0, f.chin - f.headMax, f.width, f.chin - f.headMin),
        Element("Augenbereich", TDrawType::Rec, Green, Solid, 1, 0, f.height - f.eyeMax, f.width, f.height - f.eyeMin),
        Element("Gesichtsoval", TDrawType::Elli, Red, Clear, 5, ovalLeft, f.chin - headMid, ovalLeft + ovalWidth,
                f.chin),
        Element("Kinnlinie", TDrawType::Rec, Blue, Solid, 1, 0, f.chin - 2, f.width, f.chin + 3),
        Element("Mittellinie", TDrawType::Rec, Magenta, Solid, 1, mid - 2, 0, mid + 3, f.height),
    };
}

void WriteList(const QString& fileName)
{
    QByteArray text;
    for (const Format& f : Formats)
        text += QByteArray(f.displayName) + '=' + f.fileName + "\r\n";
    WriteFileAtomically(fileName, text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        const QString dir = QString::fromLocal8Bit(argv[1]);
        if (!QDir().mkpath(dir))
            throw Error(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(dir));
        for (const Format& f : Formats)
            MaskFile::Write(dir + u'/' + QString::fromLatin1(f.fileName), Elements(f));
        WriteList(dir + QStringLiteral("/MaskList.qjx"));
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
