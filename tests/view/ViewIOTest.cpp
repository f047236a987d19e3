#include "platform/base/Error.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/view/LayeredView.h"
#include "tests/support/Samples.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ViewIO, LoadsIntoTheCurrentLayerAndSavesWithItsResolution)
{
    SKIP_WITHOUT_SAMPLES();
    LayeredView v;
    v.LayersAdd();
    ASSERT_NO_THROW(v.IO.LoadFromFileAuto(KADRELLO_SAMPLES "/photos/astronaut.png"));
    EXPECT_EQ(v.Layers(1).Bitmap.Width(), 512);
    EXPECT_TRUE(v.Layers(0).Bitmap.IsEmpty());
    EXPECT_EQ(v.IO.Params.FileType, "png");

    QTemporaryDir dir;
    const QString out = dir.filePath("saved.jpg");
    v.IO.Params.SetDpi(300);
    v.IO.SaveToFile(out);
    v.SetLayersCurrent(0);
    ASSERT_NO_THROW(v.IO.LoadFromFileAuto(out));
    EXPECT_EQ(v.IEBitmap().Width(), 512);
    EXPECT_EQ(v.IO.Params.DpiX, 300);
    EXPECT_EQ(v.IO.Params.FileType, "jpeg");
}

TEST(ViewIO, UnreadableFileLeavesTheLayerAndUnwritableTargetThrows)
{
    SKIP_WITHOUT_SAMPLES();
    LayeredView v;
    v.Layers(0).Bitmap = LayerBitmap(20, 10, Qt::red);
    v.IO.Params.SetDpi(150);
    v.IO.Params.FileName = QStringLiteral("vorher.png");
    for (const QString& file :
         {QStringLiteral(KADRELLO_SAMPLES "/broken/invalid-zlib.png"), QStringLiteral("/nonexistent/photo.jpg")}) {
        try {
            v.IO.LoadFromFileAuto(file);
            ADD_FAILURE() << file.toStdString() << " loaded";
        } catch (const Error& e) {
            EXPECT_TRUE(e.Message().contains(file)) << e.what();
        }
        EXPECT_EQ(v.IEBitmap().Width(), 20);
        EXPECT_EQ(v.IO.Params.DpiX, 150);
        EXPECT_EQ(v.IO.Params.FileName, "vorher.png");
    }
    EXPECT_THROW(v.IO.SaveToFile("/nonexistent/folder/out.png"), Error);
}

// "Rückgängig" gives a photo back as it was loaded, its print resolution included, and
// a file written then has that resolution. A snapshot holds the picture only: one taken
// before the picture was given another resolution brings back the picture, not the
// resolution it had then.
TEST(ViewIO, UndoGivesThePictureBackAndTheLayerKeepsItsResolution)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("foto.jpg");
    QImage pixels(120, 160, QImage::Format_RGB32);
    pixels.fill(qRgb(200, 150, 100));
    IOParams written;
    ImageIO::SaveToFile(photo, Picture(pixels, 254, 254), written);

    LayeredView v;
    v.IO.LoadFromFileAuto(photo);
    ASSERT_EQ(v.IO.Params.DpiX, 254);
    const QImage loaded = v.IEBitmap().Image();
    v.Proc.Rotate(90, true, proc::Filter::Bicubic);
    v.Proc.MakeTile(4, 2); // the rotation's snapshot is packed meanwhile
    for (int step = 0; step < 2; ++step) {
        v.Proc.Undo();
        v.Proc.ClearUndo();
    }
    EXPECT_EQ(v.IEBitmap().Image(), loaded);
    EXPECT_EQ(v.IEBitmap().DpiX(), 254);
    const QString saved = dir.filePath("gespeichert.jpg");
    v.IO.SaveToFile(saved);
    Picture back;
    IOParams read;
    ImageIO::LoadFromFileAuto(saved, back, read);
    EXPECT_EQ(back.Image().size(), QSize(120, 160));
    EXPECT_EQ(read.DpiX, 254);
    EXPECT_EQ(read.DpiY, 254);

    // The sheet gets its print resolution after the crop's snapshot.
    v.Proc.Crop(0, 0, 100, 150);
    v.IO.Params.SetDpi(300);
    v.IEBitmap().SetDpi(300);
    v.Proc.Undo();
    EXPECT_EQ(v.IEBitmap().Image(), loaded);
    EXPECT_EQ(v.IEBitmap().DpiX(), 300);
    EXPECT_EQ(v.IEBitmap().DpiY(), 300);
}
