// The template layer over a photo view: drawing it from the elements and restoring
// where the user last placed it.
#include "engine/Data.h"

#include "engine/LayerPlacement.h"
#include "engine/MaskFile.h"
#include "platform/view/LayeredView.h"
#include "tests/engine/MaskElements.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace maskelements;

// Each test starts the database, then loads templates by writing them with MaskFile into a
// temporary folder and reading them back, so the file format is exercised as well.
class DataMasksTest : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    TData data;
    QTemporaryDir dir;
    LayeredView view;

    void SetUp() override { data.InitSystem(); }

    // Loads a template of these elements under `fileName` through the template file.
    void Load(const QList<TMask>& elements, const QString& fileName = QStringLiteral("t.msk"))
    {
        const QString path = dir.filePath(fileName);
        MaskFile::Write(path, elements);
        ASSERT_TRUE(data.MaskLoadFromFile(path));
    }

    void OpenPhoto(int width, int height)
    {
        // Clears the view so that layer 0 is a fresh photo of the given size.
        view.Clear();
        view.Layers(0).Bitmap = LayerBitmap(width, height, Qt::darkGray);
    }

    // Reads from layer 1, the template layer that DrawMask creates.
    QRgb Pixel(int x, int y) { return view.Layers(1).Bitmap.Image().pixel(x, y); }
};

TEST_F(DataMasksTest, DrawMaskMakesASelectableSemiTransparentLayerWithHoles)
{
    OpenPhoto(100, 80);
    Load({Element(TDrawType::Rec, Red, 0, 0, 0, 40, 30),
          Element(TDrawType::Rec, White, 0, 5, 5, 15, 15),      // a hole in the red
          Element(TDrawType::Rec, NearWhite, 0, 20, 5, 30, 15), // stays
          Element(TDrawType::Elli, Blue, 1, 0, 16, 40, 30)});   // clear: outline only
    // DrawMask must add exactly one undo step.
    const int undoBefore = view.Proc.UndoCount();
    data.DrawMask(view);

    ASSERT_EQ(view.LayersCount(), 2);
    EXPECT_EQ(view.LayersCurrent(), 1);
    const ViewLayer& layer = view.Layers(1);
    // The layer takes the size of the template's outer rectangle, 40 x 30, not the size of the
    // photo.
    EXPECT_EQ(layer.Rect(), QRect(0, 0, 40, 30));
    EXPECT_TRUE(layer.Selectable);
    EXPECT_EQ(layer.Transparency, 60);
    EXPECT_TRUE(view.LayersDrawBox);
    EXPECT_EQ(data.MaskWidth(), 40);
    EXPECT_EQ(data.MaskHeight(), 30);
    EXPECT_EQ(view.Proc.UndoCount(), undoBefore + 1) << "the transparency step is a processing step";

    // Pure white becomes a transparent hole, while near white (254,255,255) stays as painted. The
    // clear ellipse draws only its outline, so the red beneath it shows inside.
    EXPECT_EQ(Pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(Pixel(10, 10)), 0);
    EXPECT_EQ(Pixel(25, 10), qRgb(254, 255, 255));
    EXPECT_EQ(Pixel(20, 23), qRgb(255, 0, 0)); // inside the clear ellipse
    EXPECT_EQ(Pixel(20, 16), qRgb(0, 0, 255)); // its outline
}

TEST_F(DataMasksTest, DrawingAgainReplacesLayerOneAndAnEmptyTemplateKeepsTheSize)
{
    OpenPhoto(100, 80);
    Load({Element(TDrawType::Rec, Red, 0, 0, 0, 40, 30)});
    data.DrawMask(view);
    Load({Element(TDrawType::Rec, Blue, 0, 0, 0, 20, 10)});
    // Drawing a second time reuses layer 1 rather than adding another layer.
    data.DrawMask(view);
    ASSERT_EQ(view.LayersCount(), 2);
    EXPECT_EQ(Pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(view.Layers(1).Rect(), QRect(0, 0, 20, 10));

    // An empty template still leaves layer 1 current and keeps the previous 20 x 10 size.
    Load({});
    data.DrawMask(view);
    ASSERT_EQ(view.LayersCount(), 2);
    EXPECT_EQ(view.LayersCurrent(), 1);
    EXPECT_EQ(data.MaskWidth(), 20);
    EXPECT_EQ(data.MaskHeight(), 10);
}

struct PlacementCase
{
    const char* name;
    int maskWidth, maskHeight;
    int photoWidth, photoHeight; // the photo the template is laid over
    TLayerPos stored;            // stored for a 350 x 450 photo
    QRect expected;
};

class LoadLayerTest : public DataMasksTest, public ::testing::WithParamInterface<PlacementCase>
{ };

TEST_P(LoadLayerTest, RestoresThePlacementStoredForTemplateAndPhotoSize)
{
    const PlacementCase& c = GetParam();
    OpenPhoto(c.photoWidth, c.photoHeight);
    Load({Element(TDrawType::Rec, Red, 0, 0, 0, c.maskWidth, c.maskHeight)});
    // The placement is stored under a section keyed by the template name and the 350 x 450 photo
    // size. LoadLayer looks it up for the photo that is open now.
    data.SaveLayerPosToIni(LayerPlacement::Section(QStringLiteral("t.msk"), 350, 450), c.stored);
    data.DrawMask(view);
    data.LoadLayer(view);
    EXPECT_EQ(view.Layers(1).Rect(), c.expected);
}

// A stored height above zero keeps the x, y and width and recomputes the height from the
// template's aspect: 300 * 450 / 350 = 385.7 gives 386, and 100 * 450 / 400 = 112.5 rounds to the
// even 112. A height of zero or less keeps the template's own size at the stored position. A
// 351-wide photo finds no section, so the layer stays at 0,0.
const PlacementCase PlacementCases[] = {
    {"HeightFollowsTheTemplateAspect", 350, 450, 350, 450, {12, -7, 300, 999}, {12, -7, 300, 386}},
    {"HalvesRoundToEven", 400, 450, 350, 450, {5, 6, 100, 1}, {5, 6, 100, 112}},
    {"StoredHeightZeroKeepsTheOwnSize", 350, 450, 350, 450, {5, 6, 300, 0}, {5, 6, 350, 450}},
    {"StoredHeightNegativeKeepsTheOwnSize", 350, 450, 350, 450, {5, 6, 300, -1}, {5, 6, 350, 450}},
    {"AnotherPhotoSizeHasNothingStored", 350, 450, 351, 450, {12, 7, 300, 999}, {0, 0, 350, 450}},
};

// The case name becomes the suffix of each generated test name.
INSTANTIATE_TEST_SUITE_P(Cases, LoadLayerTest, ::testing::ValuesIn(PlacementCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DataMasksTest, LoadLayerWithoutADrawnTemplateRestoresThePositionOnly)
{
    OpenPhoto(350, 450);
    data.MaskName = QStringLiteral("t.msk");
    data.SaveLayerPosToIni(LayerPlacement::Section(data.MaskName, 350, 450), {12, 7, 300, 999});
    data.LoadLayer(view); // one layer: nothing to place
    EXPECT_EQ(view.LayersCount(), 1);

    Load({}); // no elements: the template size stays 0
    data.DrawMask(view);
    data.LoadLayer(view);
    EXPECT_EQ(view.Layers(1).PosX, 12);
    EXPECT_EQ(view.Layers(1).PosY, 7);
    // A zero-sized template placed with a stored width gives a layer one pixel wide.
    EXPECT_EQ(view.Layers(1).Width(), 1);
}

} // namespace
