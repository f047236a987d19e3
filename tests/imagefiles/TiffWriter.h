#pragma once

#include <QByteArray>
#include <QList>

#include <algorithm>

// TIFF files of our own making, in either byte order: a chain of directories, each
// with its fields, one strip of image data and sub-directories (SubIFDs). The writer
// fills in the strip's offset and length and the sub-directories' offsets. Directories
// come first, then the image data in the order of the directories, so that cutting the
// file from its end cuts the last directory's data first.
namespace tiffwriter {

enum Type { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, SRational = 10 };

struct Field
{
    int Tag = 0;
    Type Kind = Short;
    QList<quint32> Numbers; // Byte, Short, Long; numerator and denominator of each (S)Rational
    QByteArray Text = {};   // Ascii, without its terminating zero
};

struct Directory
{
    QList<Field> Fields; // without strip offsets, strip byte counts and SubIFDs
    QByteArray Data;     // the one strip
    QList<Directory> Subs = {};
};

class Writer
{
public:
    explicit Writer(bool bigEndian) : big(bigEndian) { }

    QByteArray Write(const QList<Directory>& chain)
    {
        QList<const Directory*> order; // chain first, then sub-directories, depth first
        for (const Directory& d : chain)
            Collect(d, order);
        // Sizes first, so every offset is known before anything is written.
        QList<qsizetype> at, dataAt;
        qsizetype pos = 8;
        for (const Directory* d : order) {
            at.append(pos);
            pos += DirectorySize(*d);
        }
        for (const Directory* d : order) {
            dataAt.append(pos);
            pos += d->Data.size();
        }
        QByteArray file = big ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
        file += Bytes32(quint32(at.value(0)));
        for (qsizetype i = 0; i < order.size(); ++i) {
            const Directory& d = *order[i];
            QList<Field> fields = d.Fields;
            fields.append({0x0111, Long, {quint32(dataAt[i])}});
            fields.append({0x0117, Long, {quint32(d.Data.size())}});
            if (!d.Subs.isEmpty()) {
                QList<quint32> subs;
                for (const Directory& s : d.Subs)
                    subs.append(quint32(at[order.indexOf(&s)]));
                fields.append({0x014A, Long, subs});
            }
            std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.Tag < b.Tag; });
            const qsizetype next = NextInChain(chain, d, order, at);
            file += Encoded(fields, at[i], next);
        }
        for (const Directory* d : order)
            file += d->Data;
        return file;
    }

private:
    static void Collect(const Directory& d, QList<const Directory*>& order)
    {
        order.append(&d);
        for (const Directory& s : d.Subs)
            Collect(s, order);
    }

    static qsizetype NextInChain(const QList<Directory>& chain, const Directory& d,
                                 const QList<const Directory*>& order, const QList<qsizetype>& at)
    {
        for (qsizetype i = 0; i + 1 < chain.size(); ++i)
            if (&chain[i] == &d)
                return at[order.indexOf(&chain[i + 1])];
        return 0;
    }

    static QByteArray ValueBytes(const Field& f, const Writer& w)
    {
        if (f.Kind == Ascii)
            return f.Text + '\0';
        QByteArray bytes;
        for (quint32 n : f.Numbers)
            bytes += f.Kind == Byte ? QByteArray(1, char(n)) : f.Kind == Short ? w.Bytes16(n) : w.Bytes32(n);
        return bytes;
    }

    static qsizetype DirectorySize(const Directory& d)
    {
        const qsizetype count = d.Fields.size() + 2 + (d.Subs.isEmpty() ? 0 : 1);
        qsizetype extra = 0;
        const Writer any(false);
        for (const Field& f : d.Fields)
            if (const qsizetype n = ValueBytes(f, any).size(); n > 4)
                extra += n;
        if (d.Subs.size() > 1)
            extra += 4 * d.Subs.size();
        return 2 + 12 * count + 4 + extra;
    }

    QByteArray Encoded(const QList<Field>& fields, qsizetype at, qsizetype next) const
    {
        QByteArray entries = Bytes16(quint32(fields.size())), extra;
        const qsizetype extraAt = at + 2 + 12 * fields.size() + 4;
        for (const Field& f : fields) {
            const QByteArray value = ValueBytes(f, *this);
            const quint32 count = f.Kind == Ascii                             ? quint32(value.size())
                                  : f.Kind == Rational || f.Kind == SRational ? quint32(f.Numbers.size() / 2)
                                                                              : quint32(f.Numbers.size());
            entries += Bytes16(quint32(f.Tag)) + Bytes16(quint32(f.Kind)) + Bytes32(count);
            if (value.size() <= 4) {
                entries += value.leftJustified(4, '\0');
            } else {
                entries += Bytes32(quint32(extraAt + extra.size()));
                extra += value;
            }
        }
        return entries + Bytes32(quint32(next)) + extra;
    }

    QByteArray Bytes16(quint32 v) const
    {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        return big ? QByteArray(1, b[1]) + b[0] : QByteArray(b, 2);
    }
    QByteArray Bytes32(quint32 v) const
    {
        return big ? Bytes16(v >> 16) + Bytes16(v & 0xFFFF) : Bytes16(v & 0xFFFF) + Bytes16(v >> 16);
    }

    bool big;
};

} // namespace tiffwriter
