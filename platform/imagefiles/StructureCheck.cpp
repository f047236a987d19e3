#include "platform/imagefiles/StructureCheck.h"

#include "platform/imagefiles/ByteOrder.h"

#include <cstdlib>

namespace {
using byteorder::ByteAt;
using byteorder::Le16;
using byteorder::Le32;

// Skips a chain of data sub-blocks at `pos`; false when it runs past the end.
bool SkipSubBlocks(const QByteArray& d, qsizetype& pos)
{
    while (pos < d.size()) {
        const int len = ByteAt(d, pos);
        pos += 1 + len;
        if (len == 0)
            return pos <= d.size();
    }
    return false;
}
} // namespace

bool StructureCheck::GifFirstFrameComplete(const QByteArray& d)
{
    if (d.size() < 13)
        return false;
    qsizetype pos = 13;
    if (ByteAt(d, 10) & 0x80)
        pos += 3 * (qsizetype(1) << ((ByteAt(d, 10) & 7) + 1)); // global colour table
    while (pos < d.size()) {
        const int block = ByteAt(d, pos);
        if (block == 0x21) { // extension: label, then sub-blocks
            pos += 2;
            if (!SkipSubBlocks(d, pos))
                return false;
        } else if (block == 0x2C) { // image: descriptor, colour table, LZW size, data
            if (pos + 10 > d.size())
                return false;
            const int flags = ByteAt(d, pos + 9);
            pos += 10;
            if (flags & 0x80)
                pos += 3 * (qsizetype(1) << ((flags & 7) + 1));
            pos += 1;
            return SkipSubBlocks(d, pos);
        } else {
            return false; // trailer or garbage before any frame
        }
    }
    return false;
}

bool StructureCheck::BmpComplete(const QByteArray& d)
{
    if (d.size() < 30 || d[0] != 'B' || d[1] != 'M')
        return false;
    const qint64 declared = Le32(d, 2);
    if (declared > d.size())
        return false;
    const qint64 offset = Le32(d, 10);
    const qint64 headerSize = Le32(d, 14);
    if (headerSize < 40 || d.size() < 14 + 40)
        return true; // old OS/2 header: leave it to the reader
    const qint64 width = std::abs(qint64(qint32(Le32(d, 18))));
    const qint64 height = std::abs(qint64(qint32(Le32(d, 22))));
    const int bits = Le16(d, 28);
    const qint64 compression = Le32(d, 30);
    const qint64 imageSize = Le32(d, 34);
    if (compression == 0 || compression == 3) { // rows of pixels, padded to 4 bytes
        // Divided rather than multiplied: a hostile header's size does not fit 64 bits.
        const qint64 stride = ((width * bits + 31) / 32) * 4;
        if (offset > d.size())
            return false;
        return height == 0 || stride <= (d.size() - offset) / height;
    }
    return imageSize == 0 || offset + imageSize <= d.size();
}

bool StructureCheck::IcoComplete(const QByteArray& d)
{
    constexpr int HeaderSize = 6, EntrySize = 16;
    if (d.size() < HeaderSize)
        return false;
    const int count = Le16(d, 4);
    if (count == 0 || d.size() < HeaderSize + qsizetype(count) * EntrySize)
        return false;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = HeaderSize + qsizetype(i) * EntrySize;
        if (qint64(Le32(d, entry + 12)) + Le32(d, entry + 8) > d.size())
            return false;
    }
    return true;
}
