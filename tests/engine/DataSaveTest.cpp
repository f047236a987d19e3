// Saving the photo view's picture: the fast save with its message and optional
// scaling, and the save through the dialog.
#include "engine/Data.h"

#include "platform/view/LayeredView.h"
#include "tests/imagefiles/ImageFilesTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testsupport::ExifTool;

// Records what the view shows while the confirmation is open.
class WatchingDialogs : public ScriptedDialogs
{
public:
    std::function<void()> onMessage;
    void ShowMessage(const QString& text) override
    {
        if (onMessage)
            onMessage();
        ScriptedDialogs::ShowMessage(text);
    }
};

class DataSaveTest : public ::testing::Test
{
protected:
    TempHome home;
    WatchingDialogs dialogs;
    TData data;
    LayeredView view;
    QString folder;

    void SetUp() override
    {
        data.InitSystem();
        folder = home.Root() + QStringLiteral("/Bilder");
        QDir().mkpath(folder);
        view.Layers(0).Bitmap = LayerBitmap(900, 400, Qt::darkCyan);
        view.IO.Params.SetDpi(300);
        view.Proc.SetUndoLimit(10);
    }
    QSize ViewSize() const { return view.Layers(0).Bitmap.Image().size(); }
};

TEST_F(DataSaveTest, FastSaveWritesUnderTheFolderAndConfirms)
{
    // One trailing separator of the folder is dropped.
    data.SaveImage(view, folder + '/', QStringLiteral("x.jpg"), false);
    const QString path = folder + QStringLiteral("/x.jpg");
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(dialogs.Messages, QStringList{"Das Bild wurde unter " + path + " gespeichert"});
    EXPECT_EQ(ExifTool(path, "Software"), QStringLiteral("KMT6Prof by kadrello.example.org"));
    EXPECT_EQ(ExifTool(path, "ImageSize"), QStringLiteral("900x400"));
    EXPECT_EQ(ExifTool(path, "XResolution"), QStringLiteral("300"));
    EXPECT_EQ(view.IO.Params.EXIF_Software, QByteArray("KMT6Prof by kadrello.example.org"));
    EXPECT_TRUE(view.IO.Params.EXIF_HasEXIFData);

    // The same name again is overwritten without a question.
    view.Layers(0).Bitmap = LayerBitmap(50, 40, Qt::red);
    data.SaveImage(view, folder, QStringLiteral("x.jpg"), false);
    EXPECT_EQ(ExifTool(path, "ImageSize"), QStringLiteral("50x40"));
    EXPECT_TRUE(dialogs.Questions.isEmpty());
}

TEST_F(DataSaveTest, UnscaledFastSaveKeepsTheEditsUndoable)
{
    view.Proc.ConvertToGray();
    ASSERT_EQ(view.Proc.UndoCount(), 1);
    data.SaveImage(view, folder, QStringLiteral("y.jpg"), false);
    EXPECT_EQ(view.Proc.UndoCount(), 1);
    EXPECT_EQ(ViewSize(), QSize(900, 400));
}

TEST_F(DataSaveTest, ScaledFastSaveWritesExactly413By531AndShowsTheSheetAgain)
{
    const QImage sheet = view.Layers(0).Bitmap.Image();
    QSize shownWithMessage;
    dialogs.onMessage = [&] { shownWithMessage = ViewSize(); };
    data.SaveImage(view, folder, QStringLiteral("klein.jpg"), true);

    EXPECT_EQ(ExifTool(folder + QStringLiteral("/klein.jpg"), "ImageSize"), QStringLiteral("413x531"));
    EXPECT_EQ(shownWithMessage, QSize(413, 531)) << "the scaled picture while the box is open";
    EXPECT_EQ(view.Layers(0).Bitmap.Image(), sheet);
    EXPECT_FALSE(view.Proc.CanUndo()) << "nothing to undo";
    EXPECT_TRUE(view.Proc.AutoUndo);
}

TEST_F(DataSaveTest, FailedScaledSaveShowsTheSheetAgainBeforeRaising)
{
    const QImage sheet = view.Layers(0).Bitmap.Image();
    EXPECT_THROW(data.SaveImage(view, home.Root() + QStringLiteral("/fehlt"), QStringLiteral("z.jpg"), true),
                 std::exception);
    EXPECT_EQ(view.Layers(0).Bitmap.Image(), sheet);
    EXPECT_FALSE(view.Proc.CanUndo());
    EXPECT_TRUE(view.Proc.AutoUndo);
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << "no confirmation";
}

TEST_F(DataSaveTest, DialogSaveOffersTheSheetNameAndWritesWithoutMessage)
{
    data.OrgFileName = QStringLiteral("/home/anna/Fotos/Max.Muster.jpg");
    dialogs.FileAnswers = {std::nullopt, folder + QStringLiteral("/gewählt.tif")};

    data.SaveImage(view, folder + '/', QString(), false);
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    const FileDialogRequest& r = dialogs.FileRequests[0];
    EXPECT_EQ(r.Title, QStringLiteral("Passbild speichern"));
    EXPECT_EQ(r.InitialDir, folder);
    EXPECT_EQ(r.FileName, QStringLiteral("Max.Muster_kmt"));
    EXPECT_TRUE(QDir(folder).isEmpty()) << "cancelled: nothing written";

    data.SaveImage(view, folder, QString(), false);
    const QString path = folder + QStringLiteral("/gewählt.tif");
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(ExifTool(path, "Software"), QStringLiteral("KMT6Prof by kadrello.example.org"));
    EXPECT_EQ(ExifTool(path, "ImageSize"), QStringLiteral("900x400"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());

    data.OrgFileName.clear();
    dialogs.FileAnswers = {std::nullopt};
    data.SaveImage(view, folder, QString(), false);
    EXPECT_EQ(dialogs.FileRequests.back().FileName, QStringLiteral("_kmt"));
}

} // namespace
