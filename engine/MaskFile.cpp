/*
 * Reads and writes the binary template file laid out in the header. Parse walks the bytes through
 * Reader, which hands out little-endian fields in order and raises once too few remain. Each
 * record becomes a TMask that is appended at once. Serialize writes the same layout, encoding each
 * name to Windows-1252 and padding it to 25 bytes, and Write passes those bytes to
 * WriteFileAtomically.
 */
#include "engine/MaskFile.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace {

const char* const AnsiCodePage = "windows-1252";

// Reads fields in order from the data and throws the stream's read error when it
// runs out, like a file stream read field by field.
class Reader
{
public:
    explicit Reader(QByteArrayView data) : bytes(data) { }

    QByteArrayView Take(qsizetype n)
    {
        // Compares against the bytes left rather than pos + n, so a large n cannot overflow the
        // sum.
        if (bytes.size() - pos < n)
            throw Error(QStringLiteral("Stream read error"));
        QByteArrayView part = bytes.sliced(pos, n);
        pos += n;
        return part;
    }
    qint32 Int32() { return qFromLittleEndian<qint32>(Take(4).data()); }
    quint32 UInt32() { return qFromLittleEndian<quint32>(Take(4).data()); }
    quint8 Byte() { return quint8(Take(1)[0]); }

private:
    QByteArrayView bytes;
    qsizetype pos = 0;
};

void PutInt32(QByteArray& out, quint32 value)
{
    char buf[4];
    qToLittleEndian<quint32>(value, buf);
    out.append(buf, 4);
}

} // namespace

namespace MaskFile {

void Parse(QByteArrayView data, QList<TMask>& elements)
{
    Reader in(data);
    // A Count of 0 or less skips the loop, and a huge one only reads until the data ends.
    const qint32 count = in.Int32();
    QStringDecoder decode(AnsiCodePage);
    for (qint32 i = 0; i < count; ++i) {
        TMask m;
        m.PenColor = in.UInt32();
        m.BrushColor = in.UInt32();
        m.BrushStyle = in.Int32();
        m.PenWidth = in.Int32();
        m.X1 = in.Int32();
        m.X2 = in.Int32();
        m.Y1 = in.Int32();
        m.Y2 = in.Int32();
        m.DrawType = TDrawType(in.Byte());
        // The length byte is capped at 25, yet the full 25-byte name field is always consumed, so
        // the next record starts in place.
        const int length = qMin<int>(in.Byte(), TMask::MaxNameLength);
        const QByteArrayView name = in.Take(TMask::MaxNameLength);
        m.MaskName = decode(name.first(length));
        elements.append(std::move(m));
    }
}

void Read(const QString& fileName, QList<TMask>& elements)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Schablone \"%1\" kann nicht geöffnet werden: %2")
                        .arg(QDir::toNativeSeparators(fileName), f.errorString()));
    Parse(f.readAll(), elements);
}

QByteArray Serialize(const QList<TMask>& elements)
{
    QByteArray out;
    out.reserve(4 + RecordSize * elements.size());
    PutInt32(out, quint32(elements.size()));
    for (const TMask& m : elements) {
        // A fresh encoder for each element, so one name's error state cannot mark the next.
        QStringEncoder encode(AnsiCodePage);
        QByteArray name = encode(m.MaskName);
        if (encode.hasError())
            throw Error(QStringLiteral("Der Name \"%1\" ist in Windows-1252 nicht darstellbar.").arg(m.MaskName));
        // Cut after encoding, so the 25 is counted in bytes: a 30-byte name keeps its first 25.
        name.truncate(TMask::MaxNameLength);
        PutInt32(out, m.PenColor);
        PutInt32(out, m.BrushColor);
        PutInt32(out, quint32(m.BrushStyle));
        PutInt32(out, quint32(m.PenWidth));
        PutInt32(out, quint32(m.X1));
        PutInt32(out, quint32(m.X2));
        PutInt32(out, quint32(m.Y1));
        PutInt32(out, quint32(m.Y2));
        out.append(char(m.DrawType));
        out.append(char(name.size()));
        out.append(name);
        // Zero padding keeps every record at 59 bytes whatever the name's length.
        out.append(TMask::MaxNameLength - name.size(), '\0');
    }
    return out;
}

void Write(const QString& fileName, const QList<TMask>& elements)
{
    WriteFileAtomically(fileName, Serialize(elements));
}

} // namespace MaskFile
