#include "platform/base/Error.h"
#include "platform/view/LayeredView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ViewIO, LoadsIntoTheCurrentLayerAndSavesWithItsResolution)
{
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
