#include "tests/imagefiles/ImageFilesTestSupport.h"
#include "tests/imagefiles/TiffWriter.h"
#include "tests/imagefiles/TinyDng.h"

#include "platform/imagefiles/ImageIO.h"

#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>

using testsupport::ReadAll;
using testsupport::Sample;
using testsupport::WithOrientation;
using testsupport::WriteTemp;

namespace {

// The mean colour of a square of `side` pixels around (x, y).
struct Mean
{
    double R = 0, G = 0, B = 0;
};
Mean MeanAround(const QImage& img, int cx, int cy, int side)
{
    Mean m;
    int n = 0;
    for (int y = cy - side / 2; y < cy + side / 2; ++y)
        for (int x = cx - side / 2; x < cx + side / 2; ++x) {
            const QRgb p = img.pixel(x, y);
            m.R += qRed(p), m.G += qGreen(p), m.B += qBlue(p), ++n;
        }
    m.R /= n, m.G /= n, m.B /= n;
    return m;
}

enum class Plain { Grey8, Grey16, Rgb8 };

// A plain uncompressed TIFF picture, named after a camera maker when `make` is given: the
// left half a ramp from black to white, the right half mid-grey 128 (in RGB: red the
// ramp and 128, green rising downwards, blue the inverse of red).
QByteArray PlainTiff(Plain kind, const QByteArray& make, bool bigEndian)
{
    using namespace tiffwriter;
    const int w = 48, h = 32;
    const int samples = kind == Plain::Rgb8 ? 3 : 1;
    QByteArray data;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = x < w / 2 ? x * 255 / (w / 2 - 1) : 128;
            if (kind == Plain::Grey16) {
                const int wide = v * 257 + (x + y) % 7; // low bits a reader drops
                const char high = char(wide >> 8), low = char(wide & 0xFF);
                data.append(bigEndian ? high : low).append(bigEndian ? low : high);
            } else if (kind == Plain::Rgb8) {
                data.append(char(v)).append(char(y * 8)).append(char(255 - v));
            } else {
                data.append(char(v));
            }
        }
    QList<Field> fields = {
        {0x0100, Long, {w}},
        {0x0101, Long, {h}},
        {0x0102, Short, QList<quint32>(samples, kind == Plain::Grey16 ? 16 : 8)},
        {0x0103, Short, {1}},
        {0x0106, Short, {kind == Plain::Rgb8 ? 2u : 1u}},
        {0x0115, Short, {quint32(samples)}},
        {0x0116, Long, {h}},
        {0x011C, Short, {1}},
    };
    if (!make.isEmpty())
        fields.append({0x010F, Ascii, {}, make});
    return Writer(bigEndian).Write({{fields, data}});
}

// The outline of a NEF, big-endian: a small RGB thumbnail in the first directory, the
// 16-bit colour filter array data in its sub-directory.
QByteArray NefLike()
{
    using namespace tiffwriter;
    const QByteArray thumbnail(16 * 12 * 3, char(200));
    QByteArray cfa;
    for (int i = 0; i < 64 * 32; ++i)
        cfa.append(char(0x08)).append(char(i & 0xFF));
    const Directory raw{{{0x00FE, Long, {0}},
                         {0x0100, Long, {64}},
                         {0x0101, Long, {32}},
                         {0x0102, Short, {16}},
                         {0x0103, Short, {1}},
                         {0x0106, Short, {32803}},
                         {0x0115, Short, {1}},
                         {0x0116, Long, {32}},
                         {0x828D, Short, {2, 2}},
                         {0x828E, Byte, {0, 1, 1, 2}}},
                        cfa};
    const Directory first{{{0x00FE, Long, {1}},
                           {0x0100, Long, {16}},
                           {0x0101, Long, {12}},
                           {0x0102, Short, {8, 8, 8}},
                           {0x0103, Short, {1}},
                           {0x0106, Short, {2}},
                           {0x010F, Ascii, {}, "NIKON CORPORATION"},
                           {0x0110, Ascii, {}, "NIKON D70"},
                           {0x0115, Short, {3}},
                           {0x0116, Long, {12}}},
                          thumbnail,
                          {raw}};
    return Writer(true).Write({first});
}

} // namespace

// Plain TIFF pictures that carry a camera maker's name, as a black-and-white export
// from a raw converter or a scan does, open exactly as without it. LibRaw took some of
// them for raw data: demosaiced into colour, brightened (128 became 182) or refused.
TEST(RawLoad, PlainTiffsNamingACameraMakerOpenAsWithoutTheName)
{
    const QByteArray makers[] = {"NIKON", "Leaf", "Phase One", "Canon", "Kodak"};
    QTemporaryDir dir;
    for (Plain kind : {Plain::Grey8, Plain::Grey16, Plain::Rgb8})
        for (bool bigEndian : {false, true}) {
            const QString what = QStringLiteral("kind %1, %2").arg(int(kind)).arg(bigEndian ? "MM" : "II");
            Picture plain;
            IOParams plainIo;
            const QString plainError =
                testsupport::LoadError(WriteTemp(dir, "plain.tif", PlainTiff(kind, {}, bigEndian)), plain, plainIo);
            ASSERT_TRUE(plainError.isEmpty()) << what.toStdString() << ": " << plainError.toStdString();
            const QRgb mid = plain.Image().pixel(40, 5);
            EXPECT_EQ(qRed(mid), 128) << what.toStdString();
            EXPECT_EQ(qBlue(mid), kind == Plain::Rgb8 ? 127 : 128) << what.toStdString();
            for (const QByteArray& make : makers) {
                Picture pic;
                IOParams io;
                const QString path = WriteTemp(dir, "named.tif", PlainTiff(kind, make, bigEndian));
                const QString error = testsupport::LoadError(path, pic, io);
                ASSERT_TRUE(error.isEmpty())
                    << what.toStdString() << ", " << make.constData() << ": " << error.toStdString();
                EXPECT_EQ(io.FileType, "tiff") << what.toStdString() << ", " << make.constData();
                EXPECT_TRUE(pic.Image() == plain.Image()) << what.toStdString() << ", " << make.constData();
            }
        }
}

// Sizes as LibRaw reports them (raw-identify); both files record Orientation 1, so
// upright is landscape. A CR2 is a TIFF structure with a 1728 x 1152 JPEG preview in its
// first directory, which Qt's TIFF reader would read instead.
TEST(RawLoad, CameraRawSamplesOpenUprightAtLibRawsSizeWithTheirResolution)
{
    SKIP_WITHOUT_SAMPLES();
    struct Case
    {
        const char* file;
        QSize size;
        int dpi;
        const char* type;
    } cases[] = {
        {"raw/colorchart.dng", {1734, 1156}, 180, "dng"},
        {"raw/IMG_5952.CR2", {3522, 2348}, 72, "raw"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        Picture pic;
        IOParams io;
        const QString error = testsupport::LoadError(Sample(c.file), pic, io);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(pic.Image().size(), c.size) << c.file;
        EXPECT_EQ(pic.Image().format(), QImage::Format_RGB32) << c.file;
        EXPECT_EQ(pic.DpiX(), c.dpi) << c.file;
        EXPECT_EQ(io.DpiY, c.dpi) << c.file;
        EXPECT_EQ(io.FileType, c.type);
        EXPECT_TRUE(io.EXIF_HasEXIFData) << c.file;
        EXPECT_TRUE(io.IccProfile.isEmpty()) << "the picture is in sRGB";

        // The photo made from it saves as a JPEG with the camera's EXIF, and reads back.
        const QString saved = dir.filePath(QStringLiteral("%1.jpg").arg(c.type));
        ASSERT_NO_THROW(ImageIO::SaveToFile(saved, pic, io)) << c.file;
        EXPECT_EQ(testsupport::ExifTool(saved, "Make"), "Canon") << c.file;
        Picture back;
        IOParams backIo;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(saved, back, backIo));
        EXPECT_EQ(back.Image().size(), c.size);
    }
}

// The picture is turned upright by the orientation the raw file records, exactly as the
// unturned picture turned by Qt; the resolution and EXIF follow the turn.
TEST(RawLoad, RecordedOrientationIsApplied)
{
    SKIP_WITHOUT_SAMPLES();
    const QByteArray original = ReadAll(Sample("raw/colorchart.dng"));
    ASSERT_FALSE(original.isEmpty());
    Picture plain;
    IOParams plainIo;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("raw/colorchart.dng"), plain, plainIo));
    QTemporaryDir dir;
    const struct
    {
        int orientation;
        QTransform turn;
    } cases[] = {{3, QTransform().rotate(180)}, {6, QTransform().rotate(90)}, {8, QTransform().rotate(270)}};
    for (const auto& c : cases) {
        const QByteArray turned = WithOrientation(original, c.orientation);
        ASSERT_FALSE(turned.isEmpty());
        const QString path = WriteTemp(dir, QStringLiteral("o%1.dng").arg(c.orientation), turned);
        Picture pic;
        IOParams io;
        // The JPEG option does not concern raw files: they are always upright.
        io.JPEG_EnableAdjustOrientation = false;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(path, pic, io)) << c.orientation;
        const QImage expected = plain.Image().transformed(c.turn);
        ASSERT_EQ(pic.Image().size(), expected.size()) << c.orientation;
        EXPECT_LT(testsupport::MeanDifference(pic.Image(), expected), 1.0) << c.orientation;
        // Saved, the turned picture says it is upright.
        const QString saved = dir.filePath(QStringLiteral("o%1.jpg").arg(c.orientation));
        ASSERT_NO_THROW(ImageIO::SaveToFile(saved, pic, io));
        EXPECT_EQ(testsupport::ExifTool(saved, "Orientation", {"-n"}), "1") << c.orientation;
    }
}

// With the white balance the camera recorded for the light, the greys of a step wedge
// come out neutral; the same data with another recorded balance keep its cast, so it is
// the recorded balance that is applied, not one guessed from the picture.
TEST(RawLoad, CameraWhiteBalanceIsTheOneRecorded)
{
    QTemporaryDir dir;
    tinydng::Options matching;
    tinydng::Options daylight = matching;
    daylight.AsShotNeutral = {1.0, 1.0, 1.0};
    const int bandCentres[] = {24, 40}; // the 0.2 and 0.4 greys: neither dark nor clipped
    for (const auto* o : {&matching, &daylight}) {
        const QString path = WriteTemp(dir, o == &matching ? "matching.dng" : "daylight.dng", tinydng::Make(*o));
        Picture pic;
        IOParams io;
        const QString error = testsupport::LoadError(path, pic, io);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(pic.Image().size(), QSize(o->Width, o->Height));
        for (int x : bandCentres) {
            const Mean m = MeanAround(pic.Image(), x, o->Height / 2, 4);
            EXPECT_GT(m.G, 20) << x;
            if (o == &matching) {
                EXPECT_NEAR(m.R, m.G, 3) << x;
                EXPECT_NEAR(m.B, m.G, 3) << x;
            } else {
                EXPECT_LT(m.R, m.G - 20) << x; // the weak red of the light shows
            }
        }
    }
}

// The card's grey patches under the camera's recorded white balance: the file records
// a daylight balance (AsShotNeutral 1 / 2.477 / 1.462) while the card stood in warm
// indoor light, so the greys come out warm, as the camera recorded them, and all of one
// tint from light to dark: the balance, the colour matrix and the brightening act on
// every level alike. Without the camera's balance LibRaw's daylight balance for the
// colour matrix gives a different tint.
TEST(RawLoad, ColourCheckerGreysKeepOneTint)
{
    SKIP_WITHOUT_SAMPLES();
    // Centres of the three lightest grey patches of the lower chart, light to dark (the
    // darker ones are too near black for a ratio to mean much).
    const QPoint patches[] = {{703, 929}, {813, 929}, {922, 929}};
    Picture pic, other;
    IOParams io, otherIo;
    otherIo.RAW_UseCameraWB = false;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("raw/colorchart.dng"), pic, io));
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("raw/colorchart.dng"), other, otherIo));
    double lastG = 256;
    const Mean first = MeanAround(pic.Image(), patches[0].x(), patches[0].y(), 30);
    for (const QPoint& p : patches) {
        const Mean m = MeanAround(pic.Image(), p.x(), p.y(), 30);
        EXPECT_LT(m.G, lastG) << "a ramp from light to dark";
        lastG = m.G;
        EXPECT_NEAR(m.R / m.G, first.R / first.G, 0.06) << p.x();
        EXPECT_NEAR(m.B / m.G, first.B / first.G, 0.06) << p.x();
        const Mean d = MeanAround(other.Image(), p.x(), p.y(), 30);
        EXPECT_GT(std::abs(d.B / d.G - m.B / m.G), 0.08) << p.x();
    }
}

TEST(RawLoad, RawFileIsRecognisedByContentWhateverItsName)
{
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "photo.jpg", tinydng::Make({}));
    Picture pic;
    IOParams io;
    const QString error = testsupport::LoadError(path, pic, io);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(io.FileType, "dng");
    EXPECT_EQ(pic.Image().size(), QSize(64, 32));
}

// Cut off or damaged raw data is refused with the raw message; the picture and the
// parameters stay as they were. A CR2 cut after 100, 300 or 700 KB keeps its directories
// (and at 700 KB its whole embedded JPEG preview) but none of its raw data; a NEF cut
// inside the raw data of its sub-directory keeps its thumbnail: neither the embedded
// preview nor a grey fragment stands in for the photo.
TEST(RawLoad, BrokenRawFilesFailWithTheMessageAndChangeNothing)
{
    SKIP_WITHOUT_SAMPLES();
    const QByteArray dng = ReadAll(Sample("raw/colorchart.dng"));
    const QByteArray cr2 = ReadAll(Sample("raw/IMG_5952.CR2"));
    ASSERT_FALSE(dng.isEmpty());
    ASSERT_FALSE(cr2.isEmpty());
    QByteArray scrambled = cr2; // the lossless-JPEG raw data overwritten in the middle
    for (qsizetype i = cr2.size() / 2; i < cr2.size() / 2 + 4096; ++i)
        scrambled[i] = char(0xFF);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut-100k.CR2", cr2.left(100 * 1024)},
        {"cut-300k.CR2", cr2.left(300 * 1024)},
        {"cut-700k.CR2", cr2.left(700 * 1024)},
        {"cut.NEF", NefLike().chopped(100)},
        {"half.dng", dng.left(dng.size() / 2)},
        {"last-row-missing.dng", dng.left(dng.size() - 1888 * 14 / 8)},
        {"cut.CR2", cr2.left(cr2.size() * 9 / 10)},
        {"header-only.CR2", cr2.left(2048)},
        {"scrambled.CR2", scrambled},
        {"tiny-cut.dng", tinydng::Make({}).chopped(100)},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = WriteTemp(dir, c.name, c.bytes);
        Picture pic(3, 2);
        IOParams io;
        io.DpiX = 123;
        const QString error = testsupport::LoadError(path, pic, io);
        EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" ist beschädigt oder unvollständig (Kamera-Rohdaten "
                                        "unvollständig oder fehlerhaft).")
                             .arg(path))
            << c.name;
        EXPECT_EQ(pic.Image().size(), QSize(3, 2)) << c.name;
        EXPECT_EQ(io.DpiX, 123) << c.name;
    }
}
