/*
 * Tests TPrinterSetup, which saves the current printer to a file and later selects it again from
 * that file. The file has a 208-byte header followed by that many bytes of the driver's settings
 * block. The header holds the device, driver and port names as UTF-16LE, each ending in a NUL,
 * plus a signed little-endian 64-bit size at byte 200. The fixture fills a FakePrinter with
 * queues, a current device and a block. Loading records each selection in printer.Selections, so
 * the tests check what was selected, or that nothing was.
 */
#include "engine/PrinterSetup.h"

#include "platform/base/Error.h"
#include "tests/support/FakePrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed assertion here fails the test but returns only from this helper.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Written by an independent tool from the file layout: header and an A4 portrait block.
const QString Fixture = QStringLiteral(KADRELLO_FIXTURES "/printer_setup_a4_portrait.prn");

class PrinterSetupTest : public ::testing::Test
{
protected:
    PrinterSetupTest()
    {
        // Queues lists the printers that exist; a header naming any other queue, such as Weg
        // below, cannot be selected.
        printer.Queues = {QStringLiteral("Kadrello_PDF"), QStringLiteral("Büro")};
        printer.device = QStringLiteral("Kadrello_PDF");
        printer.driver = QStringLiteral("Generic CUPS-PDF Printer (w/ options)");
        printer.port = QStringLiteral("cups-pdf:/kadrello");
        // The block is the fixture's bytes after its header, so saving with these values can
        // reproduce the fixture exactly.
        printer.block = Read(Fixture).mid(TPrinterSetup::HeaderSize);
    }
    QString File(const QString& name) const { return dir.filePath(name); }

    // A file with the header of `device` and `size`, and `tail` after it.
    QString Make(const QString& name, std::int64_t size, const QByteArray& tail = {})
    {
        const QString path = File(name);
        // The header names the Büro queue with empty driver and port, and `size` is written as
        // given even when it does not match the length of `tail`.
        Write(path, TPrinterSetup::EncodeHeader({QStringLiteral("Büro"), {}, {}, size}) + tail);
        return path;
    }

    QTemporaryDir dir;
    FakePrinter printer;
};

TEST_F(PrinterSetupTest, WritesTheFixtureByteForByteInEitherBuild)
{
    // 451 bytes: the 208-byte header plus a 243-byte block.
    ASSERT_EQ(Read(Fixture).size(), 451);
    TPrinterSetup().SaveToFile(File("a4.prn"));
    EXPECT_EQ(Read(File("a4.prn")), Read(Fixture));
}

TEST_F(PrinterSetupTest, HeaderHoldsTheNamesTheirNulAndTheSize)
{
    const QByteArray h = TPrinterSetup::EncodeHeader(
        {QStringLiteral("Büro"), QString(40, u'd'), QStringLiteral("ipp://host/ipp/print"), -1});
    // 200 bytes of name fields plus the 8-byte size.
    ASSERT_EQ(h.size(), 208);
    // Büro as UTF-16LE, with ü as the single code unit 0xFC, then the two-byte NUL.
    EXPECT_EQ(h.mid(0, 10), QByteArray("B\0\xfc\0r\0o\0\0\0", 10));
    // A driver name too long for its field is cut to 32 characters and still ends in a NUL.
    EXPECT_EQ(h.mid(66 + 62, 4), QByteArray("d\0\0\0", 4));
    // The size is signed, so -1 survives the round trip.
    EXPECT_EQ(qFromLittleEndian<qint64>(h.constData() + 200), -1);
    const TPrinterSetup::Header back = TPrinterSetup::DecodeHeader(h);
    EXPECT_EQ(back.Device, QStringLiteral("Büro"));
    EXPECT_EQ(back.Driver, QString(32, u'd'));
    EXPECT_EQ(back.Port, QStringLiteral("ipp://host/ipp/print"));
    EXPECT_EQ(back.Size, -1);
}

TEST_F(PrinterSetupTest, ReadingSelectsThePrinterWithItsBlock)
{
    printer.device = QStringLiteral("Büro");
    TPrinterSetup setup;
    // The fixture names a queue other than the current device; loading selects that queue with
    // everything from byte 208 onward as its block.
    setup.LoadFromFile(Fixture);
    ASSERT_EQ(printer.Selections.size(), 1);
    EXPECT_EQ(printer.Selections[0].Device, QStringLiteral("Kadrello_PDF"));
    EXPECT_EQ(printer.Selections[0].DeviceMode, Read(Fixture).mid(208));
    // The fixture's driver name is cut to 32 characters, ending at opt.
    EXPECT_EQ(setup.Driver, QStringLiteral("Generic CUPS-PDF Printer (w/ opt"));
}

TEST_F(PrinterSetupTest, SizeZeroOrNegativeSelectsTheQueueDefaults)
{
    // A size of zero or below selects the queue with an empty block, and the 40 bytes after the
    // header are ignored.
    for (const std::int64_t size : {std::int64_t(0), std::int64_t(-1), std::int64_t(-5000)}) {
        printer.Selections.clear();
        TPrinterSetup().LoadFromFile(Make("defaults.prn", size, QByteArray(40, 'x')));
        ASSERT_EQ(printer.Selections.size(), 1) << size;
        EXPECT_EQ(printer.Selections[0].Device, QStringLiteral("Büro"));
        EXPECT_TRUE(printer.Selections[0].DeviceMode.isEmpty()) << size;
    }
}

TEST_F(PrinterSetupTest, UnusableFilesRaiseAndLeaveThePrinterAlone)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // Each case must raise an Error that names the file, and must leave Selections empty and the
    // current device unchanged.
    const QByteArray header300 = TPrinterSetup::EncodeHeader({QStringLiteral("Büro"), {}, {}, 300});
    // With a positive size, exactly that many bytes must follow the header: 299 of 300 is too few.
    // Sizes above 1 MB are refused, including a value whose bits above 32 are set.
    const Case cases[] = {
        {"empty file (a failed save)", {}},
        {"shorter than the header", header300.left(207)},
        {"208 bytes with a positive size", header300},
        {"block cut short", header300 + QByteArray(299, '\0')},
        {"size beyond 1 MB", TPrinterSetup::EncodeHeader({QStringLiteral("Büro"), {}, {}, 1024 * 1024 + 1})},
        {"size with high bits set", TPrinterSetup::EncodeHeader({QStringLiteral("Büro"), {}, {}, 0x100000100LL})},
        {"queue gone", TPrinterSetup::EncodeHeader({QStringLiteral("Weg"), {}, {}, 0})},
    };
    for (const Case& c : cases) {
        Write(File("bad.prn"), c.bytes);
        try {
            TPrinterSetup().LoadFromFile(File("bad.prn"));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.Message().contains(File("bad.prn"))) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(printer.Selections.isEmpty()) << c.what;
        EXPECT_EQ(printer.device, QStringLiteral("Kadrello_PDF")) << c.what;
    }
}

TEST_F(PrinterSetupTest, MissingFileDoesNothing)
{
    // A missing file is not an error, unlike an empty file, which counts as a failed save.
    TPrinterSetup().LoadFromFile(File("fehlt.prn"));
    EXPECT_TRUE(printer.Selections.isEmpty());
}

TEST_F(PrinterSetupTest, SavingRefusesWhatCannotSelectThePrinterAgain)
{
    Write(File("old.prn"), "old");
    // The device field holds at most 32 characters, so 33 is refused, and so is an empty device; a
    // refused save leaves the old file untouched.
    printer.device = QString(33, u'q');
    EXPECT_THROW(TPrinterSetup().SaveToFile(File("old.prn")), Error);
    printer.device.clear();
    EXPECT_THROW(TPrinterSetup().SaveToFile(File("old.prn")), Error);
    EXPECT_EQ(Read(File("old.prn")), "old");

    // 32 characters fit; without a settings block the size says "defaults".
    printer.device = QString(32, u'q');
    printer.block.clear();
    TPrinterSetup().SaveToFile(File("old.prn"));
    const QByteArray bytes = Read(File("old.prn"));
    // Only the header is written, with no block after it.
    ASSERT_EQ(bytes.size(), 208);
    EXPECT_EQ(TPrinterSetup::DecodeHeader(bytes).Device, QString(32, u'q'));
    EXPECT_EQ(TPrinterSetup::DecodeHeader(bytes).Size, -1);
}

} // namespace
