/*
 * Checks that ImageIO::LoadFromFileAuto loads each sample picture upright, as 32-bit RGB or ARGB,
 * with its stated resolution, and with pixels close to ImageMagick's decode of the same file. The
 * Known table gives expected sizes and resolutions. SampleFiles joins the table with the listing
 * of the sample folders, and that list drives the parameterised test and the JPEG resolution test.
 * The other tests cover EXIF orientation against Qt's reader, failures on broken, truncated,
 * missing or unsupported files, IPTC and EXIF retention, a very large photo, and metafile text
 * built byte by byte. The ImageMagick and shell checks go through testsupport::RunTool, so
 * convert, identify and sh must be on the path.
 */
#include "tests/imagefiles/ImageFilesTestSupport.h"

#include "platform/imagefiles/ImageIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using testsupport::Sample;

namespace {

// One row of Known; a sample in the folders with no row here still loads, but gets no size or
// resolution check and is always compared with ImageMagick.
struct Expected
{
    const char* file;
    // A width of 0 would turn the size check off, since the test checks size only for width > 0.
    int width, height; // upright
    // When checked, the value must match both the picture's DpiX and the IOParams DpiX filled in
    // by the load.
    int dpi;           // 0: not checked
    // False where ImageMagick's first frame is not what the loader shows, as with the ICO whose
    // largest entry is loaded, and for the metafiles.
    bool compareWithImageMagick;
};

// Sizes after the EXIF orientation is applied; resolutions as the files state them.
const Expected Known[] = {
    {"formats/tower_progressive.jpg", 512, 512, 72, true},
    {"formats/cmyk_ycck_photoshop.jpg", 200, 53, 72, true},
    {"formats/video-001.cmyk.jpeg", 150, 103, 72, true},
    {"formats/f5-exif.jpg", 40, 80, 72, true},
    {"formats/f6-exif.jpg", 40, 80, 72, true},
    {"formats/f8-exif.jpg", 40, 80, 72, true},
    {"formats/basn2c16.png", 32, 32, 96, true},
    {"formats/basn6a16.png", 32, 32, 96, true},
    {"formats/basn3p08-trns.png", 32, 32, 96, true},
    {"formats/horse.gif", 200, 200, 96, true},
    {"formats/video-001.interlaced.gif", 150, 103, 96, true},
    {"formats/bug785447.ico", 256, 256, 0, false}, // the largest entry, not the first
    {"formats/horse.ico", 32, 32, 0, true},
    {"formats/horse_rle8.bmp", 200, 200, 0, true},
    {"formats/video-001.bmp", 150, 103, 72, true},
    {"formats/yellow_rose-small-v5.bmp", 16, 12, 0, true},
    {"formats/kodim02-lzw.tif", 768, 512, 96, true},
    {"formats/video-001-deflate.tiff", 150, 103, 96, true},
    {"formats/multipage_10p_jpeg.tif", 800, 600, 96, true},
    {"formats/multipage_2p_gray.tif", 10, 15, 72, true},
    {"formats/nemo.jp2", 2592, 1456, 0, true}, // 72 dpi in XMP only
    {"formats/goodstuff.j2k", 480, 800, 96, true},
    {"formats/not_kitty.jp2", 32, 32, 0, true},
    {"formats/beef.wmf", 268, 208, 96, false},
    {"formats/burger.wmf", 219, 195, 96, false},
    // Metafiles at their frame's physical size at 96 dpi, not their device bounds.
    {"formats/emf_clipart_child.emf", 54, 69, 96, false},
    {"formats/emf_plus_chart.emf", 464, 239, 96, false}, // 122.75 x 63.30 mm
    {"formats/emf_adobe_negative_frame.emf", 298, 231, 96, false},
    {"photos/astronaut.png", 512, 512, 300, true},
    {"metadata/IPTC.jpg", 8, 8, 0, true},
    {"metadata/Reagan.jpg", 200, 130, 300, true},
    {"metadata/DSC_3079.jpg", 720, 1280, 0, true},
    {"metadata/exiv2-nikon-d70.jpg", 91, 150, 300, true}, // EXIF 300 over JFIF 72
    {"metadata/ExifTool.jpg", 8, 8, 72, true},            // EXIF 72 over JFIF 144
    {"metadata/PhotoMechanic.jpg", 8, 8, 200, true},      // the Photoshop record alone
    {"metadata/exiv2-bug501.jpg", 150, 91, 72, true},
};

// Linear search by exact relative path; a null result means no size or resolution expectations for
// that file.
const Expected* Find(const QString& relative)
{
    for (const Expected& e : Known)
        if (relative == QLatin1String(e.file))
            return &e;
    return nullptr;
}

// Every picture file of the sample folders, whatever is there, and every file the
// table names: one that has gone missing fails its load instead of being left out.
std::vector<std::string> SampleFiles()
{
    std::vector<std::string> out;
    // Files ending in .md are notes, not pictures, so they never become test cases.
    for (const char* folder : {"formats", "photos", "metadata"})
        for (const QString& f : QDir(Sample(folder)).entryList(QDir::Files, QDir::Name))
            if (!f.endsWith(".md"))
                out.push_back(QStringLiteral("%1/%2").arg(folder, f).toStdString());
    // The std::string to const char* comparison matches only exact paths, so table files already
    // found in a folder are not added twice.
    for (const Expected& e : Known)
        if (std::find(out.begin(), out.end(), e.file) == out.end())
            out.emplace_back(e.file);
    return out;
}

// ImageMagick's decode of the first frame, upright and in sRGB, as the independent
// reference: colours and, where the file has one, the alpha channel.
QImage ImageMagick(const QString& file, bool alpha)
{
    // "[0]" picks the first frame, -auto-orient applies the EXIF orientation as the loader does,
    // and the ICC profile at this system path converts to sRGB, so the reference needs that file
    // installed.
    const QStringList common{file + "[0]", "-auto-orient", "-profile", "/usr/share/color/icc/colord/sRGB.icc"};
    // Alpha is switched off so colours come out even under transparent pixels; the conversion to
    // ARGB32 makes every pixel opaque until the mask is merged.
    QImage colour =
        QImage::fromData(testsupport::RunTool("convert", common + QStringList{"-alpha", "off", "-depth", "8", "ppm:-"}),
                         "PPM")
            .convertToFormat(QImage::Format_ARGB32);
    // A failed decode returns the null image as is, and the test's ASSERT_FALSE on isNull reports
    // it.
    if (!alpha || colour.isNull())
        return colour;
    // A second convert run pulls the alpha channel out as an 8-bit grey image.
    const QImage mask =
        QImage::fromData(
            testsupport::RunTool("convert", common + QStringList{"-alpha", "extract", "-depth", "8", "pgm:-"}), "PGM")
            .convertToFormat(QImage::Format_Grayscale8);
    // A mask that does not fit gives a null image, which fails the test instead of merging a
    // misaligned alpha.
    if (mask.size() != colour.size())
        return {};
    for (int y = 0; y < colour.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
        // Each pixel keeps its RGB bytes and takes the mask's grey as alpha, e.g. grey 128 over
        // 0xFF336699 gives 0x80336699; ARGB32 is not premultiplied, so the colours stay as
        // decoded.
        for (int x = 0; x < colour.width(); ++x)
            line[x] = (line[x] & 0x00FFFFFF) | QRgb(mask.constScanLine(y)[x]) << 24;
    }
    return colour;
}

// The parameter is the sample path relative to the samples root, such as "formats/horse.gif".
class SampleLoad : public ::testing::TestWithParam<std::string>
{ };

} // namespace

TEST_P(SampleLoad, LoadsUprightInSrgbWithItsResolution)
{
    SKIP_WITHOUT_SAMPLES();
    const QString relative = QString::fromStdString(GetParam());
    // Null for files that are not in Known.
    const Expected* e = Find(relative);
    Picture pic;
    IOParams io;
    const QString error = testsupport::LoadError(Sample(relative), pic, io);
    // Stops here on a load error, so the later checks never run on a picture that was not loaded.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(pic.IsEmpty());
    EXPECT_TRUE(pic.Image().format() == QImage::Format_RGB32 || pic.Image().format() == QImage::Format_ARGB32);
    if (e && e->width > 0) {
        EXPECT_EQ(pic.Image().size(), QSize(e->width, e->height));
    }
    if (e && e->dpi > 0) {
        EXPECT_EQ(pic.DpiX(), e->dpi);
        EXPECT_EQ(io.DpiX, e->dpi);
    }
    // Alpha is compared only when the loaded picture has it; otherwise the opaque colour reference
    // is enough.
    if (!e || e->compareWithImageMagick) {
        const QImage reference = ImageMagick(Sample(relative), pic.HasAlpha());
        ASSERT_FALSE(reference.isNull());
        // The limit is a mean absolute difference of 3 on the 0 to 255 scale, counted per channel
        // by MeanDifference.
        EXPECT_LT(testsupport::MeanDifference(pic.Image(), reference), 3.0) << relative.toStdString();
    }
}

// The name turns every character that is not a letter or digit into '_', e.g. "formats/horse.gif"
// becomes "formats_horse_gif", because gtest names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, SampleLoad, ::testing::ValuesIn(SampleFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Where a JPEG states its resolution more than once, the value ImageMagick reads.
TEST(ImageLoad, JpegResolutionIsReadAsImageMagickReadsIt)
{
    SKIP_WITHOUT_SAMPLES();
    int compared = 0;
    for (const std::string& file : SampleFiles()) {
        const QString relative = QString::fromStdString(file);
        if (!relative.endsWith(".jpg") && !relative.endsWith(".jpeg"))
            continue;
        // Asks identify for the x resolution and its unit, separated by one space, so a
        // well-formed answer always splits into two parts.
        const QStringList identify =
            QString::fromUtf8(testsupport::RunTool("identify", {"-format", "%x %U", Sample(relative) + "[0]"}))
                .split(' ');
        ASSERT_EQ(identify.size(), 2) << file;
        if (identify[1] != "PixelsPerInch" && identify[1] != "PixelsPerCentimeter")
            continue; // no unit stated: ImageMagick shows its own default
        // A per-centimetre value is scaled to inches, e.g. 28.35 per cm gives 72.009, which rounds
        // to 72.
        const double perInch = identify[0].toDouble() * (identify[1] == "PixelsPerCentimeter" ? 2.54 : 1.0);
        Picture pic;
        IOParams io;
        io.JPEG_EnableAdjustOrientation = false;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample(relative), pic, io)) << file;
        EXPECT_EQ(pic.DpiX(), int(std::lround(perInch))) << file;
        ++compared;
    }
    // Guards against the loop passing because almost every file was skipped.
    EXPECT_GE(compared, 10) << "the samples hold that many JPEGs with a resolution";
}

// The independent readers count only when they ran to the end.
TEST(ToolHelper, AToolEndingWithAnErrorFailsTheTest)
{
    // RunTool's own EXPECT_EQ on the exit status is caught here as the expected non-fatal failure,
    // matched by its text "exit status 0".
    EXPECT_NONFATAL_FAILURE(testsupport::RunTool("sh", {"-c", "echo partial; exit 3"}), "exit status 0");
    // popen starts the shell even for a missing program, so the failure comes from the shell's
    // non-zero exit status.
    EXPECT_NONFATAL_FAILURE(testsupport::RunTool("/nonexistent/tool", {}), "exit status 0");
    // A successful run returns the output byte for byte, trailing newline included.
    EXPECT_EQ(testsupport::RunTool("sh", {"-c", "echo whole"}), "whole\n");
}

TEST(ImageLoad, OrientationIsLeftAloneWhenNotAsked)
{
    SKIP_WITHOUT_SAMPLES();
    Picture pic;
    IOParams io;
    io.JPEG_EnableAdjustOrientation = false;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("formats/f6-exif.jpg"), pic, io));
    // The file is stored as 80 x 40; Known lists its upright size as 40 x 80.
    EXPECT_EQ(pic.Image().size(), QSize(80, 40));
}

TEST(ImageLoad, EveryExifOrientationIsTurnedAsQtTurnsIt)
{
    SKIP_WITHOUT_SAMPLES();
    QFile source(Sample("formats/f6-exif.jpg"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray original = source.readAll();
    // Bytes of a big-endian IFD entry: the tag, then its type, then its count, then the high byte
    // of the value; the byte right after the match is the value's low byte.
    const QByteArray tag("\x01\x12\x00\x03\x00\x00\x00\x01\x00", 9); // Orientation, SHORT, 1 value
    const qsizetype at = original.indexOf(tag);
    ASSERT_GE(at, 0);
    QTemporaryDir dir;
    for (char orientation = 1; orientation <= 8; ++orientation) {
        QByteArray jpeg = original;
        // Only that low byte changes, giving the eight orientation values on an otherwise
        // identical file.
        jpeg[at + tag.size()] = orientation;
        const QString file = dir.filePath(QStringLiteral("o%1.jpg").arg(int(orientation)));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size());
        out.close();
        QImageReader reader(file);
        // Qt's own reader, with its automatic transform, is the reference for how each orientation
        // is turned.
        reader.setAutoTransform(true);
        const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);
        Picture pic;
        IOParams io;
        // Colour management is off so only the turning can differ from Qt's decode; hence the
        // tight 0.5 limit.
        io.EnableCMS = false;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(file, pic, io)) << int(orientation);
        ASSERT_EQ(pic.Image().size(), expected.size()) << int(orientation);
        EXPECT_LT(testsupport::MeanDifference(pic.Image(), expected), 0.5) << int(orientation);
    }
}

TEST(ImageLoad, BrokenFilesFailWithAMessageAndLeaveThePictureAlone)
{
    SKIP_WITHOUT_SAMPLES();
    const QStringList files = QDir(Sample("broken")).entryList(QDir::Files);
    // Makes sure the loop really runs on the broken samples and does not pass on an empty folder.
    ASSERT_GE(files.size(), 8) << "the broken samples";
    for (const QString& f : files) {
        if (f == "exiv2-bug444.jpg")
            continue; // a fault in its IPTC only, see below
        // The 3 x 2 picture and the DpiX of 123 are markers: after the failed load both must still
        // hold, so a failed load must write nothing into pic or io.
        Picture pic(3, 2);
        IOParams io;
        io.DpiX = 123;
        const QString error = testsupport::LoadError(Sample("broken/" + f), pic, io);
        EXPECT_FALSE(error.isEmpty()) << f.toStdString();
        // The message must name the file.
        EXPECT_TRUE(error.contains(f)) << error.toStdString();
        EXPECT_EQ(pic.Image().size(), QSize(3, 2));
        EXPECT_EQ(io.DpiX, 123);
    }
}

TEST(ImageLoad, MalformedCharsetMarkerDoesNotSpoilThePicture)
{
    SKIP_WITHOUT_SAMPLES();
    Picture pic;
    IOParams io;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("broken/exiv2-bug444.jpg"), pic, io));
    // The fault in the IPTC data must not stop the pixels from loading at their full size.
    EXPECT_EQ(pic.Image().size(), QSize(150, 91));
}

TEST(ImageLoad, MissingFileAndUnknownContentAreReported)
{
    SKIP_WITHOUT_SAMPLES();
    Picture pic;
    IOParams io;
    QString error = testsupport::LoadError(Sample("does-not-exist.jpg"), pic, io);
    // The texts are parts of the loader's German messages; pic and io are reused because neither
    // call is expected to load anything.
    EXPECT_TRUE(error.contains("kann nicht geöffnet werden")) << error.toStdString();
    // A text file in the samples root stands for content that no decoder accepts.
    error = testsupport::LoadError(Sample("SOURCES.md"), pic, io);
    EXPECT_TRUE(error.contains("nicht unterstützt")) << error.toStdString();
}

TEST(ImageLoad, KeepsExifAndIptcOfThePhoto)
{
    SKIP_WITHOUT_SAMPLES();
    struct Case
    {
        const char* file;
        int dataSet;
        const char* text;
    } cases[] = {
        {"metadata/exiv2-bug501.jpg", 120, "Porträtt på Eva"}, // Latin-1 without a marker
        {"metadata/exiv2-bug501.jpg", 92, "Kålltorp"},         // UTF-8 in the same record
        {"metadata/exiv2-bug501.jpg", 5, "Hundbus"},
        {"metadata/IPTC.jpg", 5, "Test IPTC picture"},
        {"metadata/DSC_3079.jpg", 25, "America"}, // marked UTF-8
    };
    for (const Case& c : cases) {
        Picture pic;
        IOParams io;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample(c.file), pic, io));
        // An item is record 2, the dataset number and the decoded text; contains() needs an exact
        // match, so a wrong character set decode fails.
        const IptcItem wanted{2, c.dataSet, QString::fromUtf8(c.text)};
        EXPECT_TRUE(io.IPTC_Info.contains(wanted)) << c.file << " " << c.text;
    }
    Picture pic;
    IOParams io;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("metadata/exiv2-nikon-d70.jpg"), pic, io));
    EXPECT_TRUE(io.EXIF_HasEXIFData);
    EXPECT_FALSE(io.ExifBlock.isEmpty());
    EXPECT_EQ(io.FileType, "jpeg");
}

// Qt's default allocation limit (256 MB) would refuse these.
TEST(ImageLoad, HundredMegapixelPhotoLoads)
{
    // No samples are needed, since the photo is written here first.
    QTemporaryDir dir;
    const QString path = dir.filePath("big.jpg");
    {
        IOParams io;
        // 12000 x 8400 is 100.8 million pixels, about 403 MB at four bytes each, above Qt's 256 MB
        // limit.
        ImageIO::SaveToFile(path, Picture(12000, 8400, QColor(200, 150, 100)), io);
    }
    Picture pic;
    IOParams io;
    const QString error = testsupport::LoadError(path, pic, io);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(pic.Image().size(), QSize(12000, 8400));
}

namespace {
// A placeable WMF (400 x 100 at 96 dpi) that writes `text` (Windows-1252) in a 40-unit Arial.
QByteArray TextMetafile(const QByteArray& text)
{
    QByteArray records;
    // WMF numbers are little-endian 16-bit words.
    auto put16 = [](QByteArray& a, int v) { a.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto record = [&](int function, const QByteArray& params) {
        // A record's size counts words: three for the 32-bit size and the function number, plus
        // the parameters, which are always an even number of bytes here.
        const int words = 3 + int(params.size()) / 2;
        put16(records, words & 0xFFFF);
        put16(records, words >> 16);
        put16(records, function);
        records += params;
    };
    QByteArray font;
    // The logical font begins with height -40 (negative selects the character height), then width,
    // escapement and orientation 0, and weight 400.
    for (int v : {-40, 0, 0, 0, 400})
        put16(font, v);
    font += QByteArray(8, '\0'); // italic .. pitch and family
    // The face name fills a fixed 32-byte field.
    font += QByteArray("Arial").leftJustified(32, '\0');
    record(0x02FB, font);             // CreateFontIndirect
    // Object 0 is the font just created, the only object in the file.
    record(0x012D, QByteArray(2, 0)); // SelectObject 0
    QByteArray out;
    // TextOut takes the byte count, the text padded to an even length, then y and x.
    put16(out, int(text.size()));
    out += text;
    if (text.size() % 2)
        out += '\0';
    put16(out, 70);      // y
    put16(out, 10);      // x
    record(0x0521, out); // TextOut
    record(0x0000, {});  // EOF
    QByteArray header;
    // Memory metafile, header length 9 words, version 0x300.
    for (int v : {1, 9, 0x300})
        put16(header, v);
    // The file size in words: the 18-byte header plus all records.
    const int size = (18 + int(records.size())) / 2;
    put16(header, size & 0xFFFF);
    put16(header, size >> 16);
    // One object; the largest record is the 28-word font record, within the 30 stated here.
    for (int v : {1, 30, 0, 0})
        put16(header, v);
    QByteArray placeable;
    // The placeable key, handle 0, the box 0,0 to 400,100 and 96 units per inch, so the picture is
    // 400 x 100 pixels at 96 dpi.
    for (int v : {0xCDD7, 0x9AC6, 0, 0, 0, 400, 100, 96, 0, 0})
        put16(placeable, v);
    // The checksum is the XOR of the first ten words of the placeable header.
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^=
            quint16(static_cast<unsigned char>(placeable[i]) | static_cast<unsigned char>(placeable[i + 1]) << 8);
    put16(placeable, checksum);
    return placeable + header + records;
}

// Counts pixels darker than mid-grey, i.e. the drawn text on a light background.
int DarkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}
} // namespace

// Umlauts in metafile text are drawn, not dropped.
TEST(ImageLoad, MetafileTextKeepsUmlauts)
{
    QTemporaryDir dir;
    QImage drawn[2];
    const QByteArray texts[2] = {"Mu", "M\xFC"}; // u and ü in Windows-1252
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("t%1.wmf").arg(i));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextMetafile(texts[i]));
        f.close();
        Picture pic;
        IOParams io;
        const QString error = testsupport::LoadError(path, pic, io);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The size comes from the placeable box.
        EXPECT_EQ(pic.Image().size(), QSize(400, 100));
        drawn[i] = pic.Image();
    }
    // Proves the plain text was drawn at all before the two are compared.
    EXPECT_GT(DarkPixels(drawn[0]), 50);
    EXPECT_GT(DarkPixels(drawn[1]), DarkPixels(drawn[0])); // the same letter with its two dots
}

// Copies of whole samples cut short: each fails instead of showing a partial picture.
TEST(ImageLoad, CutOffFilesFail)
{
    SKIP_WITHOUT_SAMPLES();
    const struct
    {
        const char* file;
        int percent; // of the file kept
    } cuts[] = {
        {"formats/nemo.jp2", 60},
        {"formats/goodstuff.j2k", 60},
        {"formats/kodim02-lzw.tif", 60},
        {"formats/horse.gif", 60},
        {"formats/video-001.interlaced.gif", 60},
        {"formats/horse_rle8.bmp", 60},
        {"formats/video-001.bmp", 60},
        {"formats/yellow_rose-small-v5.bmp", 60},
        {"formats/basn6a16.png", 60},
        {"formats/tower_progressive.jpg", 60},
        {"formats/emf_plus_chart.emf", 60},
        {"formats/burger.wmf", 60},
        {"formats/bug785447.ico", 10}, // inside its largest entry, the smaller ones whole
        {"formats/bug785447.ico", 60}, // the largest whole, smaller ones cut
        {"formats/horse.ico", 90},
    };
    QTemporaryDir dir;
    for (const auto& cut : cuts) {
        SCOPED_TRACE(testing::Message() << cut.file << " at " << cut.percent << " %");
        QFile in(Sample(cut.file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray whole = in.readAll();
        // The sample's own file name is kept, so the error can be checked for the path written
        // here.
        const QString path = dir.filePath(QFileInfo(cut.file).fileName());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Integer arithmetic with the multiply first, e.g. 60 % of 10000 bytes keeps the first
        // 6000.
        out.write(whole.left(whole.size() * cut.percent / 100));
        out.close();
        Picture pic;
        IOParams io;
        const QString error = testsupport::LoadError(path, pic, io);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        // The picture started empty and must stay so; no partial decode may be handed back.
        EXPECT_TRUE(pic.IsEmpty());
    }
}
