/*
 * Tests the Windows-1252 handling of IPTC text and the rewriting of a JPEG's IPTC data in place.
 * OtherSegments splits a JPEG into its marker segments, drops each APP13 segment tagged "Photoshop
 * 3.0", and keeps everything from the first scan on as one piece. Comparing those lists before and
 * after an injection shows that no byte outside the IPTC changed. exiftool and the program's own
 * loader then confirm that the IPTC reads back as exactly the given items.
 */
#include "tests/imagefiles/ImageFilesTestSupport.h"

#include "platform/imagefiles/ImageIO.h"
#include "platform/imagefiles/IptcText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ExifTool;
using testsupport::ReadAll;
using testsupport::Sample;

namespace {

// The JPEG's segments other than Photoshop APP13, and everything from the first scan on.
QList<QByteArray> OtherSegments(const QByteArray& jpeg)
{
    QList<QByteArray> out;
    // Start after the two SOI bytes; each segment is a two-byte marker plus a big-endian length
    // that counts itself, so a length of 16 spans 18 bytes.
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size()) {
        const int marker = static_cast<unsigned char>(jpeg[pos + 1]);
        // SOS has no length covering the entropy-coded data that follows, so the rest of the file
        // is kept whole.
        if (marker == 0xDA) {
            out.append(jpeg.mid(pos));
            break;
        }
        const int len = static_cast<unsigned char>(jpeg[pos + 2]) << 8 | static_cast<unsigned char>(jpeg[pos + 3]);
        const QByteArray segment = jpeg.mid(pos, 2 + len);
        // The identifier starts after the marker and length, at offset 4; APP13 segments with
        // another identifier are kept.
        if (!(marker == 0xED && segment.mid(4, 13) == "Photoshop 3.0"))
            out.append(segment);
        pos += 2 + len;
    }
    return out;
}

} // namespace

TEST(IptcText, Windows1252BothWays)
{
    const QString text = QString::fromUtf8("Müller € „Zitat“ Œuvre ÿ");
    EXPECT_TRUE(IptcText::FitsWindows1252(text));
    const QByteArray bytes = IptcText::ToWindows1252(text);
    // Every character becomes exactly one byte.
    EXPECT_EQ(bytes.size(), text.size());
    // "Müller " is seven characters, so the euro sign is byte 7.
    EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 0x80); // the euro sign
    EXPECT_EQ(IptcText::FromWindows1252(bytes), text);
    // As these two checks show, false reads the bytes as Windows-1252 and true reads them as
    // UTF-8.
    EXPECT_EQ(IptcText::Decode(bytes, false), text);
    EXPECT_FALSE(IptcText::FitsWindows1252(QString::fromUtf8("Łódź")));
    EXPECT_EQ(IptcText::Decode(QString::fromUtf8("Łódź").toUtf8(), true), QString::fromUtf8("Łódź"));
}

// The archive rewrites keywords in place: the IPTC becomes exactly the given items,
// every other byte of the file stays.
TEST(InjectJpegIPTC, ReplacesOnlyTheIptcData)
{
    SKIP_WITHOUT_SAMPLES();
    QTemporaryDir dir;
    const char* files[] = {"metadata/Reagan.jpg",                              // APP13 with IPTC and other resources
                           "metadata/iptc-psAPP13s-wIPTC-psAPP13s-noIPTC.jpg", // two APP13 segments
                           "formats/f6-exif.jpg"};                             // no APP13 at all
    const QList<IptcItem> items = {{2, 5, "Müller"}, {2, 25, "Müller,Max,"}};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const QString path = dir.filePath("x.jpg");
        // QFile::copy does not overwrite an existing file, so the previous iteration's copy goes
        // first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(Sample(file), path));
        const QByteArray before = ReadAll(path);
        ASSERT_NO_THROW(ImageIO::InjectJpegIPTC(path, items));
        const QByteArray after = ReadAll(path);
        EXPECT_EQ(OtherSegments(after), OtherSegments(before));
        const QString iptc = QString::fromUtf8(testsupport::RunTool("exiftool", {"-IPTC:all", "-s", "-s", path}));
        // With -s -s exiftool prints one tag per line, so two lines mean only the two injected
        // items.
        EXPECT_EQ(iptc.trimmed().split('\n').size(), 2) << iptc.toStdString();
        EXPECT_EQ(ExifTool(path, "ObjectName"), "Müller");
        EXPECT_EQ(ExifTool(path, "Keywords"), "Müller,Max,");
        Picture pic;
        IOParams io;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(path, pic, io));
        EXPECT_EQ(io.IPTC_Info, items);
    }
    // The other Photoshop resources of the segment survive, and the IPTC digest fits the new data.
    const QString reagan = dir.filePath("r.jpg");
    ASSERT_TRUE(QFile::copy(Sample("metadata/Reagan.jpg"), reagan));
    auto photoshop = [](const QString& f) {
        return QString::fromUtf8(
            testsupport::RunTool("exiftool", {"-Photoshop:all", "-x", "Photoshop:IPTCDigest", "-s", f}));
    };
    const QString resources = photoshop(reagan);
    ASSERT_NO_THROW(ImageIO::InjectJpegIPTC(reagan, items));
    EXPECT_EQ(photoshop(reagan), resources);
    // The stored digest matching the one exiftool computes shows it was updated.
    EXPECT_EQ(ExifTool(reagan, "CurrentIPTCDigest"), ExifTool(reagan, "IPTCDigest"));
}

TEST(InjectJpegIPTC, MissingOrForeignFilesAreLeftAlone)
{
    SKIP_WITHOUT_SAMPLES();
    QTemporaryDir dir;
    EXPECT_THROW(ImageIO::InjectJpegIPTC(dir.filePath("none.jpg"), {{2, 5, "x"}}), Error);
    const QString png = dir.filePath("a.png");
    ASSERT_TRUE(QFile::copy(Sample("photos/astronaut.png"), png));
    const QByteArray before = ReadAll(png);
    EXPECT_THROW(ImageIO::InjectJpegIPTC(png, {{2, 5, "x"}}), Error);
    // A failed injection leaves the PNG byte for byte as it was.
    EXPECT_EQ(ReadAll(png), before);
}
