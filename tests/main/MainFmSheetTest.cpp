// The photo road in the main window: making the sheet with its brightness warning and
// the automatic save, the two save commands, and true size in every saved format.
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "platform/base/Action.h"
#include "platform/base/ActionList.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"
#include "platform/widgets/ListBox.h"
#include "tests/imagefiles/ImageFilesTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"
#include "ui/dialogs/BeforPrintDlgFm.h"
#include "ui/dialogs/ImageTagEdit.h"
#include "ui/dialogs/PrintProfileSettings.h"
#include "ui/main/SchabloneFm.h"
#include "ui/settings/EinstellungenFm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using testsupport::ExifTool;
using testsupport::RunTool;

// Shown once, as a message, when the average brightness measured on the photo is above 190; the
// sheet is still made afterwards.
const QString TooBright =
    QStringLiteral("Hinweis! Das Bild ist durchschnittlich zu hell und wird womöglich nicht akzeptiert!");

// Each test gets a fresh main window. home and dialogs are declared before window, so they are
// built before it and destroyed after it.
class MainFmSheetTest : public ::testing::Test
{
protected:
    void SetUp() override { window = std::make_unique<TmainFm>(); }

    TmainFm& W() { return *window; }
    LayeredView& View() { return window->View(); }
    // After the crop, layer 0 holds the whole sheet, so its bitmap size is the sheet size in
    // pixels.
    QSize Sheet() { return View().Layers(0).Bitmap.Image().size(); }

    // A photo of one colour, w x h.
    QString WritePhoto(QRgb color, int w = 600, int h = 700)
    {
        // Always the same path, so each call overwrites the photo written before.
        const QString path = home.Root() + QStringLiteral("/foto.png");
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(color);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    // Opens `path` with the template of the palette's entry `name` confirmed.
    void Open(const QString& path, const QString& name = QStringLiteral("Biometrisch 35 x 45 mm"))
    {
        // Queued before OpenImage because opening shows the template palette modally. It picks the
        // entry by exact name and cancels if the entry is missing, which the assertion below then
        // reports.
        dialogs.ModalAnswers.push_back([name](QDialog& w) {
            auto& palette = static_cast<TSchabloneFm&>(w);
            const auto found = palette.lbSchablonen->findItems(name, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << name.toStdString();
            if (found.isEmpty())
                return int(mrCancel);
            palette.lbSchablonen->setCurrentItem(found.first());
            return int(mrOk);
        });
        W().OpenImage(path);
        // Two layers: the photo and the template over it.
        ASSERT_EQ(View().LayersCount(), 2) << "the template is drawn";
    }

    // Runs a command as the user does, through its update handler.
    bool Run(Action* action) { return action->Execute(); }

    TempHome home;
    ScriptedDialogs dialogs;
    std::unique_ptr<TmainFm> window;
};

TEST_F(MainFmSheetTest, BrightnessAbove190IsWarnedAndTheSheetIsMadeAfterwards)
{
    const struct
    {
        QRgb color;
        bool warned;
    } cases[] = {{qRgb(190, 190, 190), false}, {qRgb(255, 255, 62), false}, {qRgb(255, 255, 64), true}};
    for (const auto& c : cases) {
        // Clears the record so Messages holds only this round's output.
        dialogs.ClearRecord();
        Open(WritePhoto(c.color));
        // Layer 1 is made current first, to show that measuring the brightness leaves the photo
        // layer current.
        View().SetLayersCurrent(1);
        EXPECT_EQ(W().GetAverageBrightness() > 190, c.warned);
        EXPECT_EQ(View().LayersCurrent(), 0) << "the photo is current afterwards";
        ASSERT_TRUE(Run(W().acCrop));
        // The warning comes with the crop, which then replaces the photo and template with the
        // single sheet layer.
        EXPECT_EQ(dialogs.Messages, c.warned ? QStringList{TooBright} : QStringList{});
        EXPECT_TRUE(W().IsCrop);
        EXPECT_EQ(View().LayersCount(), 1);
    }
}

TEST_F(MainFmSheetTest, SheetStateAfterSuccessAndAfterAnEngineError)
{
    // The same steps run once with a cut that works and once with one that fails. The window's
    // state after the crop must be the same in both.
    for (const bool fail : {false, true}) {
        dialogs.ClearRecord();
        Open(WritePhoto(qRgb(80, 90, 100)));
        // An undo step and the rotate interaction are set up so the checks below can see that the
        // crop resets both.
        View().Proc.ConvertToGray();
        View().SetMouseInteractLayers(mlRotateLayers);
        if (fail) {
            // A template layer without extent cannot be cut to.
            View().Layers(1).Bitmap = LayerBitmap();
            // An empty bitmap and zero width on the template make the cut fail with one shown
            // error.
            View().Layers(1).SetWidth(0);
        }
        // Settings are functions. This one turns the automatic save on for the round and is turned
        // off again at its end.
        W().Settings.ImageAutoSave2 = [] { return true; };
        W().dxBarComboFormat->setCurrentIndex(1);
        ASSERT_TRUE(Run(W().acCrop));

        EXPECT_TRUE(W().IsLoad);
        EXPECT_TRUE(W().IsCrop);
        // After either outcome the undo list is empty, the mouse moves and resizes layers, and the
        // view is zoomed to fit.
        EXPECT_FALSE(View().Proc.CanUndo());
        EXPECT_EQ(View().MouseInteractLayers(), MouseInteractLayersSet(mlMoveLayers | mlResizeLayers));
        EXPECT_DOUBLE_EQ(View().Zoom(), View().FitZoom());
        EXPECT_EQ(dialogs.Errors.size(), fail ? 1 : 0);
        // The automatic save follows only a sheet that was made.
        EXPECT_EQ(dialogs.Messages.size(), fail ? 0 : 1);
        // Enabled states change only in UpdateActions, so they are refreshed before being read.
        W().actionList->UpdateActions();
        EXPECT_FALSE(W().acCrop->Enabled());
        EXPECT_TRUE(W().acSave->Enabled());
        // Execute returns false for a disabled command, so a second crop is refused.
        EXPECT_FALSE(Run(W().acCrop)) << "Ctrl+P does nothing in the sheet state";
        W().Settings.ImageAutoSave2 = [] { return false; };
    }
}

// Archiving on: the keywords typed while the sheet is made end up in a new row of the
// archive database on disk and in the IPTC data of the archived file, which holds the
// single cut photo with its gap.
TEST_F(MainFmSheetTest, MakingTheSheetArchivesARowAndAFileWithTheTypedText)
{
    const QString archive = home.Root() + QStringLiteral("/Archiv");
    ASSERT_TRUE(QDir().mkpath(archive));
    // Archiving is on with the archive folder set. The keyword editor is a local dialog handed to
    // the engine, which shows it modally during the crop.
    W().EinstellungenFm->ImageAutoSave->setChecked(true);
    W().EinstellungenFm->ImageDestinationDir->setText(archive);
    TfmImageTagEdit tagEdit;
    Data->KeywordEditor = &tagEdit;
    Open(WritePhoto(qRgb(80, 90, 100)));
    W().dxBarComboFormat->setCurrentIndex(0); // "2 x 4"
    // Types "M", then a ü sent as one key event carrying its text, then "ller", a line break and
    // "Max". It then closes the editor and returns its result as the modal answer.
    dialogs.ModalAnswers.push_back([&tagEdit](QDialog& w) {
        EXPECT_EQ(&w, &tagEdit);
        tagEdit.TagMemo->setFocus();
        QTest::keyClicks(tagEdit.TagMemo, QStringLiteral("M"));
        QTest::sendKeyEvent(QTest::Click, tagEdit.TagMemo, Qt::Key_Udiaeresis, QStringLiteral("ü"), Qt::NoModifier);
        QTest::keyClicks(tagEdit.TagMemo, QStringLiteral("ller"));
        QTest::keyClick(tagEdit.TagMemo, Qt::Key_Return);
        QTest::keyClicks(tagEdit.TagMemo, QStringLiteral("Max"));
        tagEdit.btnClose->click();
        return tagEdit.result();
    });
    ASSERT_TRUE(Run(W().acCrop));
    EXPECT_TRUE(dialogs.ModalAnswers.empty()) << "the keyword editor was shown";
    // Four columns and two rows, each cell 375 x 475 pixels, the same size as the archived single
    // photo checked below.
    EXPECT_EQ(Sheet(), QSize(4 * 375, 2 * 475));

    // Read back through a connection of its own: the row is on disk.
    SqliteDatabase db(Data->SaveDir + QStringLiteral("/Database/QJXImageBase.sqlite"));
    // Reads the named column, or an expression such as length(ImgThumb), from the table's only
    // row.
    const auto column = [&db](const char* name) {
        return db.Scalar(QStringLiteral("SELECT %1 FROM ImgDB").arg(QLatin1String(name))).toString();
    };
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM ImgDB")).toInt(), 1);
    // The line break typed in the editor is stored as CR LF.
    EXPECT_EQ(column("ImgTags"), QStringLiteral("Müller\r\nMax"));
    EXPECT_EQ(column("ImgType"), Data->MaskName);
    EXPECT_GT(column("length(ImgThumb)").toInt(), 0);
    // The archived file lies in the archive folder, under the row's storage subfolder and file
    // name.
    const QString file = archive + u'/' + column("ImgAblage") + u'/' + column("ImgName");
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(ExifTool(file, "ImageSize"), QStringLiteral("375x475"));
    // The first line of the typed text becomes the IPTC object name, and every line becomes a
    // keyword.
    EXPECT_EQ(ExifTool(file, "IPTC:ObjectName"), QStringLiteral("Müller"));
    EXPECT_EQ(ExifTool(file, "IPTC:Keywords"), QStringLiteral("Müller,Max"));
}

TEST_F(MainFmSheetTest, AutomaticSaveAfterThePrintSavesTheWholeSheet)
{
    // Save folder, base name "Pass" and the first variant and type entries lead to
    // folder/Pass.jpg, as the expected message shows. Automatic save and print after crop are both
    // on.
    const QString folder = home.Root() + QStringLiteral("/Ausgabe");
    QDir().mkpath(folder);
    W().EinstellungenFm->ImageSaveDir->setText(folder);
    W().EinstellungenFm->FileNameEd->setText(QStringLiteral("Pass"));
    W().EinstellungenFm->FileVarCombo->setCurrentIndex(0);
    W().EinstellungenFm->FileTypCombo->setCurrentIndex(0);
    W().Settings.ImageAutoSave2 = [] { return true; };
    W().Settings.PrintAfterCrop = [] { return true; };
    // The print-profile chooser, as the program block makes it, is cancelled; the save
    // follows all the same.
    TBeforPrintDlgFm chooser(&W());
    // The chooser is built with the main window as parent and bound to the settings dialog. The
    // queued answer below cancels it, and the printer set-up would be declined.
    chooser.Settings = BindPrintProfileSettings(*W().EinstellungenFm);
    dialogs.PrinterSetupAnswers = {false};
    Open(WritePhoto(qRgb(80, 90, 100)));
    dialogs.ModalAnswers.push_back([](QDialog&) { return int(mrCancel); });
    // The size checked in the saved file and in the view proves the whole sheet was saved: 4 x 375
    // by 2 x 475 pixels.
    W().dxBarComboFormat->setCurrentIndex(0); // "2 x 4": saved although the fast save is for "1 x 1"
    ASSERT_TRUE(Run(W().acCrop));

    const QString path = folder + QStringLiteral("/Pass.jpg");
    EXPECT_EQ(dialogs.Messages, QStringList{"Das Bild wurde unter " + path + " gespeichert"});
    EXPECT_EQ(ExifTool(path, "ImageSize"), QStringLiteral("%1x%2").arg(Sheet().width()).arg(Sheet().height()));
    EXPECT_EQ(Sheet(), QSize(4 * 375, 2 * 475));
}

TEST_F(MainFmSheetTest, FastSaveUsesTheSettingsAndTheSaveFolderRule)
{
    Open(WritePhoto(qRgb(80, 90, 100)));
    // Index 6 is "1 x 1", the only count for which the fast save is enabled.
    W().dxBarComboFormat->setCurrentIndex(6);
    ASSERT_TRUE(Run(W().acCrop));
    // Name, variant, type and scaling are changed after the crop, so the fast save must read them
    // at save time.
    W().EinstellungenFm->FileNameEd->setText(QStringLiteral("Bild"));
    W().EinstellungenFm->FileVarCombo->setCurrentIndex(5); // "Zufall 4 Zeichen"
    W().EinstellungenFm->FileTypCombo->setCurrentIndex(1); // "JP2"
    W().EinstellungenFm->ScaleImageCk->setChecked(true);

    const QString folder = home.Root() + QStringLiteral("/Bilder");
    const QString link = home.Root() + QStringLiteral("/Verknüpfung");
    QDir().mkpath(folder);
    // A symbolic link to an existing folder; the written path keeps the link as typed.
    ASSERT_TRUE(QFile::link(folder, link));
    // A folder that does not exist and an empty setting both fall back to the engine's save
    // folder.
    const struct
    {
        QString setting, written;
    } cases[] = {
        {link, link},
        {home.Root() + QStringLiteral("/fehlt"), Data->SaveDir},
        {QString(), Data->SaveDir},
    };
    for (const auto& c : cases) {
        dialogs.ClearRecord();
        W().EinstellungenFm->ImageSaveDir->setText(c.setting);
        ASSERT_TRUE(Run(W().acSaveImageFast));
        ASSERT_EQ(dialogs.Messages.size(), 1);
        // The file name is the base name, four random lowercase letters or digits and .jp2, and
        // the whole message must match.
        const QRegularExpressionMatch m =
            QRegularExpression(QRegularExpression::anchoredPattern("Das Bild wurde unter " +
                                                                   QRegularExpression::escape(c.written) +
                                                                   "/(Bild[a-z0-9]{4}\\.jp2) gespeichert"))
                .match(dialogs.Messages.first());
        ASSERT_TRUE(m.hasMatch()) << dialogs.Messages.first().toStdString();
        const QString path = c.written + '/' + m.captured(1);
        // With scaling ticked the file is 413 x 531 while the sheet is 350 x 450, both sides grown
        // by the same factor of 1.18.
        EXPECT_EQ(RunTool("identify", {"-format", "%wx%h", path}), QByteArray("413x531"));
        // The view goes back to the unscaled sheet, and scaling leaves no undo step.
        EXPECT_EQ(Sheet(), QSize(350, 450)) << "the view shows the unscaled sheet again";
        EXPECT_FALSE(View().Proc.CanUndo());
    }
}

TEST_F(MainFmSheetTest, DialogSaveStartsInTheSaveFolderAndNeverScales)
{
    Open(WritePhoto(qRgb(80, 90, 100)));
    W().dxBarComboFormat->setCurrentIndex(6);
    ASSERT_TRUE(Run(W().acCrop));
    W().EinstellungenFm->ScaleImageCk->setChecked(true);
    // The folder setting ends in a slash; the file dialog is offered it without the slash.
    const QString folder = home.Root() + QStringLiteral("/Bilder/");
    QDir().mkpath(folder);
    W().EinstellungenFm->ImageSaveDir->setText(folder);
    const QString path = home.Root() + QStringLiteral("/anderswo.bmp");
    dialogs.FileAnswers = {path};
    ASSERT_TRUE(Run(W().acSave));

    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].InitialDir, home.Root() + QStringLiteral("/Bilder"));
    // The proposed name is the photo's base name, foto, with _kmt added.
    EXPECT_EQ(dialogs.FileRequests[0].FileName, QStringLiteral("foto_kmt"));
    // Saved through the dialog at the unscaled 350 x 450 although scaling is ticked, and without a
    // message.
    EXPECT_EQ(RunTool("identify", {"-format", "%wx%h", path}), QByteArray("350x450"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// One photo of the sheet in millimetres, from a sheet of `sheetPx` pixels with
// `copies` photos side by side, each with its gap, at `ppi`.
double PhotoMm(double sheetPx, int copies, int gap, double ppi) { return (sheetPx / copies - gap) / ppi * 25.4; }

// The adult template prints and saves at 35 x 45 mm per photo in every format.
TEST_F(MainFmSheetTest, SheetSavesAtTrueSizeInEveryFormat)
{
    // Skipped when the sample photos are not installed.
    SKIP_WITHOUT_SAMPLES();
    const QString astronaut = testsupport::Sample(QStringLiteral("photos/astronaut.png"));
    ASSERT_TRUE(QFileInfo(astronaut).isFile());
    dialogs.FileAnswers = {astronaut};
    // The template palette is answered as in Open, but the photo comes through acOpen and the
    // queued file answer.
    dialogs.ModalAnswers.push_back([](QDialog& w) {
        auto& palette = static_cast<TSchabloneFm&>(w);
        const auto found = palette.lbSchablonen->findItems(QStringLiteral("Biometrisch 35 x 45 mm"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (found.isEmpty())
            return int(mrCancel);
        palette.lbSchablonen->setCurrentItem(found.first());
        return int(mrOk);
    });
    ASSERT_TRUE(Run(W().acOpen));
    ASSERT_EQ(View().LayersCount(), 2);
    // The user enlarges the template over the face and moves it.
    ViewLayer& layer = View().Layers(1);
    // The template grows to 385 x 495 pixels and the gap is 25, so each cell is 410 x 520. Three
    // columns and two rows then give 1230 x 1040.
    layer.PosX = 60;
    layer.PosY = 10;
    layer.SetWidth(385);
    layer.SetHeight(495);
    Data->Framesize = 25;
    W().dxBarComboFormat->setCurrentIndex(1); // "2 x 3"
    ASSERT_TRUE(Run(W().acCrop));
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    ASSERT_EQ(Sheet(), QSize(3 * 410, 2 * 520));

    const QString folder = home.Root() + QStringLiteral("/Bogen");
    QDir().mkpath(folder);
    // Each format is saved through the file dialog and read back with a tool that understands it.
    for (const char* ext : {"jpg", "tif", "bmp", "pdf", "jp2"}) {
        SCOPED_TRACE(ext);
        const QString path = folder + QStringLiteral("/bogen.") + QLatin1String(ext);
        dialogs.FileAnswers = {path};
        ASSERT_TRUE(Run(W().acSave));
        ASSERT_TRUE(QFileInfo(path).isFile());

        double width = 0, height = 0, ppiX = 0, ppiY = 0;
        if (QLatin1String(ext) == QLatin1String("pdf")) {
            // The picture on the page: pdfimages gives its pixels and the resolution it is drawn at.
            const QStringList lines = QString::fromUtf8(RunTool("pdfimages", {"-list", path})).split('\n');
            ASSERT_GE(lines.size(), 3);
            const QStringList f = lines[2].simplified().split(' ');
            ASSERT_GE(f.size(), 14) << lines[2].toStdString();
            width = f[3].toDouble();
            height = f[4].toDouble();
            ppiX = f[12].toDouble();
            ppiY = f[13].toDouble();
            const QString info = QString::fromUtf8(RunTool("pdfinfo", {path}));
            // The sheet must fit on a single page.
            EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << info.toStdString();
        } else if (QLatin1String(ext) == QLatin1String("jp2")) {
            // The capture resolution box: pixels per metre as value x 10^unit.
            auto ppi = [&](const char* axis) {
                // -n makes exiftool print raw numbers. For example, a value of 11000 with unit 0
                // is 11000 pixels per metre, and times 0.0254 that is 279.4 pixels per inch.
                const double value = ExifTool(path, QStringLiteral("Capture%1Resolution").arg(axis), {"-n"}).toDouble();
                const int unit = ExifTool(path, QStringLiteral("Capture%1ResolutionUnit").arg(axis), {"-n"}).toInt();
                return value * std::pow(10.0, unit) * 0.0254;
            };
            width = ExifTool(path, "ImageWidth").toDouble();
            height = ExifTool(path, "ImageHeight").toDouble();
            ppiX = ppi("X");
            ppiY = ppi("Y");
        } else {
            // [0] reads the first image in the file, and -units PixelsPerInch reports the
            // resolution per inch whatever unit the file stores.
            const QStringList f = QString::fromUtf8(RunTool("identify", {"-units", "PixelsPerInch", "-format",
                                                                         "%w %h %x %y", path + "[0]"}))
                                      .simplified()
                                      .split(' ');
            ASSERT_EQ(f.size(), 4);
            width = f[0].toDouble();
            height = f[1].toDouble();
            ppiX = f[2].toDouble();
            ppiY = f[3].toDouble();
        }
        EXPECT_EQ(QSize(int(width), int(height)), Sheet());
        EXPECT_NEAR(ppiX, 279, 0.05); // 385 / 3.5 * 2.54 = 279.4
        EXPECT_NEAR(ppiY, 279, 0.05);
        // Width: 1230 / 3 = 410, minus the 25 gap is 385, and 385 / 279.4 x 25.4 = 35.0 mm.
        // Height: 1040 / 2 = 520, minus 25 is 495, which gives 45.0 mm.
        EXPECT_NEAR(PhotoMm(width, 3, 25, ppiX), 35.0, 0.1);
        EXPECT_NEAR(PhotoMm(height, 2, 25, ppiY), 45.0, 0.1);
        // The formats that carry EXIF keep the software text.
        if (QLatin1String(ext) == QLatin1String("jpg") || QLatin1String(ext) == QLatin1String("tif")) {
            EXPECT_EQ(ExifTool(path, "Software"), QStringLiteral("KMT6Prof by kadrello.example.org"));
        }
    }
}

} // namespace
