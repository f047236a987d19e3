#include "tests/imagefiles/ImageFilesTestSupport.h"

#include "platform/imagefiles/ColorProfile.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/imaging/Processor.h"

#include <QFile>
#include <QTemporaryDir>

#include <QColorSpace>

#include <cstring>
#include <gtest/gtest.h>
#include <lcms2.h>

namespace {

// Samples sRGB colours with red and blue exchanged into Lab.
cmsInt32Number SwapRedBlue(const cmsUInt16Number in[], cmsUInt16Number out[], void* transform)
{
    const cmsUInt16Number swapped[3] = {in[2], in[1], in[0]};
    cmsDoTransform(transform, swapped, out, 1);
    return TRUE;
}

// Ink as printed by the plain formula, then red and blue exchanged, into Lab.
cmsInt32Number InkSwapRedBlue(const cmsUInt16Number in[], cmsUInt16Number out[], void* transform)
{
    auto paper = [&](int ink) { return cmsUInt16Number((65535 - in[ink]) * (65535.0 - in[3]) / 65535.0); };
    const cmsUInt16Number rgb[3] = {paper(2), paper(1), paper(0)};
    cmsDoTransform(transform, rgb, out, 1);
    return TRUE;
}

// The profile's bytes; closes it.
QByteArray Saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// A LUT profile of `channels` device channels (3: RGB, 4: CMYK) with the given sampler.
QByteArray LutProfileOf(int channels, cmsSAMPLER16 sampler)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, cmsUInt32Number(channels), 3, nullptr);
    cmsStageSampleCLut16bit(clut, sampler, toLab, 0);
    cmsPipeline* a2b = cmsPipelineAlloc(nullptr, cmsUInt32Number(channels), 3);
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(channels), nullptr));
    cmsPipelineInsertStage(a2b, cmsAT_END, clut);
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, channels == 4 ? cmsSigOutputClass : cmsSigDisplayClass);
    cmsSetColorSpace(profile, channels == 4 ? cmsSigCmykData : cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigAToB0Tag, a2b);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    const QByteArray bytes = Saved(profile);
    cmsPipelineFree(a2b);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return bytes;
}

} // namespace

// A CMYK JPEG is converted through its profile, not by the plain ink formula.
TEST(ColorProfile, CmykJpegFollowsItsProfile)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("cyan.jpg"), icc = dir.filePath("p.icc");
    QFile f(icc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(LutProfileOf(4, InkSwapRedBlue));
    f.close();
    testsupport::RunTool("convert",
                         {"-size", "16x16", "xc:cmyk(255,0,0,0)", "-colorspace", "CMYK", "-quality", "100", jpeg});
    testsupport::RunTool("exiftool", {"-overwrite_original", "-ICC_Profile<=" + icc, jpeg});
    ASSERT_EQ(testsupport::ExifTool(jpeg, "ColorSpaceData"), "CMYK");
    Picture pic;
    IOParams io;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(jpeg, pic, io));
    const QRgb c = pic.Image().pixel(8, 8); // cyan ink, shown yellow by this profile
    EXPECT_GE(qRed(c), 240);
    EXPECT_GE(qGreen(c), 240);
    EXPECT_LE(qBlue(c), 20);
    io.EnableCMS = false;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(jpeg, pic, io));
    EXPECT_LE(qRed(pic.Image().pixel(8, 8)), 20); // without colour management: cyan
}

TEST(ColorProfile, ProfilesQtRefusesGoThroughLcms)
{
    // A LUT-based RGB profile (no matrix, no curves) that Qt cannot read: device red is blue.
    const QByteArray icc = LutProfileOf(3, SwapRedBlue);
    ASSERT_FALSE(QColorSpace::fromIccProfile(icc).isValid());
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(qRgba(255, 0, 0, 128));
    ASSERT_TRUE(ColorProfile::ToSrgb(img, icc));
    const QRgb c = img.pixel(1, 1);
    EXPECT_LE(qRed(c), 8);
    EXPECT_GE(qBlue(c), 247);
    EXPECT_EQ(qAlpha(c), 128); // alpha passes through
}

TEST(ColorProfile, UnusableProfileLeavesThePixels)
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    EXPECT_FALSE(ColorProfile::ToSrgb(img, QByteArray("not a profile")));
    EXPECT_EQ(img.pixel(0, 0), qRgb(10, 20, 30));
}

namespace {

QByteArray GreyProfile()
{
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    const QByteArray bytes = Saved(cmsCreateGrayProfile(cmsD50_xyY(), gamma));
    cmsFreeToneCurve(gamma);
    return bytes;
}

enum class Embedded { Own, Lut, Grey, None };

struct BandCase
{
    const char* name;
    int orientation;
    Embedded profile;
};

// Reagan.jpg carries Adobe RGB, a matrix profile Qt converts; the LUT and grey profiles
// go through lcms2. The picture is enlarged to odd sizes so that it is decoded in
// many bands and the last one is short.
const BandCase BandCases[] = {
    {"AdobeUpright", 1, Embedded::Own},       {"AdobeMirrored", 2, Embedded::Own},
    {"AdobeHalfTurn", 3, Embedded::Own},      {"AdobeFlipped", 4, Embedded::Own},
    {"AdobeTransposed", 5, Embedded::Own},    {"AdobeClockwise", 6, Embedded::Own},
    {"AdobeTransverse", 7, Embedded::Own},    {"AdobeCounterClockwise", 8, Embedded::Own},
    {"LutClockwise", 6, Embedded::Lut},       {"GreyCounterClockwise", 8, Embedded::Grey},
    {"NoProfileHalfTurn", 3, Embedded::None},
};

// The EXIF turn as the whole picture is turned when not done while decoding.
QImage TurnedWhole(const QImage& image, int orientation)
{
    Picture pic(image, 0, 0);
    const int quarters[9] = {0, 0, 0, 2, 0, -1, -1, -1, 1};
    proc::Rotate(pic, 90.0 * quarters[orientation], false, proc::Filter::Fast, Qt::white);
    const QImage turned = pic.Image();
    switch (orientation) {
    case 2:
    case 5: return turned.mirrored(true, false);
    case 4:
    case 7: return turned.mirrored(false, true);
    default: return turned;
    }
}

class ConvertedWhileDecoding : public ::testing::TestWithParam<BandCase>
{ };

} // namespace

// Turning and converting each band as it is decoded gives, byte for byte, what turning
// and converting the whole decoded picture gives.
TEST_P(ConvertedWhileDecoding, SameBytesAsWholePicture)
{
    SKIP_WITHOUT_SAMPLES();
    const BandCase& c = GetParam();
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("photo.jpg"), icc = dir.filePath("p.icc");
    QStringList make{testsupport::Sample("metadata/Reagan.jpg"), "-resize", "1501x977!"};
    if (c.profile == Embedded::Grey)
        make << "-colorspace"
             << "Gray";
    if (c.profile == Embedded::None)
        make << "-strip";
    testsupport::RunTool("convert", make << "-quality"
                                         << "90" << jpeg);
    QStringList tags{"-overwrite_original", "-n", QStringLiteral("-Orientation=%1").arg(c.orientation)};
    if (c.profile == Embedded::Lut || c.profile == Embedded::Grey) {
        QFile f(icc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.profile == Embedded::Lut ? LutProfileOf(3, SwapRedBlue) : GreyProfile());
        f.close();
        tags << "-ICC_Profile<=" + icc;
    }
    testsupport::RunTool("exiftool", tags << jpeg);

    Picture raw;
    IOParams plain;
    plain.EnableCMS = false;
    plain.JPEG_EnableAdjustOrientation = false;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(jpeg, raw, plain));
    ASSERT_EQ(raw.Image().size(), QSize(1501, 977));
    ASSERT_EQ(plain.IccProfile.isEmpty(), c.profile == Embedded::None);
    QImage expected = TurnedWhole(raw.Image(), c.orientation);
    ColorProfile::ToSrgb(expected, plain.IccProfile);

    Picture pic;
    IOParams io;
    ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(jpeg, pic, io));
    ASSERT_EQ(pic.Image().size(), expected.size());
    ASSERT_EQ(pic.Image().format(), expected.format());
    if (c.profile != Embedded::None) {
        ASSERT_NE(expected, TurnedWhole(raw.Image(), c.orientation)); // the colours do change
    }
    for (int y = 0; y < expected.height(); ++y) {
        ASSERT_EQ(std::memcmp(pic.Image().constScanLine(y), expected.constScanLine(y), size_t(expected.width()) * 4), 0)
            << "row " << y;
    }
}

std::string BandCaseName(const ::testing::TestParamInfo<BandCase>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Bands, ConvertedWhileDecoding, ::testing::ValuesIn(BandCases), BandCaseName);
