/*
 * Checks that Picture turns premultiplied images into straight ARGB32 and greyscale into opaque
 * RGB32 while keeping the given resolution, and that copies share pixel data until one is written.
 */
#include "platform/imaging/Picture.h"

#include <gtest/gtest.h>

TEST(Picture, KeepsOnlyStraightAlphaOrOpaqueFormats)
{
    QImage premultiplied(4, 4, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(Qt::transparent);
    EXPECT_EQ(Picture(premultiplied).Image().format(), QImage::Format_ARGB32);

    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(0x80);
    Picture p(grey, 300, 300);
    EXPECT_EQ(p.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(p.DpiX(), 300);
    EXPECT_FALSE(p.HasAlpha());
}

TEST(Picture, CopiesShareUntilWritten)
{
    Picture a(10, 10, Qt::red);
    Picture b = a;
    // std::as_const makes b use its const Image(), so reading b does not count as a write.
    EXPECT_EQ(a.Image().constBits(), std::as_const(b).Image().constBits());
    b.Image().setPixel(0, 0, qRgb(0, 0, 255));
    EXPECT_EQ(a.Image().pixel(0, 0), qRgb(255, 0, 0));
}
