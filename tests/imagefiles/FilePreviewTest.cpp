#include "tests/imagefiles/ImageFilesTestSupport.h"
#include "tests/imagefiles/TinyDng.h"

#include "platform/imagefiles/FilePreview.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

using testsupport::MeanDifference;
using testsupport::ReadAll;
using testsupport::Sample;
using testsupport::WithOrientation;
using testsupport::WriteTemp;

namespace {

constexpr int PreviewSide = 160;

// What a preview must look like: the picture as the load gives it, at the preview's size.
QImage LoadedAtSize(const QString& path, QSize size)
{
    Picture pic;
    IOParams io;
    const QString error = testsupport::LoadError(path, pic, io);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return pic.Image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A photo of 3000 x 2000 pixels in four strong colours with a ramp across, as a camera
// stores it: turned (EXIF orientation 6; upright it is 2000 x 3000), in Adobe RGB (its
// ICC profile embedded), where sRGB needs other values for the same colours.
QString CameraJpeg(const QTemporaryDir& dir)
{
    QImage photo(3000, 2000, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(0, 0, 1500, 1000, QColor(200, 40, 40));
    painter.fillRect(1500, 0, 1500, 1000, QColor(40, 160, 60));
    painter.fillRect(0, 1000, 1500, 1000, QColor(30, 60, 200));
    painter.fillRect(1500, 1000, 1500, 1000, QColor(230, 220, 60));
    QLinearGradient ramp(0, 0, 3000, 0);
    ramp.setColorAt(0, QColor(0, 0, 0, 160));
    ramp.setColorAt(1, QColor(255, 255, 255, 160));
    painter.fillRect(0, 900, 3000, 200, ramp);
    painter.end();
    const QString path = dir.filePath("turned.jpg");
    Picture pic(photo, 300, 300);
    IOParams io;
    ImageIO::SaveToFile(path, pic, io);
    const QString icc = WriteTemp(dir, "adobe.icc", QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    testsupport::RunTool("exiftool", {"-q", "-overwrite_original", "-Orientation#=6", "-ICC_Profile<=" + icc, path});
    return path;
}

// A copy of a JPEG without its EXIF thumbnail, so the preview decodes the photo.
QString Unthumbnailed(const QTemporaryDir& dir, const QString& jpeg)
{
    const QString path = WriteTemp(dir, "unthumbnailed.jpg", ReadAll(jpeg));
    testsupport::RunTool("exiftool", {"-q", "-overwrite_original", "-ThumbnailImage=", path});
    return path;
}

} // namespace

// The raw sample's preview is its embedded JPEG preview (the camera's rendering, which
// is darker than the developed photo), decoded small and turned as the photo is.
TEST(FilePreview, RawFileShowsItsEmbeddedPreviewTurnedAsThePhoto)
{
    SKIP_WITHOUT_SAMPLES();
    const QByteArray cr2 = ReadAll(Sample("raw/IMG_5952.CR2"));
    ASSERT_FALSE(cr2.isEmpty());
    const QImage embedded =
        QImage::fromData(testsupport::RunTool("exiftool", {"-b", "-PreviewImage", Sample("raw/IMG_5952.CR2")}), "JPEG")
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(embedded.size(), QSize(1728, 1152));
    QTemporaryDir dir;
    const struct
    {
        int orientation;
        QTransform turn;
    } cases[] = {{1, QTransform()}, {6, QTransform().rotate(90)}, {8, QTransform().rotate(270)}};
    for (const auto& c : cases) {
        const QString path = WriteTemp(dir, QStringLiteral("o%1.CR2").arg(c.orientation),
                                       c.orientation == 1 ? cr2 : WithOrientation(cr2, c.orientation));
        ASSERT_FALSE(path.isEmpty());
        const QImage preview = FilePreview::Load(path, PreviewSide);
        const QImage expected = embedded.transformed(c.turn).scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation);
        ASSERT_EQ(preview.size(), expected.size()) << c.orientation;
        EXPECT_LT(MeanDifference(preview, expected), 2.0) << c.orientation;
        if (c.orientation == 1) {
            EXPECT_GT(MeanDifference(preview, LoadedAtSize(path, preview.size())), 10.0) << "not the developed photo";
        } else {
            Picture photo;
            IOParams io;
            ASSERT_NO_THROW(ImageIO::LoadFromFileAuto(path, photo, io));
            EXPECT_EQ(photo.Width() > photo.Height(), preview.width() > preview.height())
                << c.orientation << ": turned as the photo is";
        }
    }
}

// A raw file without an embedded preview shows the developed picture.
TEST(FilePreview, RawFileWithoutThumbnailShowsTheDevelopedPicture)
{
    SKIP_WITHOUT_SAMPLES();
    QTemporaryDir dir;
    for (const QString& path : {Sample("raw/colorchart.dng"), WriteTemp(dir, "tiny.dng", tinydng::Make({}))}) {
        const QImage preview = FilePreview::Load(path, PreviewSide);
        ASSERT_FALSE(preview.isNull()) << path.toStdString();
        EXPECT_LT(MeanDifference(preview, LoadedAtSize(path, preview.size())), 2.0) << path.toStdString();
    }
}

// A JPEG without a thumbnail is decoded small and comes out as the whole load shows it: turned by its EXIF
// orientation, in sRGB from its profile, progressive or not. A picture smaller than the
// preview keeps its size.
TEST(FilePreview, JpegPreviewIsSmallAndLooksLikeThePhoto)
{
    SKIP_WITHOUT_SAMPLES();
    QTemporaryDir dir;
    const struct
    {
        QString path;
        QSize size;
    } cases[] = {
        {CameraJpeg(dir), {106, 160}},
        {Unthumbnailed(dir, Sample("formats/tower_progressive.jpg")), {160, 160}},
        {Sample("formats/f8-exif.jpg"), {40, 80}},
    };
    for (const auto& c : cases) {
        const QImage preview = FilePreview::Load(c.path, PreviewSide);
        ASSERT_EQ(preview.size(), c.size) << c.path.toStdString();
        EXPECT_LT(MeanDifference(preview, LoadedAtSize(c.path, preview.size())), 2.0) << c.path.toStdString();
    }
}

// A camera's EXIF thumbnail stands in for the photo where it is large enough for the
// preview: its bars (a 3:2 photo in a 4:3 thumbnail) cut off, turned and converted as the
// photo is. A thumbnail too small for the preview is passed over for the photo itself.
TEST(FilePreview, JpegShowsItsCameraThumbnailWhereLargeEnough)
{
    const struct
    {
        QSize thumbnail;
        bool shown;
    } cases[] = {{{160, 120}, true}, {{80, 60}, false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = CameraJpeg(dir);
        // Grey where the photo is, black bars above and below as cameras make them: the
        // photo has four strong colours.
        const int content = (c.thumbnail.width() * 2 + 1) / 3;
        const int bar = (c.thumbnail.height() - content) / 2;
        QImage thumb(c.thumbnail, QImage::Format_RGB32);
        thumb.fill(Qt::black);
        QPainter(&thumb).fillRect(0, bar, thumb.width(), content, QColor(128, 128, 128));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && thumb.save(&buffer, "JPEG", 95));
        const QString thumbFile = WriteTemp(dir, "thumb.jpg", bytes);
        testsupport::RunTool("exiftool", {"-q", "-overwrite_original", "-ThumbnailImage<=" + thumbFile, path});

        const QImage preview = FilePreview::Load(path, PreviewSide);
        ASSERT_EQ(preview.size(), QSize(106, 160)) << c.thumbnail.width();
        if (!c.shown) {
            EXPECT_LT(MeanDifference(preview, LoadedAtSize(path, preview.size())), 2.0);
            continue;
        }
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x) {
                const QColor p = preview.pixelColor(x, y);
                ASSERT_LT(std::abs(p.red() - p.green()) + std::abs(p.green() - p.blue()), 16)
                    << "the grey thumbnail: " << x << "," << y;
                ASSERT_GT(p.lightness(), 100) << "its bars cut off: " << x << "," << y;
            }
    }
}

// A file that would not open gives no preview, and nothing worse: cut or damaged photos
// (the CR2 cut before its raw data, with or without its whole embedded preview), files
// that are no picture, a missing file.
TEST(FilePreview, BrokenFilesGiveNoPreview)
{
    SKIP_WITHOUT_SAMPLES();
    QTemporaryDir dir;
    const QByteArray cr2 = ReadAll(Sample("raw/IMG_5952.CR2"));
    ASSERT_FALSE(cr2.isEmpty());
    QStringList paths = {
        WriteTemp(dir, "cut-100k.CR2", cr2.left(100 * 1024)),
        WriteTemp(dir, "cut-300k.CR2", cr2.left(300 * 1024)),
        WriteTemp(dir, "cut-700k.CR2", cr2.left(700 * 1024)),
        WriteTemp(dir, "cut.CR2", cr2.left(cr2.size() * 9 / 10)),
        WriteTemp(dir, "cut.dng", tinydng::Make({}).chopped(100)),
        WriteTemp(dir, "liesmich.txt", "kein Bild"),
        WriteTemp(dir, "leer.jpg", {}),
        dir.filePath("fehlt.jpg"),
    };
    for (const QString& f : QDir(Sample("broken")).entryList(QDir::Files))
        if (f != "exiv2-bug444.jpg") // a fault in its IPTC only: it opens
            paths << Sample("broken/" + f);
    for (const QString& path : paths) {
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(FilePreview::Load(path, PreviewSide).isNull()) << path.toStdString();
    }
}
