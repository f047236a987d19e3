/*
 * Checks reading and writing of template files: a little-endian int32 count followed by fixed-size
 * records. Record() builds one record by hand from eight int32 fields, a draw type byte, a name
 * length byte and 25 name bytes, so Parse can be fed exact, short or malformed byte streams. Parse
 * fills the caller's list record by record and raises Error on a short read, keeping what it
 * already read. Names are Windows-1252 and at most 25 characters.
 */
#include "engine/MaskFile.h"

#include "platform/base/Error.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Four bytes, least significant first, the way each int field of a record is stored here.
QByteArray Int32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// One raw record: fields as given, the length byte as given, then 25 name bytes.
QByteArray Record(quint8 drawType, quint8 nameLength, const QByteArray& nameBytes, qint32 x1 = 350)
{
    // Field order, as the field check reads it back: pen colour, brush colour, brush style, pen
    // width, X1, X2, Y1, Y2.
    QByteArray r =
        Int32(0x0000FF) + Int32(0x00FF00) + Int32(6) + Int32(3) + Int32(x1) + Int32(0) + Int32(450) + Int32(0);
    r += char(drawType);
    r += char(nameLength);
    // Pads with zero bytes or cuts to TMask::MaxNameLength, so a record is 8 * 4 + 1 + 1 + 25 = 59
    // bytes whatever name is given.
    r += nameBytes.leftJustified(TMask::MaxNameLength, '\0', true);
    return r;
}

struct ParseCase
{
    const char* what;
    QByteArray data;
    int expectedCount;
    bool throws;
};

class MaskFileParse : public ::testing::TestWithParam<ParseCase>
{ };

TEST_P(MaskFileParse, KeepsElementsReadBeforeAShortEnd)
{
    const ParseCase& c = GetParam();
    QList<TMask> elements;
    // Throwing cases check the error text as well as the number of elements kept.
    if (c.throws) {
        try {
            MaskFile::Parse(c.data, elements);
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Message(), "Stream read error");
        }
    } else {
        MaskFile::Parse(c.data, elements);
    }
    EXPECT_EQ(elements.size(), c.expectedCount);
}

// One well-formed 59-byte record, reused by the cases below.
const QByteArray One = Record(0, 3, "abc");

// A negative count reads nothing. The empty file fails on the count itself. In two of three the
// third record is one byte short, 58 of 59, so the read stops after two. A huge count reads the
// one record present and then fails.
INSTANTIATE_TEST_SUITE_P(Cases, MaskFileParse,
                         ::testing::Values(ParseCase{"count zero", Int32(0), 0, false},
                                           ParseCase{"negative count", Int32(-5) + One, 0, false},
                                           ParseCase{"empty file", QByteArray(), 0, true},
                                           ParseCase{"two of three", Int32(3) + One + One + One.left(58), 2, true},
                                           ParseCase{"huge count", Int32(0x7FFFFFFF) + One, 1, true},
                                           ParseCase{"trailing bytes ignored", Int32(1) + One + "junk", 1, false}),
                         [](const auto& c) {
                             // Parameter names may not contain spaces, so they become underscores.
                             std::string s = c.param.what;
                             std::replace(s.begin(), s.end(), ' ', '_');
                             return s;
                         });

TEST(MaskFile, ReadsFieldsInRecordOrderAndKeepsAnyDrawType)
{
    QList<TMask> elements;
    // The second record's x1 of -7 checks that signed values are kept.
    MaskFile::Parse(Int32(3) + Record(0, 1, "a") + Record(1, 1, "b", -7) + Record(9, 1, "c"), elements);
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[0].DrawType, TDrawType::Rec);
    EXPECT_EQ(elements[1].DrawType, TDrawType::Elli);
    // A draw type byte of 9 is kept as is.
    EXPECT_EQ(quint8(elements[2].DrawType), 9);
    const TMask& m = elements[1];
    EXPECT_EQ(m.PenColor, 0x0000FFu);
    EXPECT_EQ(m.BrushColor, 0x00FF00u);
    EXPECT_EQ(m.BrushStyle, 6);
    EXPECT_EQ(m.PenWidth, 3);
    EXPECT_EQ(m.X1, -7);
    EXPECT_EQ(m.X2, 0);
    EXPECT_EQ(m.Y1, 450);
    EXPECT_EQ(m.Y2, 0);
    EXPECT_EQ(m.MaskName, "b");
}

TEST(MaskFile, AnElementFromItsEdgesIsStoredRightToLeftBottomToTop)
{
    const TMask m = TMask::FromEdges(10, 20, 110, 70);
    EXPECT_EQ(m.Width(), 100);
    EXPECT_EQ(m.Height(), 50);
    // The record holds X1, X2, Y1, Y2 after colours, style and pen: right, left, bottom, top.
    const QByteArray bytes = MaskFile::Serialize({m});
    // Offset 4 skips the count, and 16 more skip pen colour, brush colour, style and pen width.
    EXPECT_EQ(bytes.mid(4 + 16, 16), Int32(110) + Int32(10) + Int32(70) + Int32(20));
}

TEST(MaskFile, NameIsWindows1252AndCutAt25)
{
    QList<TMask> elements;
    // "Größe €" in Windows-1252, then bytes beyond the length that must be ignored.
    MaskFile::Parse(Int32(2) +
                        Record(0, 7,
                               "Gr\xF6\xDF"
                               "e \x80xyz") +
                        Record(0, 200, QByteArray(25, 'n')),
                    elements);
    // The length byte of 7 limits the first name, so the bytes after it are dropped; the length
    // byte of 200 is cut to 25.
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0].MaskName, QString::fromUtf8("Größe €"));
    EXPECT_EQ(elements[1].MaskName, QString(25, u'n'));
}

TEST(MaskFile, WriterRoundTripsThroughAFile)
{
    TMask a = TMask::FromEdges(0, 0, 350, 450);
    a.MaskName = QString::fromUtf8("Äußeres Oval");
    a.BrushStyle = 0x107;
    a.DrawType = TDrawType::Elli;
    TMask b;
    b.MaskName = QString(30, u'x');
    QTemporaryDir dir;
    const QString path = dir.filePath("t.msk");
    MaskFile::Write(path, {a, b});
    // Count plus two records: the 30-character name took no more than its fixed slot, and it reads
    // back as 25 characters.
    EXPECT_EQ(QFileInfo(path).size(), 4 + 2 * MaskFile::RecordSize);

    QList<TMask> back;
    MaskFile::Read(path, back);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].MaskName, a.MaskName);
    EXPECT_EQ(back[0].BrushStyle, 0x107);
    EXPECT_EQ(back[0].DrawType, TDrawType::Elli);
    EXPECT_EQ(back[0].Width(), 350);
    EXPECT_EQ(back[1].MaskName, QString(25, u'x'));
}

TEST(MaskFile, MissingFileAndUnwritableNameRaise)
{
    QList<TMask> elements;
    try {
        // Read raises Error naming the path when the file does not exist.
        MaskFile::Read("/nonexistent/t.msk", elements);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Die Schablone \"/nonexistent/t.msk\""))) << e.what();
    }
    TMask m;
    m.MaskName = QString::fromUtf8("Лицо");
    // A name with letters outside Windows-1252 makes Serialize raise Error.
    EXPECT_THROW(MaskFile::Serialize({m}), Error);
}

} // namespace
