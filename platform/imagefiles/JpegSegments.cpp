#include "platform/imagefiles/JpegSegments.h"

#include "platform/imagefiles/ByteOrder.h"

#include <QCryptographicHash>
#include <QList>

#include <bitset>
#include <cmath>
#include <map>

namespace {
constexpr char PhotoshopHeader[] = "Photoshop 3.0"; // followed by a NUL
constexpr int PhotoshopHeaderSize = 14;
constexpr quint16 IptcResource = 0x0404;
constexpr quint16 IptcDigestResource = 0x0425; // MD5 of the IPTC data
constexpr int MaxSegmentPayload = 65533;
constexpr quint16 ResolutionResource = 0x03ED; // ResolutionInfo
constexpr int ResolutionInfoSize = 16;

using byteorder::Be16;
using byteorder::Be32;
using byteorder::ByteAt;

void PutBe16(QByteArray& d, int v) { d.append(char(v >> 8)).append(char(v & 0xFF)); }
void PutBe32(QByteArray& d, quint32 v)
{
    PutBe16(d, int(v >> 16));
    PutBe16(d, int(v & 0xFFFF));
}

// One Photoshop image resource block.
void AddResource(QByteArray& irb, quint16 id, const QByteArray& data)
{
    irb += "8BIM";
    PutBe16(irb, id);
    PutBe16(irb, 0); // empty name, padded to even length
    PutBe32(irb, quint32(data.size()));
    irb += data;
    if (data.size() % 2)
        irb += '\0';
}

bool IsStandalone(int m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD7); }
bool IsSof(int m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }
bool IsProgressive(int m) { return m == 0xC2 || m == 0xC6 || m == 0xCA || m == 0xCE; }

struct Segment
{
    qsizetype start; // first byte, fill bytes included
    qsizetype end;   // one past the segment
    int marker;
    qsizetype at; // the marker's 0xFF
};

// The segments before the first scan; false when the header is cut off.
bool HeaderSegments(const QByteArray& d, QList<Segment>& out)
{
    if (d.size() < 4 || ByteAt(d, 0) != 0xFF || ByteAt(d, 1) != 0xD8)
        return false;
    qsizetype pos = 2;
    qsizetype start = pos; // fill bytes before a marker belong to its segment
    while (pos + 4 <= d.size()) {
        if (ByteAt(d, pos) != 0xFF)
            return false;
        const int m = ByteAt(d, pos + 1);
        if (m == 0xFF) {
            ++pos;
            continue;
        }
        const qsizetype end = pos + 2 + Be16(d, pos + 2);
        if (end > d.size())
            return false;
        out.append({start, end, m, pos});
        start = end;
        if (m == 0xDA)
            return true;
        pos = end;
    }
    return false;
}

bool IsPhotoshop(const QByteArray& d, const Segment& s)
{
    return s.marker == 0xED && s.end - s.at >= 4 + PhotoshopHeaderSize &&
           d.mid(s.at + 4, PhotoshopHeaderSize) == QByteArray(PhotoshopHeader, PhotoshopHeaderSize);
}

// Calls f(id, start, end, dataStart, dataSize) for each resource of Photoshop
// image-resource data, in order; a cut resource ends at the end of the data.
template <class F>
void ForEachResource(const QByteArray& irb, F f)
{
    qsizetype pos = 0;
    while (pos + 12 <= irb.size() && irb.mid(pos, 4) == "8BIM") {
        const int id = Be16(irb, pos + 4);
        const int nameLen = ByteAt(irb, pos + 6);
        const qsizetype sizeAt = pos + 6 + ((nameLen + 2) & ~1);
        if (sizeAt + 4 > irb.size())
            break;
        const quint32 size = Be32(irb, sizeAt);
        const qsizetype end = qMin<qsizetype>(irb.size(), sizeAt + 4 + ((qsizetype(size) + 1) & ~qsizetype(1)));
        f(id, pos, end, sizeAt + 4, qsizetype(size));
        pos = end;
    }
}

// The resources of Photoshop image-resource data without the IPTC one and its digest.
QByteArray WithoutIptc(const QByteArray& irb, bool& hadDigest)
{
    hadDigest = false;
    QByteArray out;
    ForEachResource(irb, [&](int id, qsizetype start, qsizetype end, qsizetype, qsizetype) {
        if (id == IptcDigestResource)
            hadDigest = true;
        else if (id != IptcResource)
            out.append(irb.mid(start, end - start));
    });
    return out;
}

// The image-resource data of every Photoshop APP13 segment, joined in file order.
QByteArray PhotoshopData(const QByteArray& jpeg, const QList<Segment>& header)
{
    QByteArray irb;
    for (const Segment& s : header)
        if (IsPhotoshop(jpeg, s))
            irb += jpeg.mid(s.at + 4 + PhotoshopHeaderSize, s.end - s.at - 4 - PhotoshopHeaderSize);
    return irb;
}
} // namespace

bool JpegSegments::IsComplete(const QByteArray& d)
{
    QList<Segment> header;
    if (!HeaderSegments(d, header))
        return false;
    std::map<int, std::bitset<64>> covered; // coefficients at full precision, per component id
    bool progressive = false;
    for (const Segment& s : header)
        if (IsSof(s.marker) && s.end - s.at >= 10) {
            progressive = IsProgressive(s.marker);
            for (int i = 0, n = ByteAt(d, s.at + 9); i < n && s.at + 12 + 3 * i < s.end; ++i)
                covered[ByteAt(d, s.at + 10 + 3 * i)];
        }
    qsizetype pos = header.last().at;
    while (pos + 2 <= d.size()) {
        if (ByteAt(d, pos) != 0xFF)
            return false;
        const int m = ByteAt(d, pos + 1);
        if (m == 0xFF || IsStandalone(m)) {
            pos += m == 0xFF ? 1 : 2;
            continue;
        }
        if (m == 0xD9)
            break;
        if (pos + 4 > d.size())
            return false;
        const qsizetype end = pos + 2 + Be16(d, pos + 2);
        if (end > d.size())
            return false;
        if (m == 0xDA) {
            // Ns, Ns x (component id, tables), Ss, Se, Ah/Al.
            const int ns = ByteAt(d, pos + 4);
            if (pos + 5 + 2 * ns + 3 > end)
                return false;
            const qsizetype tail = pos + 5 + 2 * ns;
            const int ss = ByteAt(d, tail), se = qMin(ByteAt(d, tail + 1), 63), al = ByteAt(d, tail + 2) & 0x0F;
            for (int i = 0; i < ns; ++i) {
                auto it = covered.find(ByteAt(d, pos + 5 + 2 * i));
                if (it != covered.end() && (al == 0 || !progressive))
                    for (int k = progressive ? ss : 0; k <= (progressive ? se : 63); ++k)
                        it->second.set(size_t(k));
            }
            // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
            pos = end;
            while (pos + 1 < d.size() &&
                   !(ByteAt(d, pos) == 0xFF && ByteAt(d, pos + 1) != 0 && !IsStandalone(ByteAt(d, pos + 1))))
                ++pos;
            if (pos + 1 >= d.size())
                return false;
            continue;
        }
        if (IsSof(m))
            return false; // a second frame is not a photo we know how to read
        pos = end;
    }
    if (pos + 2 > d.size())
        return false;
    for (const auto& [id, bits] : covered)
        if (!bits.all())
            return false;
    return !covered.empty();
}

QByteArray JpegSegments::PhotoshopIptcPayload(const QByteArray& iim)
{
    QByteArray payload(PhotoshopHeader, PhotoshopHeaderSize);
    AddResource(payload, IptcResource, iim);
    return payload.size() > MaxSegmentPayload ? QByteArray() : payload;
}

bool JpegSegments::ReplaceIptc(QByteArray& jpeg, const QByteArray& iim)
{
    QList<Segment> header;
    if (!HeaderSegments(jpeg, header))
        return false;
    QByteArray irb = PhotoshopData(jpeg, header);
    qsizetype insertAt = -1;
    for (const Segment& s : header)
        if (IsPhotoshop(jpeg, s)) {
            insertAt = s.start;
            break;
        }
    if (insertAt < 0) {
        // After the leading application segments (JFIF, EXIF, ...), before the tables.
        for (const Segment& s : header)
            if (s.marker < 0xE0 || s.marker > 0xEF) {
                insertAt = s.start;
                break;
            }
    }
    bool hadDigest = false;
    irb = WithoutIptc(irb, hadDigest);
    if (!iim.isEmpty()) {
        AddResource(irb, IptcResource, iim);
        // A stale digest would tell readers that the IPTC data were changed behind their back.
        if (hadDigest)
            AddResource(irb, IptcDigestResource, QCryptographicHash::hash(iim, QCryptographicHash::Md5));
    }
    if (PhotoshopHeaderSize + irb.size() > MaxSegmentPayload)
        return false;
    QByteArray out = jpeg.left(2);
    out.reserve(jpeg.size() + irb.size() + 32);
    for (const Segment& s : header) {
        if (s.start == insertAt && !irb.isEmpty()) {
            out += char(0xFF);
            out += char(0xED);
            PutBe16(out, int(2 + PhotoshopHeaderSize + irb.size()));
            out += QByteArray(PhotoshopHeader, PhotoshopHeaderSize);
            out += irb;
        }
        if (!IsPhotoshop(jpeg, s))
            out += jpeg.mid(s.start, s.end - s.start);
    }
    out += jpeg.mid(header.last().end);
    jpeg = out;
    return true;
}

bool JpegSegments::PhotoshopResolution(const QByteArray& jpeg, int& dpiX, int& dpiY)
{
    QList<Segment> header;
    if (!HeaderSegments(jpeg, header))
        return false;
    const QByteArray irb = PhotoshopData(jpeg, header);
    bool found = false;
    ForEachResource(irb, [&](int id, qsizetype, qsizetype, qsizetype at, qsizetype size) {
        if (found || id != ResolutionResource || size < ResolutionInfoSize || at + ResolutionInfoSize > irb.size())
            return;
        // Fixed-point 16.16 pixels per inch, whatever unit Photoshop displays them in.
        const int x = int(std::lround(Be32(irb, at) / 65536.0));
        const int y = int(std::lround(Be32(irb, at + 8) / 65536.0));
        if (x > 0 && y > 0) {
            dpiX = x;
            dpiY = y;
            found = true;
        }
    });
    return found;
}
