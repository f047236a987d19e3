#include "tests/imagefiles/ImageFilesTestSupport.h"

#include "platform/base/Error.h"
#include "platform/imagefiles/FileMetadata.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/imagefiles/JpegEncoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/resource.h>

using testsupport::ExifTool;
using testsupport::RunTool;
using testsupport::Sample;

namespace {

// A picture with detail in every channel, so that a lossy or shifted write shows.
Picture Gradient(int w, int h, int dpi)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x + y) % 256));
    return Picture(img, dpi, dpi);
}

// Peak signal-to-noise ratio of a against b, all three channels, in dB.
double PsnrOf(const QImage& a, const QImage& b)
{
    double se = 0;
    for (int y = 0; y < b.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x)
            for (int d : {qRed(p[x]) - qRed(q[x]), qGreen(p[x]) - qGreen(q[x]), qBlue(p[x]) - qBlue(q[x])})
                se += d * d;
    }
    const double mse = se / (3.0 * b.width() * b.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Pixels no encoder can pack small, so that every format's file is large.
Picture Noise(int w, int h)
{
    std::mt19937 random(4711);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = 0xff000000u | (random() & 0xffffffu);
    }
    return Picture(img, 300, 300);
}

// While it lives, no file of this process may grow beyond `bytes`: a write beyond fails
// with "File too large" as one on a full disk fails with "No space left on device".
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes) : handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old{};
    void (*handler)(int);
};

IOParams Tagged()
{
    IOParams io;
    io.EXIF_HasEXIFData = true;
    io.EXIF_Software = "KMT6Prof by kadrello.de";
    io.IPTC_Info = {{2, 5, "Müller"}, {2, 25, "Müller,Max,"}};
    return io;
}

class ImageSave : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

struct FormatCase
{
    const char* name;
    const char* identifyFormat; // what ImageMagick calls the written file
    bool metadata;              // EXIF software text and IPTC expected
    double tolerance;           // mean difference of the reloaded pixels
};

} // namespace

// Each format read back by ImageMagick (format, resolution) and exiftool (metadata), and by us.
TEST_F(ImageSave, FormatsCarryResolutionAndMetadata)
{
    const FormatCase cases[] = {
        {"a.jpg", "JPEG", true, 3.0},  {"a.jpeg", "JPEG", true, 3.0}, {"a.tif", "TIFF", true, 0.0},
        {"a.tiff", "TIFF", true, 0.0}, {"a.png", "PNG", true, 0.0},   {"a.bmp", "BMP3", false, 0.0},
        {"a.jp2", "JP2", false, 3.0},  {"noext", "JPEG", true, 3.0},  {"a.xyz", "JPEG", true, 3.0},
    };
    const Picture pic = Gradient(120, 80, 300);
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        IOParams io = Tagged();
        ImageIO::SaveToFile(Path(c.name), pic, io);
        const QString format = QString::fromUtf8(RunTool("identify", {"-format", "%m %wx%h", Path(c.name)})).trimmed();
        EXPECT_EQ(format, QStringLiteral("%1 120x80").arg(c.identifyFormat));
        if (QByteArray(c.identifyFormat) == "JP2") {
            // ImageMagick ignores the JPEG 2000 resolution box; exiftool reads it (pixels per cm).
            EXPECT_EQ(ExifTool(Path(c.name), "CaptureXResolution").left(6), "118.11");
        } else {
            const QString density =
                QString::fromUtf8(RunTool("identify", {"-units", "PixelsPerInch", "-format", "%x %y", Path(c.name)}));
            const QStringList xy = density.split(' ');
            ASSERT_EQ(xy.size(), 2) << density.toStdString();
            EXPECT_NEAR(xy[0].toDouble(), 300, 0.5);
            EXPECT_NEAR(xy[1].toDouble(), 300, 0.5);
        }
        if (c.metadata) {
            EXPECT_EQ(ExifTool(Path(c.name), "Software"), "KMT6Prof by kadrello.de");
            EXPECT_EQ(ExifTool(Path(c.name), "ObjectName"), "Müller");
            EXPECT_EQ(ExifTool(Path(c.name), "Keywords"), "Müller,Max,");
        }
        Picture back;
        IOParams backIo;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Path(c.name), back, backIo));
        EXPECT_EQ(back.DpiX(), 300);
        EXPECT_LE(testsupport::MeanDifference(back.Image(), pic.Image()), c.tolerance);
        if (c.metadata) {
            EXPECT_EQ(backIo.IPTC_Info, io.IPTC_Info);
        }
    }
}

// The fast save's scaled photo as JPEG 2000: ImageMagick decodes the file to the pixels we
// decode, both close to the photo (a lossy cut far below the photo's detail shows), and
// the resolution box is still there for our loader.
TEST_F(ImageSave, Jpeg2000PhotoReadsBackEverywhereCloseToThePhoto)
{
    SKIP_WITHOUT_SAMPLES();
    const QImage photo = QImage(Sample("photos/astronaut.png"))
                             .scaled(413, 531, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(photo.isNull());
    IOParams io;
    ImageIO::SaveToFile(Path("p.jp2"), Picture(photo, 300, 300), io);

    Picture ours;
    IOParams backIo;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Path("p.jp2"), ours, backIo));
    EXPECT_EQ(ours.DpiX(), 300);
    EXPECT_EQ(ours.DpiY(), 300);
    ASSERT_EQ(ours.Image().size(), photo.size());
    EXPECT_GE(PsnrOf(ours.Image().convertToFormat(QImage::Format_RGB32), photo), 45.0);

    const QImage theirs = QImage::fromData(RunTool("convert", {Path("p.jp2"), "-depth", "8", "ppm:-"}), "PPM")
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(theirs.size(), photo.size());
    EXPECT_LE(testsupport::MeanDifference(theirs, ours.Image()), 0.1);
    EXPECT_GE(PsnrOf(theirs, photo), 45.0);
}

TEST_F(ImageSave, JpegIsFullChromaAtQuality95)
{
    IOParams io;
    ImageIO::SaveToFile(Path("q.jpg"), Gradient(64, 64, 300), io);
    EXPECT_EQ(ExifTool(Path("q.jpg"), "YCbCrSubSampling", {"-n"}), "1 1");
    EXPECT_EQ(QString::fromUtf8(RunTool("identify", {"-format", "%Q", Path("q.jpg")})), "95");
    EXPECT_EQ(ExifTool(Path("q.jpg"), "JFIF:XResolution"), "300");
    EXPECT_EQ(ExifTool(Path("q.jpg"), "ResolutionUnit"), "inches");
}

TEST_F(ImageSave, PhotoMetadataIsKeptAndOrientationReset)
{
    SKIP_WITHOUT_SAMPLES();
    Picture pic;
    IOParams io;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("metadata/exiv2-nikon-d70.jpg"), pic, io));
    io.EXIF_Software = "KMT6Prof by kadrello.de";
    ImageIO::SaveToFile(Path("d70.jpg"), pic, io);
    EXPECT_EQ(ExifTool(Path("d70.jpg"), "Model"), "NIKON D70");
    EXPECT_EQ(ExifTool(Path("d70.jpg"), "Software"), "KMT6Prof by kadrello.de");
    // The pixels were turned upright on load, so the file must not turn them again.
    EXPECT_EQ(ExifTool(Path("d70.jpg"), "Orientation", {"-n"}), "1");
    EXPECT_EQ(QString::fromUtf8(RunTool("identify", {"-format", "%wx%h", Path("d70.jpg")})), "91x150");

    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample("metadata/IPTC.jpg"), pic, io));
    ImageIO::SaveToFile(Path("iptc.jpg"), pic, io);
    EXPECT_EQ(ExifTool(Path("iptc.jpg"), "Keywords"), "ExifTool, Test, IPTC");
    EXPECT_EQ(ExifTool(Path("iptc.jpg"), "City"), "Kingston");
}

// The metadata go into the JPEG while it is compressed; the file must be the one that
// Exiv2 makes of the same compressed picture and metadata, byte for byte.
TEST_F(ImageSave, JpegMetadataWrittenWhileCompressingMatchesExiv2)
{
    SKIP_WITHOUT_SAMPLES();
    struct Case
    {
        const char* sample;
        bool exif;
    } cases[] = {{"metadata/exiv2-nikon-d70.jpg", true}, {"metadata/IPTC.jpg", true}, {"metadata/IPTC.jpg", false}};
    for (const Case& c : cases) {
        Picture pic;
        IOParams io;
        ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Sample(c.sample), pic, io)) << c.sample;
        io.EXIF_HasEXIFData = c.exif;
        io.EXIF_Software = "KMT6Prof by kadrello.de";
        io.IPTC_Info << IptcItem{2, 25, "Müller"};
        ImageIO::SaveToFile(Path("streamed.jpg"), pic, io);
        QFile streamed(Path("streamed.jpg"));
        ASSERT_TRUE(streamed.open(QIODevice::ReadOnly));

        QString why;
        const QByteArray plain =
            JpegEncoder::Encode(pic.Image(), ImageIO::DefaultJpegQuality, pic.DpiX(), pic.DpiY(), why);
        ASSERT_FALSE(plain.isEmpty()) << why.toStdString();
        EXPECT_TRUE(streamed.readAll() ==
                    FileMetadata::Write(plain, io, pic.Width(), pic.Height(), pic.DpiX(), pic.DpiY()))
            << c.sample << (c.exif ? " with EXIF" : " without EXIF");
    }
}

TEST_F(ImageSave, NoExifWhenTheFlagIsOff)
{
    IOParams io;
    io.EXIF_HasEXIFData = false;
    io.EXIF_Software = "x";
    ImageIO::SaveToFile(Path("plain.jpg"), Gradient(16, 16, 96), io);
    EXPECT_EQ(ExifTool(Path("plain.jpg"), "Software"), "");
}

// A text Windows-1252 cannot hold is written as UTF-8 with the 1:90 marker and read back whole.
TEST_F(ImageSave, IptcTextOutsideWindows1252SurvivesTheRoundTrip)
{
    IOParams io;
    io.IPTC_Info = {{2, 5, "Łódź €"}, {2, 25, "Привет,Zoë,"}};
    ImageIO::SaveToFile(Path("u.jpg"), Gradient(16, 16, 96), io);
    EXPECT_EQ(ExifTool(Path("u.jpg"), "CodedCharacterSet"), "UTF8");
    EXPECT_EQ(ExifTool(Path("u.jpg"), "Keywords"), "Привет,Zoë,");
    Picture back;
    IOParams backIo;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Path("u.jpg"), back, backIo));
    EXPECT_EQ(backIo.IPTC_Info, io.IPTC_Info);

    // Texts that fit stay single-byte Windows-1252 without a marker.
    io.IPTC_Info = {{2, 5, "Müller €"}};
    ImageIO::SaveToFile(Path("w.jpg"), Gradient(16, 16, 96), io);
    EXPECT_EQ(ExifTool(Path("w.jpg"), "CodedCharacterSet"), "");
    EXPECT_EQ(ExifTool(Path("w.jpg"), "ObjectName", {"-charset", "iptc=cp1252"}), "Müller €");
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(Path("w.jpg"), back, backIo));
    EXPECT_EQ(backIo.IPTC_Info, io.IPTC_Info);
}

TEST_F(ImageSave, PdfHoldsThePictureLosslessAtItsPhysicalSizeCentred)
{
    // 600 x 300 pixels at 300 dpi: 2 x 1 inches, centred on A4.
    IOParams io;
    Picture pic(600, 300, Qt::red);
    pic.SetDpi(300);
    ImageIO::SaveToFile(Path("p.pdf"), pic, io);
    const QStringList list = QString::fromUtf8(RunTool("pdfimages", {"-list", Path("p.pdf")})).split('\n');
    ASSERT_GE(list.size(), 3);
    const QStringList row = list[2].simplified().split(' ');
    ASSERT_GE(row.size(), 14) << list[2].toStdString();
    EXPECT_EQ(row[3], "600");
    EXPECT_EQ(row[4], "300");
    EXPECT_EQ(row[8], "image"); // Flate, not "jpeg"
    EXPECT_EQ(row[12], "300");  // x-ppi: the physical size
    EXPECT_TRUE(QString::fromUtf8(RunTool("pdfinfo", {Path("p.pdf")})).contains("pts (A4)"));
    // Rendered at 72 dpi the red block is 144 x 72 pixels in the middle of the page.
    RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", Path("p.pdf"), Path("page")});
    const QImage page(Path("page.png"));
    ASSERT_FALSE(page.isNull());
    QRect red;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 60)
                red |= QRect(x, y, 1, 1);
    EXPECT_NEAR(red.width(), 144, 2);
    EXPECT_NEAR(red.height(), 72, 2);
    EXPECT_NEAR(red.center().x(), page.width() / 2.0, 2);
    EXPECT_NEAR(red.center().y(), page.height() / 2.0, 2);

    // Larger than A4 either way: the page takes the picture's size.
    Picture big(3000, 4000, Qt::blue);
    big.SetDpi(100); // 30 x 40 inches
    ImageIO::SaveToFile(Path("big.pdf"), big, io);
    EXPECT_TRUE(QString::fromUtf8(RunTool("pdfinfo", {Path("big.pdf")})).contains("2160 x 2880 pts"));
}

TEST_F(ImageSave, JpegStreamForThumbnails)
{
    const QByteArray bytes = ImageIO::SaveToJpegStream(Gradient(140, 180, 96), 80);
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage::fromData(bytes, "JPEG").size(), QSize(140, 180));
}

// A failed write leaves the file that was there as it was.
TEST_F(ImageSave, FailedWriteKeepsTheExistingFile)
{
    const QString target = Path("keep.jpg");
    IOParams io;
    ImageIO::SaveToFile(target, Gradient(32, 32, 96), io);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // The disk fills up in the middle of the write (a file-size limit stands in for it).
    {
        const FileSizeLimit limit(4096);
        EXPECT_THROW(ImageIO::SaveToFile(target, Gradient(800, 800, 96), io), Error);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.jpg"}); // no temporary left

    // A folder that does not exist, and a picture no encoder takes.
    EXPECT_THROW(ImageIO::SaveToFile(Path("missing/x.jpg"), Gradient(8, 8, 96), io), Error);
    EXPECT_THROW(ImageIO::SaveToFile(target, Picture(), io), Error);
    try {
        ImageIO::SaveToFile(target, Picture(70000, 1, Qt::white), io);
        ADD_FAILURE() << "JPEG cannot be 70000 pixels wide";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().contains("JPEG")) << e.what();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A write that runs out of room names the system's reason, in every format written,
// and leaves the file that was there whole, with no temporary file beside it.
TEST_F(ImageSave, AWriteOutOfRoomSaysWhyInEveryFormat)
{
    struct Case
    {
        QString extension;
        int width, height;
    };
    QList<Case> cases;
    for (const QString& extension : ImageIO::WrittenExtensions())
        cases.append({extension, 300, 300});
    // A sheet large enough for its JPEG to be compressed in stripes on the worker threads.
    cases.append({QStringLiteral("jpg"), 2400, 2100});
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(std::max(threads, 4));
    ASSERT_LT(JpegEncoder::StripeRows(2400, 2100, pool.maxThreadCount()), 2100);

    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extension.toStdString() << " " << c.width << "x" << c.height);
        const QString target = Path(QStringLiteral("alt.") + c.extension);
        IOParams io = Tagged();
        ImageIO::SaveToFile(target, Gradient(16, 16, 96), io);
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        QString message;
        {
            const FileSizeLimit limit(4096);
            try {
                ImageIO::SaveToFile(target, Noise(c.width, c.height), io);
            } catch (const Error& e) {
                message = e.Message();
            }
        }
        EXPECT_TRUE(message.startsWith(QStringLiteral("Die Datei \"") + target + QStringLiteral("\"")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(reason)) << message.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
        QFile::remove(target);
    }
    pool.setMaxThreadCount(threads);
}
