#include "tests/imagefiles/ImageFilesTestSupport.h"

#include "platform/imagefiles/ByteOrder.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/imagefiles/JpegEncoder.h"
#include "platform/imagefiles/LibJpegError.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using testsupport::ExifTool;
using testsupport::RunTool;

namespace {

// Gradients under noise: every block has detail, and the entropy-coded data hold
// plenty of 0xFF bytes that must not be taken for markers.
QImage Noisy(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const int n = int(state >> 24) % 64;
            img.setPixel(x, y, qRgb((x * 255 / w + n) % 256, (y * 255 / h + 2 * n) % 256, (x + y + 3 * n) % 256));
        }
    return img;
}

// libjpeg's decode of `jpeg` as RGB rows, strict: a warning (a wrong restart marker,
// data ending early) counts as a failure, where an ordinary reader would patch over it.
struct StrictPixels
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool clean = false;
};

// Only trivially destructible state between setjmp and the longjmp.
bool DecodeInto(const QByteArray& jpeg, std::vector<unsigned char>& rgb, int& w, int& h, long& warnings)
{
    jpeg_decompress_struct info;
    LibJpegError err;
    info.err = err.Install();
    // Warnings counted, not dropped.
    err.base.emit_message = [](j_common_ptr i, int level) {
        if (level < 0)
            ++i->err->num_warnings;
    };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    w = int(info.output_width);
    h = int(info.output_height);
    rgb.resize(size_t(w) * size_t(h) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + size_t(info.output_scanline) * size_t(w) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    warnings = err.base.num_warnings;
    jpeg_destroy_decompress(&info);
    return true;
}

StrictPixels StrictDecode(const QByteArray& jpeg)
{
    StrictPixels d;
    long warnings = 0;
    d.clean = DecodeInto(jpeg, d.rgb, d.width, d.height, warnings) && warnings == 0;
    return d;
}

QByteArray Encoded(const QImage& img, int stripeRows, const QList<JpegEncoder::Marker>& markers = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    EXPECT_TRUE(JpegEncoder::EncodeTo(buffer, img, ImageIO::DefaultJpegQuality, 300, 300, markers, why, stripeRows))
        << why.toStdString();
    return bytes;
}

// The restart interval of the DRI segment (0 without one) and the numbers of the
// restart markers in the entropy-coded data, in file order.
struct Restarts
{
    int interval = 0;
    std::vector<int> numbers;
};

Restarts RestartsOf(const QByteArray& jpeg)
{
    using byteorder::Be16;
    using byteorder::ByteAt;
    Restarts r;
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && ByteAt(jpeg, pos) == 0xFF) {
        const int code = ByteAt(jpeg, pos + 1);
        if (code == 0xDD)
            r.interval = Be16(jpeg, pos + 4);
        pos += 2 + Be16(jpeg, pos + 2);
        if (code == 0xDA)
            break;
    }
    for (; pos + 1 < jpeg.size(); ++pos)
        if (ByteAt(jpeg, pos) == 0xFF && ByteAt(jpeg, pos + 1) >= 0xD0 && ByteAt(jpeg, pos + 1) <= 0xD7)
            r.numbers.push_back(ByteAt(jpeg, pos + 1) - 0xD0);
    return r;
}

// A device that takes `room` bytes and then no more, as a full disk would.
class FullAfter : public QIODevice
{
public:
    explicit FullAfter(qint64 room) : room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override
    {
        if (n > room)
            return -1;
        room -= n;
        return n;
    }

private:
    qint64 room;
};

// The global thread pool at `threads` threads for as long as it lives.
class PoolThreads
{
public:
    explicit PoolThreads(int threads) : before(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~PoolThreads() { QThreadPool::globalInstance()->setMaxThreadCount(before); }
    PoolThreads(const PoolThreads&) = delete;
    PoolThreads& operator=(const PoolThreads&) = delete;

private:
    const int before;
};

struct StripeCase
{
    int width, height, stripeRows;
    int stripes; // expected
    const char* what;
};

} // namespace

// The striped file decodes, without a single warning, to exactly the pixels of the
// one-pass file of the same picture. Each stripe holds eight restart intervals, and
// the restart markers count RST0..RST7 over and over through the whole file. On two
// threads the stripes in flight are few, so the buffers of written stripes are reused.
TEST(JpegEncoder, StripesDecodeToTheOnePassPixels)
{
    const StripeCase cases[] = {
        {64, 256, 64, 4, "height a multiple of the stripe"},
        {61, 300, 64, 5, "height a multiple of neither stripe nor block, width not of the block"},
        {33, 129, 64, 3, "last stripe one row"},
        {24, 200, 100, 4, "stripe height rounded down to eight intervals of whole blocks"},
        {40, 1000, 128, 8, "intervals of two block rows"},
        {17, 2629, 64, 42, "stripes shorter one after the other than the one before in the same buffer"},
    };
    const int machine = QThreadPool::globalInstance()->maxThreadCount();
    for (const int threads : {2, std::max(machine, 3)}) {
        const PoolThreads pool(threads);
        for (const StripeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " on " << threads << " threads");
            const QImage img = Noisy(c.width, c.height);
            const QByteArray one = Encoded(img, c.height);
            const QByteArray striped = Encoded(img, c.stripeRows);
            ASSERT_FALSE(one.isEmpty());
            ASSERT_FALSE(striped.isEmpty());
            EXPECT_NE(one, striped);

            const int stripeRows = c.stripeRows / 64 * 64;
            EXPECT_EQ((c.height + stripeRows - 1) / stripeRows, c.stripes);
            const int intervalRows = stripeRows / 8;
            const Restarts r = RestartsOf(striped);
            EXPECT_EQ(r.interval, (c.width + 7) / 8 * (intervalRows / 8));
            ASSERT_EQ(int(r.numbers.size()), (c.height + intervalRows - 1) / intervalRows - 1);
            for (size_t i = 0; i < r.numbers.size(); ++i)
                EXPECT_EQ(r.numbers[i], int(i % 8));
            EXPECT_TRUE(RestartsOf(one).numbers.empty());

            const StrictPixels a = StrictDecode(one), b = StrictDecode(striped);
            ASSERT_TRUE(a.clean);
            ASSERT_TRUE(b.clean);
            EXPECT_EQ(b.width, c.width);
            EXPECT_EQ(b.height, c.height);
            EXPECT_TRUE(a.rgb == b.rgb);
        }
    }
}

// Stripes of a size from the rule, through the file save: ImageMagick and exiftool read
// the size, the resolution and the metadata, and ImageMagick, told to fail on any
// warning, finds the same pixels as in the one-pass file.
TEST(JpegEncoder, StripedSaveReadsBackEverywhere)
{
    // However many cores the machine has, the picture is split.
    const PoolThreads pool(std::max(QThreadPool::globalInstance()->maxThreadCount(), 4));
    const QImage img = Noisy(2403, 2100);
    const int rows =
        JpegEncoder::StripeRows(img.width(), img.height(), QThreadPool::globalInstance()->maxThreadCount());
    ASSERT_LT(rows, img.height());

    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.jpg");
    IOParams io;
    io.EXIF_HasEXIFData = true;
    io.EXIF_Software = "KMT6Prof by kadrello.de";
    io.IPTC_Info = {{2, 80, "Müller"}};
    ImageIO::SaveToFile(path, Picture(img, 300, 300), io);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_EQ(int(RestartsOf(saved).numbers.size()), (img.height() + rows / 8 - 1) / (rows / 8) - 1);
    const QByteArray one = Encoded(img, img.height());
    EXPECT_TRUE(StrictDecode(saved).rgb == StrictDecode(one).rgb);
    QFile onePath(dir.filePath("one.jpg"));
    ASSERT_TRUE(onePath.open(QIODevice::WriteOnly));
    onePath.write(one);
    onePath.close();

    const auto identify = [](const QString& name) {
        return QString::fromUtf8(
            RunTool("identify", {"-regard-warnings", "-units", "PixelsPerInch", "-format", "%m %wx%h %x %y %#", name}));
    };
    const QStringList got = identify(path).split(' ');
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got.mid(0, 2), (QStringList{"JPEG", "2403x2100"}));
    EXPECT_DOUBLE_EQ(got[2].toDouble(), 300);
    EXPECT_DOUBLE_EQ(got[3].toDouble(), 300);
    EXPECT_EQ(got[4], identify(onePath.fileName()).split(' ').value(4)); // the pixels' signature
    EXPECT_EQ(ExifTool(path, "Software"), "KMT6Prof by kadrello.de");
    EXPECT_EQ(ExifTool(path, "By-line"), "Müller");
    EXPECT_EQ(ExifTool(path, "JFIF:XResolution"), "300");
    EXPECT_EQ(ExifTool(path, "ImageHeight"), "2100");
    EXPECT_EQ(ExifTool(path, "Warning"), "");
}

// A device that fills up in the middle of the stripes: a failure, with the device's reason.
TEST(JpegEncoder, StripedWriteThatRunsOutOfRoomFails)
{
    const QImage img = Noisy(200, 400);
    const qint64 whole = Encoded(img, 64).size();
    for (const qint64 room : {qint64(100), whole / 2, whole - 1}) {
        SCOPED_TRACE(room);
        FullAfter device(room);
        QString why;
        EXPECT_FALSE(JpegEncoder::EncodeTo(device, img, ImageIO::DefaultJpegQuality, 300, 300, {}, why, 64));
        EXPECT_FALSE(why.isEmpty());
    }
}

// The rule for the stripe height: eight restart intervals of whole blocks, each
// interval fitting its 16-bit field, enough work in a stripe to pay for its compressor,
// and one stripe where threads or pixels are too few to pay.
TEST(JpegEncoder, StripeRows)
{
    struct Case
    {
        int width, height, threads;
        bool striped;
    } cases[] = {
        {413, 531, 8, false},  {4000, 6000, 1, false}, {1200, 1600, 8, false}, {11300, 7250, 8, true},
        {4000, 6000, 8, true}, {65500, 3000, 8, true}, {80, 65500, 8, true},   {2403, 2100, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " on " << c.threads);
        const int rows = JpegEncoder::StripeRows(c.width, c.height, c.threads);
        if (!c.striped) {
            EXPECT_EQ(rows, c.height);
            continue;
        }
        EXPECT_LT(rows, c.height);
        EXPECT_GT(rows, 0);
        EXPECT_EQ(rows % 64, 0);
        EXPECT_LE((c.width + 7) / 8 * (rows / 64), 65535);
        EXPECT_GE(qint64(rows) * c.width, qint64(1) << 20);
        // A few stripes for each thread on a large picture.
        if (qint64(c.width) * c.height >= qint64(32) << 20) {
            EXPECT_GE((c.height + rows - 1) / rows, 2 * c.threads);
        }
    }
}
