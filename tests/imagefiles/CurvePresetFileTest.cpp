/*
 * Checks CurvePresetFile's conversion between a CurveSet and preset bytes, its Save and Load
 * through files, and the path it builds from a preset name. The bytes are big-endian 16-bit words,
 * made here by Words. They hold a version word, then a second word whose value is not checked,
 * then for each curve a point count followed by an output word and an input word per point.
 * DecodeError turns a refusal into its message, which is empty when the bytes decode.
 */
#include "platform/imagefiles/CurvePresetFile.h"

#include "platform/base/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Points = CurveSet::Points;

// Appends the high byte and then the low byte of each value, so Words({4, 5}) is 00 04 00 05; bits
// above the lowest 16 are dropped.
QByteArray Words(std::initializer_list<int> words)
{
    QByteArray out;
    for (int w : words) {
        out.append(char((w >> 8) & 0xff));
        out.append(char(w & 0xff));
    }
    return out;
}

QString DecodeError(const QByteArray& bytes)
{
    try {
        CurvePresetFile::Decode(bytes);
    } catch (const Error& e) {
        return e.Message();
    }
    return {};
}

TEST(CurvePresetFileTest, ResetCurvesAreFiftyFourBytes)
{
    // Version 4 and 5 curves, each with the two points (0,0) and (255,255): 4 + 5 × (2 + 2 × 4) =
    // 54 bytes.
    QByteArray expected = QByteArray::fromHex("00040005");
    for (int i = 0; i < 5; ++i)
        expected += QByteArray::fromHex("0002000000000"
                                        "0ff00ff");
    EXPECT_EQ(CurvePresetFile::Encode(CurveSet()), expected);
    EXPECT_EQ(expected.size(), 54);
}

TEST(CurvePresetFileTest, ThirtyTwoPointsEachRoundTripInFiveHundredThirtyFourBytes)
{
    CurveSet curves;
    for (int c = 0; c < CurveSet::Channels; ++c) {
        Points points;
        for (int i = 0; i < 32; ++i)
            points.emplace_back(i * 8 + c, (i * 37 + c * 11) % 256); // outputs need not rise
        ASSERT_TRUE(curves.SetCurve(c, points));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("voll.acv"));
    CurvePresetFile::Save(file, curves);
    // 534 fits a 4-byte header, four 32-point curves of 2 + 32 × 4 = 130 bytes each, and a 10-byte
    // two-point fifth curve.
    EXPECT_EQ(QFileInfo(file).size(), 534);
    EXPECT_EQ(CurvePresetFile::Load(file), curves);
}

TEST(CurvePresetFileTest, HeaderAndMalformedFiles)
{
    const QByteArray identityTail = Words({2, 0, 0, 255, 255, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255});
    const QByteArray fifth = Words({2, 0, 0, 255, 255});
    const QString bad = CurvePresetFile::UnsupportedFormat;
    // Rows with an empty error must decode. Cutting at 30 bytes ends inside the third curve,
    // because the header and two 10-byte curves already end at byte 24.
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString error;
    } rows[] = {
        {"version 4, any second word", Words({4, 0x1234}) + identityTail, {}},
        {"high bytes are not looked at", Words({0x0104, 5}) + identityTail, {}},
        {"no fifth curve, trailing bytes", Words({4, 5}) + identityTail + "junk", {}},
        {"version 3", Words({3, 5}) + identityTail + fifth, bad},
        {"empty file", {}, bad},
        {"a single byte", QByteArray(1, 4), bad},
        {"ends inside the third curve", (Words({4, 5}) + identityTail).left(30), bad},
        {"ends after the header", Words({4, 5}), bad},
        {"one point", Words({4, 5, 1, 0, 0}) + identityTail, bad},
        {"33 points", Words({4, 5, 33}) + QByteArray(33 * 4, 0), bad},
        {"inputs not ascending", Words({4, 5, 3, 0, 0, 9, 200, 9, 100}) + identityTail, bad},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DecodeError(r.bytes), r.error) << r.what;

    // The word pair 77, 128 reads as input 128 with output 77, and the second word 0x1234 does not
    // stop the decode.
    const CurveSet second = CurvePresetFile::Decode(Words({4, 0x1234, 3, 0, 0, 77, 128, 255, 255}) + identityTail);
    EXPECT_EQ(second.Curve(ieccRGB), (Points{{0, 0}, {128, 77}, {255, 255}})) << "output first, input second";
}

TEST(CurvePresetFileTest, SamplesReadAsTheirMakersWroteThem)
{
    SKIP_WITHOUT_SAMPLES();
    const QString folder = QStringLiteral(KADRELLO_SAMPLES "/acv/");
    const struct
    {
        const char* file;
        int channel;
        Points points;
    } rows[] = {
        {"Darker.acv", ieccRGB, {{0, 0}, {130, 101}, {255, 255}}},
        {"red.acv", ieccRed, {{5, 32}, {240, 245}}},
        {"Vintage.acv", ieccBlue, {{0, 55}, {126, 112}, {255, 203}}},
        {"green.acv", ieccGreen, {{1, 37}, {60, 83}, {147, 147}, {196, 195}, {228, 236}, {255, 255}}},
        {"Amaro.acv", ieccRed, {{0, 0}, {51, 73}, {106, 144}, {160, 178}, {199, 218}, {239, 242}, {255, 255}}},
        {"tone_cuver_sample.acv", ieccRGB, {{0, 0}, {58, 111}, {168, 224}, {255, 255}}},
        {"Dream.acv", ieccRGB, {{12, 5}, {43, 85}, {102, 176}, {191, 222}, {255, 255}}},
        {"desert.acv", ieccBlue, {{0, 0}, {67, 40}, {137, 127}, {194, 183}, {255, 255}}},
    };
    // Each sample is checked on one channel only, and then its encoding is compared with the
    // file's bytes.
    for (const auto& r : rows) {
        const QString path = folder + QLatin1String(r.file);
        const CurveSet curves = CurvePresetFile::Load(path);
        EXPECT_EQ(curves.Curve(r.channel), r.points) << r.file;
        // Written back, every sample is byte for byte the file it came from.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(CurvePresetFile::Encode(curves), f.readAll()) << r.file;
    }
}

TEST(CurvePresetFileTest, PresetNamesStayInsideTheirFolder)
{
    // Refused is only what leaves the folder or cannot be a file name here.
    const struct
    {
        const char* name;
        bool ok;
    } rows[] = {
        {"Warm", true},       {"Passbild hell", true}, {"Ä.v2", true},
        {"Warm..Kalt", true}, {"x:y", true},           {"wer?", true},
        {"a*b", true},        {"\"q\"", true},         {"<>|", true},
        {"a\\b", true},       {"...", true},           {".versteckt", true},
        {"  ", true},         {"../Warm", false},      {"a/b", false},
        {"/", false},         {"..", false},           {".", false},
        {"tab\there", false}, {"a\x7f", false},        {"\xc2\x85", false},
        {"", false},
    };
    for (const auto& r : rows) {
        bool ok = true;
        try {
            // An accepted name maps to the folder, a slash, the name and .acv. A refused name
            // throws Error, which marks the row as not ok.
            EXPECT_EQ(CurvePresetFile::PresetPath(QStringLiteral("/k/Curves"), QString::fromUtf8(r.name)),
                      QStringLiteral("/k/Curves/") + QString::fromUtf8(r.name) + QStringLiteral(".acv"));
        } catch (const Error&) {
            ok = false;
        }
        EXPECT_EQ(ok, r.ok) << r.name;
    }
}

TEST(CurvePresetFileTest, MissingFileIsAnErrorNamingIt)
{
    try {
        // Reaching the next line means Load returned instead of throwing.
        CurvePresetFile::Load(QStringLiteral("/nicht/da/weg.acv"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("weg.acv"))) << e.what();
    }
}

} // namespace
