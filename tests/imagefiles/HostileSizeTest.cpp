/*
 * Builds image files whose headers claim enormous dimensions over a few bytes of data. PNG, BMP
 * and GIF files are made from scratch; JPEG and JPEG 2000 files are small files written by ImageIO
 * with their size fields patched. Each load must throw with a message and leave the 3 × 2 Picture
 * as it was. An icon whose picture count outruns the file must also be refused, without Qt's
 * reader logging anything.
 */
#include "platform/imagefiles/IOParams.h"
#include "platform/imagefiles/ImageIO.h"

#include "tests/imagefiles/ImageFilesTestSupport.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <exception>
#include <functional>

// Files whose headers promise a picture of 100,000 x 100,000 pixels (or the largest a
// format can state) with almost no data behind them: each must be refused with a
// message, without trying to allocate what the header promises.
namespace {

// Reflected CRC-32 as PNG chunks carry it: it starts at all ones and is inverted at the end. 0u -
// (crc & 1u) is all ones only when the low bit is set, which chooses the XOR without a branch.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    return Be32(quint32(data.size())) + type + data + Be32(Crc32(type + data));
}

QByteArray HugePng()
{
    // Width and height are 100000, bit depth 8 and colour type 2 (RGB): at 3 bytes a pixel that is
    // 30 GB, behind only a few bytes of IDAT.
    const QByteArray ihdr = Be32(100000) + Be32(100000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
           PngChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) + PngChunk("IEND", {});
}

QByteArray HugeBmp()
{
    // Pixel offset 54 is the 14-byte file header plus this 40-byte one. One 24-bit row of 100000
    // pixels needs 300000 bytes, but only 64 follow.
    QByteArray info = Le32(40) + Le32(100000) + Le32(100000) + Le16(1) + Le16(24) + Le32(0) + Le32(0) + Le32(2835) +
                      Le32(2835) + Le32(0) + Le32(0);
    return "BM" + Le32(54 + 64) + Le32(0) + Le32(54) + info + QByteArray(64, '\x7f');
}

QByteArray HugeGif()
{
    // Flag 0x80 announces a global colour table of two entries, which are the six zero bytes. The
    // image descriptor then spans the whole 65535 × 65535 screen.
    QByteArray gif = "GIF89a" + Le16(65535) + Le16(65535) + QByteArray("\x80\x00\x00", 3) + QByteArray(6, '\0');
    gif += ',' + Le16(0) + Le16(0) + Le16(65535) + Le16(65535) + QByteArray(1, '\0');
    gif += QByteArray("\x02\x02\x44\x01\x00;", 6);
    return gif;
}

// A real small file of ours with the size fields of its header changed.
QByteArray Patched(const QString& dir, const QString& name, const std::function<void(QByteArray&)>& patch)
{
    // Uses a file ImageIO itself wrote, so only the size fields are wrong. EXPECT is used because
    // ASSERT cannot be used in a function returning a value.
    const QString path = dir + '/' + name;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    Picture pic(image);
    IOParams io;
    ImageIO::SaveToFile(path, pic, io);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    patch(bytes);
    return bytes;
}

void HugeJpegSize(QByteArray& jpeg)
{
    // The SOF0 marker, a 2-byte length and a 1-byte precision come first, so height sits at +5 and
    // width at +7.
    const qsizetype sof = jpeg.indexOf("\xff\xc0");
    ASSERT_GT(sof, 0);
    qToBigEndian(quint16(65535), jpeg.data() + sof + 5); // height
    qToBigEndian(quint16(65535), jpeg.data() + sof + 7); // width
}

void HugeJp2Size(QByteArray& jp2)
{
    // Marker, length and capabilities take 6 bytes, so Xsiz starts at +6 and Ysiz at +10.
    const qsizetype siz = jp2.indexOf("\xff\x51");
    ASSERT_GT(siz, 0);
    qToBigEndian(quint32(100000), jp2.data() + siz + 6);  // Xsiz
    qToBigEndian(quint32(100000), jp2.data() + siz + 10); // Ysiz
    const qsizetype ihdr = jp2.indexOf("ihdr");
    // A JP2 wrapper's ihdr box states height and width again, so they are set to match.
    if (ihdr > 0) {
        qToBigEndian(quint32(100000), jp2.data() + ihdr + 4);
        qToBigEndian(quint32(100000), jp2.data() + ihdr + 8);
    }
}

TEST(HostileSize, PicturesPromisingBillionsOfPixelsAreRefusedWithAMessage)
{
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"huge.png", HugePng()},
        {"huge.bmp", HugeBmp()},
        {"huge.gif", HugeGif()},
        {"huge.jpg", Patched(dir.path(), "small.jpg", HugeJpegSize)},
        {"huge.jp2", Patched(dir.path(), "small.jp2", HugeJp2Size)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();

        Picture pic(3, 2, Qt::red);
        IOParams io;
        QString message;
        try {
            ImageIO::LoadFromFileAuto(path, pic, io);
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(message.isEmpty()) << "loaded as " << pic.Width() << " x " << pic.Height();
        EXPECT_EQ(pic.Width(), 3);
        EXPECT_EQ(pic.Height(), 2);
    }
}

// What Qt reports while a file is read.
QStringList LoadWarnings;

// An icon whose header declares 65,298 pictures in 3 KB: refused as damaged before its
// entries are read, not after Qt's reader has looked for each one past the end.
TEST(HostileSize, AnIconDirectoryLongerThanTheFileIsRefusedBeforeItsEntriesAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.ico"));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkCyan);
    ASSERT_TRUE(QImageWriter(path, "ico").write(icon));
    QByteArray bytes = testsupport::ReadAll(path);
    ASSERT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 4), 1); // one picture
    ASSERT_LT(bytes.size(), 3072);
    // The count at offset 4 goes from 1 to 65298. At 16 bytes per directory entry, that table
    // alone would be 1,044,768 bytes, against a file padded to 3072.
    qToLittleEndian(quint16(65298), bytes.data() + 4);
    bytes.resize(3072, '\0');
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    LoadWarnings.clear();
    // qInstallMessageHandler takes a plain function pointer, which only a captureless lambda
    // converts to, hence the global list.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { LoadWarnings << text; });
    Picture pic(3, 2, Qt::red);
    IOParams io;
    const QString error = testsupport::LoadError(path, pic, io);
    // Restored right after the load so that only messages from reading this file are collected.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei \"%1\" ist beschädigt oder unvollständig").arg(path)))
        << error.toStdString();
    EXPECT_EQ(pic.Width(), 3);
    EXPECT_EQ(pic.Height(), 2);
    EXPECT_TRUE(LoadWarnings.isEmpty()) << LoadWarnings.size()
                                        << " messages, the first: " << LoadWarnings.value(0).toStdString();
}

} // namespace
