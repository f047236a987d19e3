#include "platform/imagefiles/CurvePresetFile.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Error.h"

#include <QDir>
#include <QFile>

namespace CurvePresetFile {
namespace {

constexpr int Version = 4;
constexpr int CurvesInFile = 5;

void PutWord(QByteArray& out, int v)
{
    out.append(char((v >> 8) & 0xff));
    out.append(char(v & 0xff));
}

// Reads words from the front; every read past the end is a format error.
class WordReader
{
public:
    explicit WordReader(const QByteArray& bytes) : bytes(bytes) { }
    int Next()
    {
        if (pos + 2 > bytes.size())
            throw Error(UnsupportedFormat);
        const int v = quint8(bytes[pos + 1]);
        pos += 2;
        return v;
    }

private:
    const QByteArray& bytes;
    qsizetype pos = 0;
};

} // namespace

QByteArray Encode(const CurveSet& curves)
{
    QByteArray out;
    PutWord(out, Version);
    PutWord(out, CurvesInFile);
    for (int c = 0; c < CurveSet::Channels; ++c) {
        const CurveSet::Points& points = curves.Curve(c);
        PutWord(out, int(points.size()));
        for (const QPoint& p : points) {
            PutWord(out, p.y());
            PutWord(out, p.x());
        }
    }
    const CurveSet identity;
    PutWord(out, 2);
    for (const QPoint& p : identity.Curve(ieccRGB)) {
        PutWord(out, p.y());
        PutWord(out, p.x());
    }
    return out;
}

CurveSet Decode(const QByteArray& bytes)
{
    WordReader in(bytes);
    if (in.Next() != Version)
        throw Error(UnsupportedFormat);
    in.Next(); // the number of curves: always four are read
    CurveSet curves;
    for (int c = 0; c < CurveSet::Channels; ++c) {
        const int count = in.Next();
        if (count < CurveSet::MinPoints || count > CurveSet::MaxPoints)
            throw Error(UnsupportedFormat);
        CurveSet::Points points;
        for (int i = 0; i < count; ++i) {
            const int output = in.Next();
            const int input = in.Next();
            points.emplace_back(input, output);
        }
        if (!curves.SetCurve(c, std::move(points)))
            throw Error(UnsupportedFormat);
    }
    return curves;
}

void Save(const QString& fileName, const CurveSet& curves) { WriteFileAtomically(fileName, Encode(curves)); }

CurveSet Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Kurvenvorlage \"%1\" kann nicht gelesen werden: %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    // A preset is at most 534 bytes; anything much longer is not one, and its tail is never read.
    return Decode(file.read(64 * 1024));
}

QString PresetPath(const QString& folder, const QString& name)
{
    // Only what leaves the folder or cannot be a file name here: every other character,
    // ":", "?", "*" or a ".." inside a name included, is one a preset file may bear.
    bool bad = name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
    for (const QChar ch : name)
        if (ch == QLatin1Char('/') || ch.category() == QChar::Other_Control)
            bad = true;
    if (bad)
        throw Error(QStringLiteral("\"%1\" kann nicht als Name einer Vorlage verwendet werden: kein Schrägstrich (/), "
                                   "keine Steuerzeichen und nicht \".\" oder \"..\".")
                        .arg(name));
    return folder + QLatin1Char('/') + name + QStringLiteral(".acv");
}

} // namespace CurvePresetFile
