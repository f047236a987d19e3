/*
 * Checks DeviceMode's binary block. An A4 portrait setup must encode to exactly the bytes of a
 * fixture file and decode back to the same fields. A long name and extra options must land at
 * fixed places around the 220-byte public part, and blocks with too few bytes or wrong size fields
 * must make Decode throw Error.
 */
#include "platform/printing/DeviceMode.h"

#include "platform/base/Error.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Written by an independent tool from the file layout; its block is A4 portrait.
QByteArray FixtureBlock()
{
    QFile file(QStringLiteral(KADRELLO_FIXTURES "/printer_setup_a4_portrait.prn"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the bytes from offset 208 of the file are compared. If the open fails, readAll gives an
    // empty array, so the comparison fails too.
    return file.readAll().mid(208);
}

DeviceMode A4Portrait()
{
    DeviceMode dm;
    dm.DeviceName = QStringLiteral("Kadrello_PDF");
    dm.Fields = DeviceMode::fOrientation | DeviceMode::fPaperSize | DeviceMode::fPaperLength | DeviceMode::fPaperWidth |
                DeviceMode::fCopies | DeviceMode::fPrintQuality | DeviceMode::fColor | DeviceMode::fDuplex |
                DeviceMode::fYResolution | DeviceMode::fCollate | DeviceMode::fFormName;
    dm.PaperSize = 9;
    dm.PaperLength = 2970;
    dm.PaperWidth = 2100;
    dm.PrintQuality = dm.YResolution = 600;
    dm.Collate = 1;
    dm.FormName = QStringLiteral("A4");
    dm.Options = {QStringLiteral("print-color-mode=color")};
    return dm;
}

TEST(DeviceMode, EncodesTheFixtureByteForByteAndReadsItBack)
{
    const QByteArray block = A4Portrait().Encode();
    EXPECT_EQ(block, FixtureBlock());

    const DeviceMode back = DeviceMode::Decode(block);
    EXPECT_EQ(back.DeviceName, QStringLiteral("Kadrello_PDF"));
    EXPECT_EQ(back.Fields, A4Portrait().Fields);
    // Orientation, ColorMode and Duplex are never assigned in A4Portrait, yet they must decode as
    // Portrait, Color and Simplex.
    EXPECT_EQ(back.Orientation, DeviceMode::Portrait);
    EXPECT_EQ(back.PaperSize, 9);
    EXPECT_EQ(back.PaperLength, 2970);
    EXPECT_EQ(back.PaperWidth, 2100);
    EXPECT_EQ(back.PrintQuality, 600);
    EXPECT_EQ(back.ColorMode, DeviceMode::Color);
    EXPECT_EQ(back.Duplex, DeviceMode::Simplex);
    EXPECT_EQ(back.FormName, QStringLiteral("A4"));
    EXPECT_EQ(back.Options, A4Portrait().Options);
}

TEST(DeviceMode, PublicPartHasItsSizeAndTheOptionsFollowIt)
{
    DeviceMode dm = A4Portrait();
    dm.DeviceName = QString(40, u'n'); // cut to 31 and a NUL
    dm.Options = {QStringLiteral("a=1"), QStringLiteral("sides=two-sided-long-edge")};
    const QByteArray block = dm.Encode();
    // The block has 220 bytes of public part, then 30 bytes of options, each ending in a NUL: 4
    // bytes for "a=1" and 26 for the other.
    ASSERT_EQ(block.size(), 220 + 4 + 26);
    // Little-endian 16-bit fields at offsets 68 and 70 hold the public part's size and the
    // options' length.
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 68), 220);
    EXPECT_EQ(qFromLittleEndian<quint16>(block.constData() + 70), 30);
    // The 40-character name is cut to 31 characters. The name field ends at offset 64 with one 'n'
    // and the terminating NUL, two bytes each.
    EXPECT_EQ(block.mid(60, 4), QByteArray("n\0\0\0", 4));
    EXPECT_EQ(block.mid(220), QByteArray("a=1\0sides=two-sided-long-edge\0", 30));
    EXPECT_EQ(DeviceMode::Decode(block).DeviceName, QString(31, u'n'));
}

TEST(DeviceMode, DamagedBlocksRaise)
{
    const QByteArray good = A4Portrait().Encode();
    QByteArray smallSize = good;
    qToLittleEndian<quint16>(100, smallSize.data() + 68);
    QByteArray longExtra = good;
    qToLittleEndian<quint16>(500, longExtra.data() + 70);
    // Each block is broken in one way: one byte short of the public part, a stated size of 100
    // below 220, a stated options length of 500 past the end, or no bytes at all.
    for (const QByteArray& bad : {good.left(219), smallSize, longExtra, QByteArray()})
        EXPECT_THROW(DeviceMode::Decode(bad), Error) << bad.size();
}

} // namespace
