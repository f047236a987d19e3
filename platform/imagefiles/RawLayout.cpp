#include "platform/imagefiles/RawLayout.h"

#include "platform/imagefiles/ByteOrder.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

enum : int {
    TagCompression = 0x0103,
    TagPhotometric = 0x0106,
    TagStripOffsets = 0x0111,
    TagStripByteCounts = 0x0117,
    TagTileOffsets = 0x0144,
    TagTileByteCounts = 0x0145,
    TagSubIfds = 0x014A,
    TagDngVersion = 0xC612,
};
constexpr quint32 ColourFilterArray = 32803, LinearRaw = 34892;
// Makers' own compressions of raw sensor data, which no TIFF reader decodes: Kodak (262,
// 65000), Sony (32767), Nikon and Samsung (32769, 32770, 32772, 34713), Panasonic
// (34316), Pentax (65535).
constexpr quint32 RawCompressions[] = {262, 32767, 32769, 32770, 32772, 34316, 34713, 65000, 65535};
// Real files have a handful of directories; a loop or a crafted file ends here.
constexpr int MaxDirectories = 64;
constexpr int MaxSubIfdDepth = 3;

struct IfdEntry
{
    int Tag = 0, Type = 0;
    quint32 Count = 0;
    qint64 At = 0; // of the values
};

// The directories of one TIFF file, every read checked against the file's end.
class TiffDirectories
{
public:
    explicit TiffDirectories(const QByteArray& file) : d(file), little(file.startsWith("II")) { }

    qint64 Size() const { return d.size(); }
    bool Within(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at + length <= d.size(); }
    quint32 Get16(qint64 at) const { return quint32(little ? byteorder::Le16(d, at) : byteorder::Be16(d, at)); }
    quint32 Get32(qint64 at) const { return little ? byteorder::Le32(d, at) : byteorder::Be32(d, at); }

    // The entries of the directory at `offset` and the offset of the next; false when
    // the directory does not lie within the file.
    bool Read(qint64 offset, QList<IfdEntry>& entries, quint32& next) const
    {
        if (!Within(offset, 2))
            return false;
        const int count = int(Get16(offset));
        if (!Within(offset + 2, 12 * qint64(count)))
            return false;
        for (int i = 0; i < count; ++i) {
            const qint64 at = offset + 2 + 12 * qint64(i);
            IfdEntry e;
            e.Tag = int(Get16(at));
            e.Type = int(Get16(at + 2));
            e.Count = Get32(at + 4);
            e.At = qint64(TypeSize(e.Type)) * e.Count <= 4 ? at + 8 : qint64(Get32(at + 8));
            entries.append(e);
        }
        const qint64 nextAt = offset + 2 + 12 * qint64(count);
        next = Within(nextAt, 4) ? Get32(nextAt) : 0;
        return true;
    }

    // The values of a SHORT or LONG (or IFD) entry; empty when it has another type or its
    // values do not lie within the file.
    QList<quint32> Values(const IfdEntry& e) const
    {
        const int size = e.Type == 3 ? 2 : e.Type == 4 || e.Type == 13 ? 4 : 0;
        if (size == 0 || !Within(e.At, qint64(size) * e.Count))
            return {};
        QList<quint32> values;
        values.reserve(qsizetype(e.Count));
        for (quint32 i = 0; i < e.Count; ++i)
            values.append(size == 2 ? Get16(e.At + 2 * qint64(i)) : Get32(e.At + 4 * qint64(i)));
        return values;
    }

private:
    static int TypeSize(int type)
    {
        switch (type) {
        case 3:
        case 8: return 2;
        case 4:
        case 9:
        case 11:
        case 13: return 4;
        case 5:
        case 10:
        case 12:
        case 16:
        case 17:
        case 18: return 8;
        default: return 1;
        }
    }

    const QByteArray& d;
    bool little;
};

const IfdEntry* FindEntry(const QList<IfdEntry>& entries, int tag)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [tag](const IfdEntry& e) { return e.Tag == tag; });
    return it == entries.end() ? nullptr : &*it;
}

// Whether the strips or tiles of a directory lie within the file.
bool ImageDataWithin(const TiffDirectories& tiff, const QList<IfdEntry>& entries)
{
    for (const auto& [offsetsTag, lengthsTag] :
         {std::pair{TagStripOffsets, TagStripByteCounts}, std::pair{TagTileOffsets, TagTileByteCounts}}) {
        const IfdEntry* offsets = FindEntry(entries, offsetsTag);
        const IfdEntry* lengths = FindEntry(entries, lengthsTag);
        if (!offsets || !lengths)
            continue;
        const QList<quint32> at = tiff.Values(*offsets), length = tiff.Values(*lengths);
        if (at.size() != qsizetype(offsets->Count) || at.size() != length.size())
            return false;
        for (qsizetype i = 0; i < at.size(); ++i)
            if (!tiff.Within(at[i], length[i]))
                return false;
    }
    return true;
}

// The directory holds raw sensor data by its photometric interpretation or compression.
bool HoldsRawImage(const TiffDirectories& tiff, const QList<IfdEntry>& entries)
{
    const IfdEntry* photometric = FindEntry(entries, TagPhotometric);
    const QList<quint32> interpretation = photometric ? tiff.Values(*photometric) : QList<quint32>();
    if (!interpretation.isEmpty() && (interpretation[0] == ColourFilterArray || interpretation[0] == LinearRaw))
        return true;
    const IfdEntry* compression = FindEntry(entries, TagCompression);
    const QList<quint32> scheme = compression ? tiff.Values(*compression) : QList<quint32>();
    return !scheme.isEmpty() &&
           std::find(std::begin(RawCompressions), std::end(RawCompressions), scheme[0]) != std::end(RawCompressions);
}

} // namespace

RawLayout RawLayout::Of(const QByteArray& file)
{
    RawLayout layout;
    if (!file.startsWith(QByteArray("II*\0", 4)) && !file.startsWith(QByteArray("MM\0*", 4))) {
        // BigTIFF: no raw format uses it.
        if (file.startsWith(QByteArray("II+\0", 4)) || file.startsWith(QByteArray("MM\0+", 4)))
            layout.Holds = Kind::Picture;
        return layout;
    }
    const TiffDirectories tiff(file);
    if (!tiff.Within(4, 4))
        return layout;
    // CR2: "CR", major version 2 after the TIFF header, then the offset of the directory
    // of the raw data, whose layout (Canon's lossless JPEG in slices) no TIFF reader knows.
    const bool cr2 = tiff.Within(8, 8) && file.mid(8, 3) == QByteArray("CR\x02", 3);
    const quint32 cr2RawDirectory = cr2 ? tiff.Get32(12) : 0;

    bool dng = false, complete = true;
    int rawImages = 0;
    QList<std::pair<quint32, int>> pending = {{tiff.Get32(4), 0}}; // directory offset, sub-directory depth
    if (cr2)
        pending.append({cr2RawDirectory, 0});
    QSet<quint32> seen;
    while (!pending.isEmpty() && seen.size() < MaxDirectories) {
        const auto [offset, depth] = pending.takeFirst();
        if (offset == 0 || seen.contains(offset))
            continue;
        seen.insert(offset);
        QList<IfdEntry> entries;
        quint32 next = 0;
        if (!tiff.Read(offset, entries, next))
            continue;
        pending.append({next, depth});
        dng = dng || FindEntry(entries, TagDngVersion);
        if (const IfdEntry* subs = FindEntry(entries, TagSubIfds); subs && depth < MaxSubIfdDepth)
            for (quint32 sub : tiff.Values(*subs))
                pending.append({sub, depth + 1});
        if ((cr2 && offset == cr2RawDirectory) || HoldsRawImage(tiff, entries)) {
            ++rawImages;
            complete = complete && ImageDataWithin(tiff, entries);
        }
    }
    if (!dng && !cr2 && rawImages == 0) {
        layout.Holds = Kind::Picture;
        return layout;
    }
    layout.Holds = Kind::Raw;
    layout.Complete = complete && rawImages > 0;
    return layout;
}
