// Saving the photo view's picture: the fast save with its message and optional
// scaling, and the save through the dialog.
#include "engine/Data.h"

#include "platform/view/LayeredView.h"
#include "tests/imagefiles/ImageFilesTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testsupport::ExifTool;

// Records what the view shows while the confirmation is open.
class WatchingDialogs : public ScriptedDialogs
{
public:
    // Runs before each message is recorded, so a test can see the view while the confirmation
    // would be open.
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
        // The picture is 900 x 400 at 300 dpi, and up to ten undo steps are kept.
        view.Layers(0).Bitmap = LayerBitmap(900, 400, Qt::darkCyan);
        view.IO.Params.SetDpi(300);
        view.Proc.SetUndoLimit(10);
    }
    // Returns the size of the picture that layer 0 shows now.
    QSize ViewSize() const { return view.Layers(0).Bitmap.Image().size(); }
};

TEST_F(DataSaveTest, FastSaveWritesUnderTheFolderAndConfirms)
{
    // One trailing separator of the folder is dropped.
    data.SaveImage(view, folder + '/', QStringLiteral("x.jpg"), false);
    // A fast save with a given name writes straight into the folder, stamps the Software tag both
    // in the file and in the view's params, and confirms with a message.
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
    // One edit gives one undo step, and an unscaled save must neither add nor remove any.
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
    // This runs while the confirmation is open, so it captures what the view shows at that moment.
    dialogs.onMessage = [&] { shownWithMessage = ViewSize(); };
    data.SaveImage(view, folder, QStringLiteral("klein.jpg"), true);

    // The scaled save writes 413 x 531 whatever the sheet's size and shows that scaled picture
    // during the message. It then puts the original sheet back, with an empty undo list and
    // AutoUndo on.
    EXPECT_EQ(ExifTool(folder + QStringLiteral("/klein.jpg"), "ImageSize"), QStringLiteral("413x531"));
    EXPECT_EQ(shownWithMessage, QSize(413, 531)) << "the scaled picture while the box is open";
    EXPECT_EQ(view.Layers(0).Bitmap.Image(), sheet);
    EXPECT_FALSE(view.Proc.CanUndo()) << "nothing to undo";
    EXPECT_TRUE(view.Proc.AutoUndo);
}

TEST_F(DataSaveTest, FailedScaledSaveShowsTheSheetAgainBeforeRaising)
{
    const QImage sheet = view.Layers(0).Bitmap.Image();
    // Saving into a missing folder throws, but the sheet is restored first and no confirmation
    // appears.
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
    // The first answer cancels the dialog, and the second one picks a file.
    dialogs.FileAnswers = {std::nullopt, folder + QStringLiteral("/gewählt.tif")};

    data.SaveImage(view, folder + '/', QString(), false);
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    const FileDialogRequest& r = dialogs.FileRequests[0];
    EXPECT_EQ(r.Title, QStringLiteral("Passbild speichern"));
    // The initial folder is offered with its trailing separator dropped.
    EXPECT_EQ(r.InitialDir, folder);
    // The offered name is the original file's name without its last extension, followed by _kmt.
    // With no original name it is just _kmt.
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

// The format a file's first bytes name.
QString FormatByContent(const QString& path)
{
    // Judges the file by its content, not its extension. It returns missing for a file it cannot
    // open and other for an unknown head.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    const QByteArray head = file.read(8);
    if (head.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    if (head.startsWith("%PDF"))
        return QStringLiteral("pdf");
    if (head.startsWith("BM"))
        return QStringLiteral("bmp");
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("tiff");
    if (head.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (head == QByteArray("\0\0\0\x0CjP  ", 8))
        return QStringLiteral("jp2");
    return QStringLiteral("other");
}

TEST_F(DataSaveTest, TheChosenFilterDecidesTheExtensionAndTheExtensionTheFormat)
{
    struct Case
    {
        int filter; // 1 "*.jpg", 2 "*.jpeg", 3 "*.bmp", 4 "*.pdf", 5 "*.tif"
        const char* typed;
        const char* written;
        const char* format;
    };
    // The extension comes from the chosen filter unless the trimmed name already ends in a picture
    // extension, in any case; that extension then picks the format, even one the filters don't
    // list. A bare trailing dot is dropped, so "Passbild." with filter 5 gives Passbild.tif, while
    // "Passbild.txt" with filter 3 gets .bmp appended.
    const Case cases[] = {
        {1, "Max.Muster_kmt", "Max.Muster_kmt.jpg", "jpeg"}, // the offered name, a dot in it
        {4, "Max.Muster_kmt", "Max.Muster_kmt.pdf", "pdf"},
        {4, "Passbild", "Passbild.pdf", "pdf"},
        {3, "Passbild", "Passbild.bmp", "bmp"},
        {5, "Passbild", "Passbild.tif", "tiff"},
        {2, "Passbild", "Passbild.jpeg", "jpeg"},
        {5, "Passbild.", "Passbild.tif", "tiff"},
        {3, "Passbild.txt", "Passbild.txt.bmp", "bmp"}, // no picture extension
        {4, "Passbild.JPG", "Passbild.JPG", "jpeg"},    // a picture extension, in any case, is kept
        {1, "Passbild.pdf", "Passbild.pdf", "pdf"},
        {3, "Passbild.tif", "Passbild.tif", "tiff"},
        {1, "Passbild.png", "Passbild.png", "png"}, // formats written beside the dialog's five
        {4, "Passbild.jp2", "Passbild.jp2", "jp2"},
        {1, "bogen.jpg ", "bogen.jpg", "jpeg"}, // blanks at either end are dropped first
        {3, " bogen.tif", "bogen.tif", "tiff"},
        {3, " bogen ", "bogen.bmp", "bmp"},
    };
    for (const Case& c : cases) {
        // Each case writes into its own folder, so that folder's file list holds only this case's
        // output.
        const QString dir = folder + QStringLiteral("/%1-%2").arg(c.filter).arg(QString::fromUtf8(c.typed));
        ASSERT_TRUE(QDir().mkpath(dir));
        dialogs.FileAnswers = {dir + u'/' + QString::fromUtf8(c.typed)};
        dialogs.FilterAnswers = {c.filter};
        data.SaveImage(view, folder, QString(), false);
        const QString path = dir + u'/' + QString::fromUtf8(c.written);
        // Exactly one file must exist, under the expected name.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QString::fromUtf8(c.written)})
            << c.filter << " " << c.typed;
        EXPECT_EQ(FormatByContent(path), QString::fromLatin1(c.format)) << c.filter << " " << c.typed;
    }
}

TEST_F(DataSaveTest, TheChosenFilterIsOfferedAgainUntilTheUserChangesIt)
{
    // FilterIndex counts from 1.
    ASSERT_EQ(data.SavePictureDialog.FilterIndex, 1) << "the first entry at the first use";
    // The second answer cancels the dialog.
    dialogs.FileAnswers = {folder + QStringLiteral("/a"), std::nullopt, folder + QStringLiteral("/b"),
                           folder + QStringLiteral("/c")};
    dialogs.FilterAnswers = {4};
    data.SaveImage(view, folder, QString(), false); // PDF chosen
    data.SaveImage(view, folder, QString(), false); // cancelled
    data.SaveImage(view, folder, QString(), false); // PDF left as offered
    dialogs.FilterAnswers = {3};
    data.SaveImage(view, folder, QString(), false); // Bitmaps chosen

    ASSERT_EQ(dialogs.FileRequests.size(), 4u);
    // Each dialog opens on the filter chosen last. A cancelled dialog and an unchanged choice keep
    // it at 4, and the final pick of 3 is stored.
    EXPECT_EQ(dialogs.FileRequests[0].FilterIndex, 1);
    EXPECT_EQ(dialogs.FileRequests[1].FilterIndex, 4);
    EXPECT_EQ(dialogs.FileRequests[2].FilterIndex, 4);
    EXPECT_EQ(dialogs.FileRequests[3].FilterIndex, 4);
    EXPECT_EQ(data.SavePictureDialog.FilterIndex, 3);
    EXPECT_EQ(FormatByContent(folder + QStringLiteral("/b.pdf")), QStringLiteral("pdf"));
    EXPECT_EQ(FormatByContent(folder + QStringLiteral("/c.bmp")), QStringLiteral("bmp"));
}

TEST_F(DataSaveTest, TheDialogPreviewsThePictureToBeSavedWithoutKeepingIt)
{
    dialogs.FileAnswers = {std::nullopt};
    data.SaveImage(view, folder, QString(), false);
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.FileRequests[0].PicturePreview);
    // The preview is the picture about to be saved. It is handed to the dialog only for that call
    // and cleared afterwards.
    EXPECT_EQ(dialogs.FileRequests[0].PreviewPicture, view.Layers(0).Bitmap.Image());
    EXPECT_TRUE(data.SavePictureDialog.PreviewPicture.isNull());
}

} // namespace
