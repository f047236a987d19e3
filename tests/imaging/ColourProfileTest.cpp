/*
 * Builds with Little CMS an RGB profile made only of a lookup table, which QColorSpace cannot
 * read, and checks that ColourProfile::ToSrgb still converts through it, sending device red to
 * sRGB blue and keeping alpha. A second test checks that bytes which are no profile make ToSrgb
 * return false and leave the image unchanged.
 */
#include "platform/imaging/ColourProfile.h"

#include <QColorSpace>

#include <gtest/gtest.h>
#include <lcms2.h>

namespace {

// Samples sRGB colours with red and blue exchanged into Lab.
cmsInt32Number SwapRedBlue(const cmsUInt16Number in[], cmsUInt16Number out[], void* transform)
{
    // Exchanging red and blue before the sRGB-to-Lab transform makes the table take device red to
    // the Lab value of sRGB blue.
    const cmsUInt16Number swapped[3] = {in[2], in[1], in[0]};
    cmsDoTransform(transform, swapped, out, 1);
    // TRUE lets the sampler go on to the next grid point.
    return TRUE;
}

// A LUT-based RGB profile (no matrix, no curves) that Qt cannot read: device red is blue.
QByteArray LutProfile()
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    // 17 grid points per axis, three inputs and three outputs.
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    cmsStageSampleCLut16bit(clut, SwapRedBlue, toLab, 0);
    cmsPipeline* a2b = cmsPipelineAlloc(nullptr, 3, 3);
    // The A-to-B layout: curves, table, curves (identity curves here).
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(a2b, cmsAT_END, clut);
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigAToB0Tag, a2b);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsUInt32Number size = 0;
    // Called first with no buffer, it only reports the size; the second call writes into a buffer
    // of that size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsPipelineFree(a2b);
    cmsCloseProfile(profile);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return bytes;
}

} // namespace

TEST(ColourProfile, ProfilesQtRefusesGoThroughLcms)
{
    const QByteArray icc = LutProfile();
    // Makes sure Qt really refuses the profile, so the conversion below must take the other path.
    ASSERT_FALSE(QColorSpace::fromIccProfile(icc).isValid());
    QImage img(4, 4, QImage::Format_ARGB32);
    // Half-transparent red, so the checks see both the colour swap and whether alpha passes
    // through.
    img.fill(qRgba(255, 0, 0, 128));
    ASSERT_TRUE(ColourProfile::ToSrgb(img, icc));
    const QRgb c = img.pixel(1, 1);
    // Red at most 8 and blue at least 247 leave room for the table's interpolation between grid
    // points.
    EXPECT_LE(qRed(c), 8);
    EXPECT_GE(qBlue(c), 247);
    EXPECT_EQ(qAlpha(c), 128);   // alpha passes through
}

TEST(ColourProfile, UnusableProfileLeavesThePixels)
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    EXPECT_FALSE(ColourProfile::ToSrgb(img, QByteArray("not a profile")));
    EXPECT_EQ(img.pixel(0, 0), qRgb(10, 20, 30));
}
