/*
 * Reads and writes the EXIF, IPTC and ICC metadata of encoded picture files through Exiv2,
 * converting between Exiv2's containers and the program's IptcItem lists and TIFF-structured EXIF
 * blocks. Read gathers orientation, resolution, software, thumbnail, IPTC and profile and swallows
 * Exiv2's exceptions. Write and JpegMarkers both build the saved EXIF through SavedExif and the
 * IPTC through ToIptcData, and turn Exiv2's exceptions into Error. Every public entry first mutes
 * Exiv2's log, a setting made once per process.
 */
#include "platform/imagefiles/FileMetadata.h"

#include "platform/imagefiles/IptcText.h"
#include "platform/imagefiles/JpegSegments.h"
#include "platform/base/Error.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <string_view>

namespace {
// Dataset 1:90 is the IPTC envelope's coded character set; its value here is IptcText's UTF-8
// marker or nothing.
constexpr int EnvelopeRecord = 1;
constexpr int CharsetDataSet = 90;

void QuietExiv2()
{
    // Exiv2 reports oddities of foreign files on stderr; a broken file is handled by the caller.
    static const bool once = [] {
        // A function-local static is initialised once even when threads race, so the level is set
        // a single time.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)once;
}

// Gives the resolution rounded to whole dots per inch, or 0 when the tag is missing, empty, not
// positive (NaN included) or above a million; with unit 3 (centimetres) 118.11 becomes 118.11 x
// 2.54 = 300.
int ToDpi(const Exiv2::ExifData& exif, const char* key, long unit)
{
    auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() == 0)
        return 0;
    const double v = it->toFloat();
    if (!(v > 0) || v > 1e6)
        return 0;
    return int(std::lround(unit == 3 ? v * 2.54 : v));
}

// Only datasets of these types are encoded in the chosen character set; the others are passed as
// Latin-1.
bool IsTextDataSet(uint16_t tag, uint16_t record)
{
    const Exiv2::TypeId t = Exiv2::IptcDataSets::dataSetType(tag, record);
    return t == Exiv2::string || t == Exiv2::undefined;
}

Exiv2::IptcData ToIptcData(const QList<IptcItem>& items)
{
    // One text outside Windows-1252 switches the whole list to UTF-8, since the record carries a
    // single character-set marker.
    bool utf8 = false;
    for (const IptcItem& item : items)
        if (!IptcText::FitsWindows1252(item.Text))
            utf8 = true;
    Exiv2::IptcData iptc;
    if (utf8) {
        Exiv2::Iptcdatum marker(Exiv2::IptcKey(CharsetDataSet, EnvelopeRecord));
        marker.setValue(IptcText::Utf8Marker().toStdString());
        iptc.add(marker);
    }
    for (const IptcItem& item : items) {
        const auto tag = uint16_t(item.DataSet);
        const auto record = uint16_t(item.Record);
        if (record == EnvelopeRecord && tag == CharsetDataSet)
            continue; // the writer decides the character set
        Exiv2::Iptcdatum d(Exiv2::IptcKey(tag, record));
        // Each value takes the type Exiv2 gives the dataset; a text that type cannot read is
        // dropped instead of failing the save.
        auto value = Exiv2::Value::create(Exiv2::IptcDataSets::dataSetType(tag, record));
        const QByteArray bytes = !IsTextDataSet(tag, record) ? item.Text.toLatin1()
                                 : utf8                      ? item.Text.toUtf8()
                                                             : IptcText::ToWindows1252(item.Text);
        if (value->read(bytes.toStdString()) != 0)
            continue;
        d.setValue(value.get());
        iptc.add(d);
    }
    return iptc;
}

QList<IptcItem> FromIptcData(const Exiv2::IptcData& iptc)
{
    auto marker = iptc.findId(CharsetDataSet, EnvelopeRecord);
    // Texts are read as UTF-8 only when 1:90 equals IptcText's marker; a missing or other marker
    // goes to IptcText::Decode with false.
    const bool utf8 = marker != iptc.end() && QByteArray::fromStdString(marker->toString()) == IptcText::Utf8Marker();
    QList<IptcItem> items;
    for (const auto& d : iptc) {
        // The marker is not handed out as an item: ToIptcData would skip it and choose the
        // character set again.
        if (d.record() == EnvelopeRecord && d.tag() == CharsetDataSet)
            continue;
        IptcItem item;
        item.Record = d.record();
        item.DataSet = d.tag();
        const QByteArray raw = QByteArray::fromStdString(d.toString());
        item.Text = IsTextDataSet(d.tag(), d.record()) ? IptcText::Decode(raw, utf8) : QString::fromLatin1(raw);
        items.append(item);
    }
    return items;
}

QByteArray Encode(const Exiv2::ExifData& exif)
{
    Exiv2::Blob blob;
    // The block is always little-endian, whatever byte order the file used.
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return QByteArray(reinterpret_cast<const char*>(blob.data()), int(blob.size()));
}

Exiv2::ExifData Decode(const QByteArray& block)
{
    Exiv2::ExifData exif;
    // An empty block gives empty EXIF without calling the parser.
    if (!block.isEmpty())
        Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(block.constData()),
                                  uint32_t(block.size()));
    return exif;
}
} // namespace

FileMetadata FileMetadata::Read(const QByteArray& file)
{
    QuietExiv2();
    FileMetadata m;
    try {
        auto image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(file.constData()), long(file.size()));
        // Exiv2 gives no image for data of a format it does not know: no metadata then.
        if (!image.get())
            return m;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        if (!exif.empty()) {
            m.HasExif = true;
            auto o = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
            if (o != exif.end() && o->count() > 0) {
                const long v = o->toLong();
                // Values outside 1..8 count as upright.
                m.Orientation = (v >= 1 && v <= 8) ? int(v) : 1;
            }
            // Without the tag the unit is 2 (inches); any unit other than inches or centimetres
            // leaves both resolutions 0.
            long unit = 2;
            auto u = exif.findKey(Exiv2::ExifKey("Exif.Image.ResolutionUnit"));
            if (u != exif.end() && u->count() > 0)
                unit = u->toLong();
            if (unit == 2 || unit == 3) {
                m.ExifDpiX = ToDpi(exif, "Exif.Image.XResolution", unit);
                m.ExifDpiY = ToDpi(exif, "Exif.Image.YResolution", unit);
            }
            auto s = exif.findKey(Exiv2::ExifKey("Exif.Image.Software"));
            if (s != exif.end())
                m.Software = QByteArray::fromStdString(s->toString());
            // Re-encoded from the parsed data rather than copied, so the block is in the byte
            // order Encode writes.
            m.ExifBlock = Encode(exif);
            const Exiv2::ExifThumbC thumb(exif);
            // Only a JPEG thumbnail is kept; any other kind is ignored.
            if (std::string_view(thumb.mimeType()) == "image/jpeg") {
                const Exiv2::DataBuf bytes = thumb.copy();
                m.Thumbnail = QByteArray(reinterpret_cast<const char*>(bytes.pData_), int(bytes.size_));
            }
        }
        // IPTC and the profile are read even when the file has no EXIF.
        m.Iptc = FromIptcData(image->iptcData());
        if (image->iccProfileDefined()) {
            const Exiv2::DataBuf* icc = image->iccProfile();
            m.Icc = QByteArray(reinterpret_cast<const char*>(icc->pData_), int(icc->size_));
        }
    } catch (const std::exception&) {
        // No metadata, or only what was read before the fault.
    }
    return m;
}

QByteArray FileMetadata::UprightExif(const QByteArray& block)
{
    QuietExiv2();
    try {
        Exiv2::ExifData exif = Decode(block);
        // Only the orientation changes; the tag is added when the block lacked it, and an
        // undecodable block gives an empty result.
        exif["Exif.Image.Orientation"] = uint16_t(1);
        return Encode(exif);
    } catch (const std::exception&) {
        return {};
    }
}

QByteArray FileMetadata::EncodeIptc(const QList<IptcItem>& items)
{
    QuietExiv2();
    const Exiv2::DataBuf buf = Exiv2::IptcParser::encode(ToIptcData(items));
    return QByteArray(reinterpret_cast<const char*>(buf.pData_), int(buf.size_));
}

namespace {
// The EXIF a saved file carries: the loaded photo's, with the new software, resolution
// and size, and without its thumbnail, which no longer shows these pixels.
Exiv2::ExifData SavedExif(const IOParams& io, int width, int height, int dpiX, int dpiY)
{
    Exiv2::ExifData exif = Decode(io.ExifBlock);
    Exiv2::ExifThumb(exif).erase();
    if (!io.EXIF_Software.isEmpty())
        exif["Exif.Image.Software"] = io.EXIF_Software.toStdString();
    // Resolution is always written as the rational dpi/1 with unit 2, replacing whatever unit the
    // loaded file had.
    exif["Exif.Image.XResolution"] = Exiv2::URational(dpiX, 1);
    exif["Exif.Image.YResolution"] = Exiv2::URational(dpiY, 1);
    exif["Exif.Image.ResolutionUnit"] = uint16_t(2);
    // Pixel dimensions are updated only when the loaded EXIF had them; the check looks at the X
    // tag alone.
    if (exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension")) != exif.end()) {
        exif["Exif.Photo.PixelXDimension"] = uint32_t(width);
        exif["Exif.Photo.PixelYDimension"] = uint32_t(height);
    }
    return exif;
}

Error MetadataError(const std::exception& e)
{
    return Error(
        QStringLiteral("Die Metadaten konnten nicht geschrieben werden: %1").arg(QString::fromLocal8Bit(e.what())));
}
} // namespace

QByteArray FileMetadata::Write(const QByteArray& file, const IOParams& io, int width, int height, int dpiX, int dpiY)
{
    QuietExiv2();
    try {
        auto image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(file.constData()), long(file.size()));
        // Reading first loads the file's existing metadata into the image object, so what is not
        // replaced here is written back with it.
        image->readMetadata();
        if (io.EXIF_HasEXIFData)
            image->setExifData(SavedExif(io, width, height, dpiX, dpiY));
        else
            image->clearExifData();
        image->setIptcData(ToIptcData(io.IPTC_Info));
        image->writeMetadata();
        // writeMetadata rewrote the memory io; reopening it and reading its whole size gives the
        // new file.
        Exiv2::BasicIo& out = image->io();
        out.open();
        const Exiv2::DataBuf buf = out.read(long(out.size()));
        out.close();
        return QByteArray(reinterpret_cast<const char*>(buf.pData_), int(buf.size_));
    } catch (const std::exception& e) {
        throw MetadataError(e);
    }
}

QList<JpegEncoder::Marker> FileMetadata::JpegMarkers(const IOParams& io, int width, int height, int dpiX, int dpiY)
{
    QuietExiv2();
    QList<JpegEncoder::Marker> markers;
    QByteArray iim;
    try {
        if (io.EXIF_HasEXIFData) {
            const Exiv2::ExifData exif = SavedExif(io, width, height, dpiX, dpiY);
            // An empty EXIF set gives no APP1 segment at all.
            if (!exif.empty()) {
                // The APP1 payload is "Exif" and two zero bytes, then the TIFF structure.
                QByteArray app1("Exif\0\0", 6);
                app1 += Encode(exif);
                markers.append({0xE1, app1}); // APP1
            }
        }
        // Encoded inside the try so that Exiv2's failures here also become the metadata Error.
        iim = EncodeIptc(io.IPTC_Info);
    } catch (const std::exception& e) {
        throw MetadataError(e);
    }
    if (!iim.isEmpty()) {
        // The IIM is wrapped for an APP13 segment; an empty result means it is too large, thrown
        // outside the try so it keeps its own message.
        const QByteArray app13 = JpegSegments::PhotoshopIptcPayload(iim);
        if (app13.isEmpty())
            throw Error(QStringLiteral("Die IPTC-Daten passen nicht in ein JPEG-Segment."));
        markers.append({0xED, app13}); // APP13
    }
    return markers;
}
