/*
 * Tests the RGB curve dialog, whose preset list holds the .acv files, in any case of the
 * extension, found in Data's CommonCurveSavePath. SetUp points that path at a fresh folder under a
 * temporary home. The Neu, Update and Löschen buttons add, rewrite and delete those files, always
 * going by the selected entry. Presets are written and read through CurvePresetFile, and Bent
 * gives curve sets that can be told apart. ShowEx links the curve control to a LayeredView as a
 * live preview: Ok keeps it, and Cancel or Esc restores the photo.
 */
#include "ui/dialogs/RGBKurve.h"

#include "engine/Data.h"
#include "platform/imagefiles/CurvePresetFile.h"
#include "platform/view/LayeredView.h"
#include "platform/widgets/CurveControl.h"
#include "platform/widgets/ListBox.h"
#include "tests/support/Samples.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class RGBKurveTest : public ::testing::Test
{
protected:
    // The path is set on the global Data after the TData is made and before any dialog exists,
    // since the dialog lists the folder when it is built.
    void SetUp() override
    {
        data = std::make_unique<TData>();
        folder = home.Root() + QStringLiteral("/Curves");
        QDir().mkpath(folder);
        Data->CommonCurveSavePath = folder;
    }

    // Built on first use; resetting dialog makes the next call rebuild it and list the folder
    // again.
    TfmRGBKurve& Dialog()
    {
        if (!dialog)
            dialog = std::make_unique<TfmRGBKurve>();
        return *dialog;
    }
    QStringList Entries()
    {
        QStringList names;
        for (int i = 0; i < Dialog().cbPreset2->count(); ++i)
            names << Dialog().cbPreset2->item(i)->text();
        return names;
    }
    // Empty when the list has no current item.
    QString Selected()
    {
        return Dialog().cbPreset2->currentItem() ? Dialog().cbPreset2->currentItem()->text() : QString();
    }
    void WritePreset(const QString& name, const CurveSet& curves)
    {
        CurvePresetFile::Save(folder + QLatin1Char('/') + name + QStringLiteral(".acv"), curves);
    }
    // Only the RGB channel gets a middle point at (128, y), so different y values give curve sets
    // that compare unequal; this is how each test tells which preset was loaded or written.
    static CurveSet Bent(int y)
    {
        CurveSet c;
        EXPECT_TRUE(c.SetCurve(ieccRGB, {{0, 0}, {128, y}, {255, 255}}));
        return c;
    }

    TempHome home;
    ScriptedDialogs dialogs;
    std::unique_ptr<TData> data;
    QString folder;
    std::unique_ptr<TfmRGBKurve> dialog;
};

TEST_F(RGBKurveTest, WindowAndControls)
{
    TfmRGBKurve& d = Dialog();
    EXPECT_EQ(fmRGBKurve, &d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("RGB Kurve"));
    EXPECT_EQ(d.size(), QSize(661, 443));
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(d.IEColorCurve1->size(), QSize(400, 400));
    // An invalid fill colour means the points are drawn hollow.
    EXPECT_FALSE(d.IEColorCurve1->PointFill.isValid()) << "hollow points";
    EXPECT_EQ(d.IEColorCurve1->PointColor, QColor(Qt::red));
    QStringList channels;
    for (int i = 0; i < d.cbChannel->count(); ++i)
        channels << d.cbChannel->itemText(i);
    EXPECT_EQ(channels, (QStringList{"RGB", "Red", "Green", "Blue"}));
    EXPECT_FALSE(d.cbChannel->isEditable());
    d.cbChannel->setCurrentIndex(3);
    EXPECT_EQ(d.IEColorCurve1->Channel(), int(ieccBlue));
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(RGBKurveTest, PresetListSortedWithoutCaseAndNewReplacesInOtherCase)
{
    // Written in an unsorted order; the list sorts them ignoring case.
    for (const char* name : {"warm", "Blass", "alt", "Zart"})
        WritePreset(QString::fromLatin1(name), Bent(100));
    // A file without the .acv extension is not listed.
    QFile(folder + QStringLiteral("/keine.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(Entries(), (QStringList{"alt", "Blass", "warm", "Zart"}));
    // The first entry is selected at start, but its curves are not loaded.
    EXPECT_EQ(Selected(), QStringLiteral("alt"));
    EXPECT_TRUE(Dialog().IEColorCurve1->Curves().IsIdentity()) << "selecting at start loads nothing";

    // "Neu" with a listed name in other case replaces that file and selects its entry.
    Dialog().IEColorCurve1->SetCurves(Bent(200));
    // "WARM" matches "warm" only ignoring case, so warm.acv is overwritten and no entry is added.
    dialogs.InputAnswers = {QStringLiteral("WARM")};
    Dialog().btnAdd->click();
    EXPECT_EQ(dialogs.Prompts, QStringList{QStringLiteral("Vergeben Sie einen eindeutigen Namen")});
    EXPECT_EQ(Entries(), (QStringList{"alt", "Blass", "warm", "Zart"}));
    EXPECT_EQ(Selected(), QStringLiteral("warm"));
    EXPECT_EQ(CurvePresetFile::Load(folder + QStringLiteral("/warm.acv")), Bent(200));

    // A new name goes at the end, unsorted; empty and cancelled write nothing.
    dialogs.InputAnswers = {QStringLiteral("Mittel"), QString(), std::nullopt};
    for (int i = 0; i < 3; ++i)
        Dialog().btnAdd->click();
    EXPECT_EQ(Entries(), (QStringList{"alt", "Blass", "warm", "Zart", "Mittel"}));
    EXPECT_EQ(Selected(), QStringLiteral("Mittel"));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.acv")}).size(), 5);

    // Clicking an entry loads it; "Update" writes the curves shown into it.
    Dialog().cbPreset2->setCurrentRow(1);
    // The list's Click signal, emitted by hand after moving the row, is what loads the entry.
    emit Dialog().cbPreset2->Click();
    EXPECT_EQ(Dialog().IEColorCurve1->Curves(), Bent(100));
    Dialog().IEColorCurve1->SetCurves(Bent(30));
    Dialog().btnUpdate->click();
    EXPECT_EQ(CurvePresetFile::Load(folder + QStringLiteral("/Blass.acv")), Bent(30));
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

// "Neu" replaces the preset of exactly the typed name; one in other case only when
// there is none, and then the first listed.
TEST_F(RGBKurveTest, NewReplacesTheExactNameBeforeOneInOtherCase)
{
    // Each case starts from a new dialog and an emptied folder; afterwards, only the file in
    // replaced holds Bent(200), the list is unchanged and row is selected.
    const struct
    {
        QStringList presets;
        const char* typed;
        const char* replaced; // file name
        int row;              // of the selected entry
    } cases[] = {
        {{"Warm", "warm"}, "Warm", "Warm.acv", 0},         // exactly that name, though listed first
        {{"Warm", "warm"}, "warm", "warm.acv", 1},         // exactly that name, listed second
        {{"warm", "Warm"}, "Warm", "Warm.acv", 0},         // the files made in the other order
        {{"Warm", "warm"}, "WARM", "Warm.acv", 0},         // no exact one: the first in other case
        {{"warm"}, "Warm", "warm.acv", 0},                 // the only one, in other case
        {{"Kalt", "warm", "WARM"}, "Warm", "WARM.acv", 1}, // "WARM" sorts before "warm"
    };
    for (const auto& c : cases) {
        // Reset first, so the next Dialog call reads the folder as rewritten here.
        dialog.reset();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : c.presets)
            WritePreset(name, Bent(100));
        const QStringList before = Entries();
        Dialog().IEColorCurve1->SetCurves(Bent(200));
        dialogs.InputAnswers = {QString::fromUtf8(c.typed)};
        Dialog().btnAdd->click();

        const QString what = c.presets.join(u',') + QStringLiteral(" / ") + QString::fromUtf8(c.typed);
        EXPECT_EQ(Entries(), before) << what.toStdString();
        EXPECT_EQ(Dialog().cbPreset2->currentRow(), c.row) << what.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.presets.size()) << what.toStdString();
        for (const QString& name : c.presets) {
            const QString file = name + QStringLiteral(".acv");
            EXPECT_EQ(CurvePresetFile::Load(folder + u'/' + file),
                      file == QLatin1String(c.replaced) ? Bent(200) : Bent(100))
                << what.toStdString() << ": " << file.toStdString();
        }
    }
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(RGBKurveTest, NamesThatLeaveTheFolderAreRefused)
{
    Dialog();
    // Names with a path separator, or made only of dots, each raise an error, and no file lands
    // inside or outside the folder.
    for (const char* name : {"../Ausbruch", "a/b", "..", "."}) {
        dialogs.InputAnswers = {QString::fromLatin1(name)};
        Dialog().btnAdd->click();
    }
    EXPECT_EQ(dialogs.Errors.size(), 4);
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_FALSE(QFile::exists(home.Root() + QStringLiteral("/Ausbruch.acv")));
    // Hidden files are listed too, so a dot file made from a name such as "." would show up here.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Each entry is its own file, whatever the case of its extension and whatever
// characters its name holds that are fine here, on every path: load, update, delete.
TEST_F(RGBKurveTest, PresetsKeepTheirOwnFileNames)
{
    SKIP_WITHOUT_SAMPLES();
    const QString sample = QStringLiteral(KADRELLO_SAMPLES "/acv/Vintage.acv");
    ASSERT_TRUE(QFile::copy(sample, folder + QStringLiteral("/Vintage.ACV")));
    WritePreset(QStringLiteral("Warm..Kalt"), Bent(60));
    // Names with ':', '?' and '*' must keep working as their own file names.
    WritePreset(QStringLiteral("Nr: 1?*"), Bent(70));
    dialogs.InputAnswers = {QStringLiteral("Kalt: 2?")};
    Dialog().IEColorCurve1->SetCurves(Bent(80));
    Dialog().btnAdd->click();
    // The three files found are sorted ignoring case; the one added through Neu is appended.
    EXPECT_EQ(Entries(), (QStringList{"Nr: 1?*", "Vintage", "Warm..Kalt", "Kalt: 2?"}));
    // The directory listing uses its own sorting, so its order differs from the list's.
    const QStringList files{"Kalt: 2?.acv", "Nr: 1?*.acv", "Vintage.ACV", "Warm..Kalt.acv"};
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);

    // The expected curves by list row: "Nr: 1?*", Vintage, "Warm..Kalt", "Kalt: 2?".
    const CurveSet expected[] = {Bent(70), CurvePresetFile::Load(sample), Bent(60), Bent(80)};
    for (int row = 0; row < 4; ++row) {
        Dialog().cbPreset2->setCurrentRow(row);
        emit Dialog().cbPreset2->Click();
        EXPECT_EQ(Dialog().IEColorCurve1->Curves(), expected[row]) << row;
        // Each row is updated to Bent(100 + row), so Vintage at row 1 ends as Bent(101).
        Dialog().IEColorCurve1->SetCurves(Bent(100 + row));
        Dialog().btnUpdate->click();
    }
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(u'\n').toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files) << "updated in place";
    EXPECT_EQ(CurvePresetFile::Load(folder + QStringLiteral("/Vintage.ACV")), Bent(101));

    // "Neu" with a listed name in other case replaces that entry's own file.
    dialogs.InputAnswers = {QStringLiteral("VINTAGE")};
    Dialog().IEColorCurve1->SetCurves(Bent(20));
    Dialog().btnAdd->click();
    EXPECT_EQ(Selected(), QStringLiteral("Vintage"));
    EXPECT_EQ(CurvePresetFile::Load(folder + QStringLiteral("/Vintage.ACV")), Bent(20));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);

    // Row 0 is deleted four times; each deletion moves the next entry up to row 0.
    for (int i = 0; i < 4; ++i) {
        Dialog().cbPreset2->setCurrentRow(0);
        dialogs.ConfirmAnswers = {mrYes};
        Dialog().btnDelete->click();
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    dialog.reset();
    EXPECT_TRUE(Entries().isEmpty()) << "nothing comes back at the next start";
}

TEST_F(RGBKurveTest, ButtonsActOnTheSelectionNotOnTheFocusedEntry)
{
    WritePreset(QStringLiteral("eins"), Bent(90));
    Dialog().show();
    ListBox* list = Dialog().cbPreset2;
    // ItemIndex is the selected row, so 0 means the single entry starts selected.
    ASSERT_EQ(list->ItemIndex(), 0);
    Dialog().IEColorCurve1->SetCurves(Bent(160));
    // Ctrl+click takes the selection away; the entry keeps only the focus.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(list->currentRow(), 0);
    ASSERT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(Dialog().IEColorCurve1->Curves(), Bent(160)) << "the click loaded nothing";

    // With no selection, Update leaves the file at Bent(90) and Löschen asks nothing.
    Dialog().btnUpdate->click();
    EXPECT_EQ(CurvePresetFile::Load(folder + QStringLiteral("/eins.acv")), Bent(90));
    Dialog().btnDelete->click();
    EXPECT_TRUE(dialogs.Questions.isEmpty());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("eins")});
    Dialog().hide();
}

TEST_F(RGBKurveTest, DeleteAsksAndLeavesTheCurves)
{
    WritePreset(QStringLiteral("eins"), Bent(90));
    WritePreset(QStringLiteral("zwei"), Bent(90));
    Dialog().IEColorCurve1->SetCurves(Bent(160));

    // The first click is answered no and keeps both; the second is answered yes and deletes the
    // selected first entry, while the curves on screen stay.
    dialogs.ConfirmAnswers = {mrNo, mrYes};
    Dialog().btnDelete->click();
    EXPECT_EQ(dialogs.Questions, QStringList{QStringLiteral("Möchten Sie diese Vorlage löschen?")});
    EXPECT_EQ(Entries().size(), 2);
    Dialog().btnDelete->click();
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("zwei")});
    // After a deletion nothing is selected, so the Update and Löschen clicks below ask nothing.
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/eins.acv")));
    EXPECT_EQ(Dialog().IEColorCurve1->Curves(), Bent(160));
    // Without a selection, "Update" and "Löschen" do nothing.
    Dialog().btnUpdate->click();
    Dialog().btnDelete->click();
    EXPECT_EQ(dialogs.Questions.size(), 2);
}

TEST_F(RGBKurveTest, BadPresetLeavesEveryCurveAtIdentity)
{
    QFile bad(folder + QStringLiteral("/alt.acv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Bytes that CurvePresetFile rejects; the Click loads the selected entry, reports
    // UnsupportedFormat and resets every channel.
    bad.write(QByteArray::fromHex("00030005"));
    bad.close();
    Dialog().IEColorCurve1->SetCurves(Bent(50));
    emit Dialog().cbPreset2->Click();
    EXPECT_EQ(dialogs.Errors, QStringList{CurvePresetFile::UnsupportedFormat});
    EXPECT_TRUE(Dialog().IEColorCurve1->Curves().IsIdentity());
}

TEST_F(RGBKurveTest, EnterClosesNothingAndEscIsCancelWithItsReset)
{
    LayeredView view;
    QImage img(32, 24, QImage::Format_RGB32);
    img.fill(qRgb(90, 120, 150));
    view.Layers(0).Bitmap = LayerBitmap(Picture(img));
    WritePreset(QStringLiteral("eins"), Bent(90));

    // The real modal loop: `work` runs once the dialog is open.
    const auto runModal = [this](std::function<void(TfmRGBKurve&)> work) {
        dialogs.ModalAnswers.push_back([work](QDialog& w) {
            auto& d = static_cast<TfmRGBKurve&>(w);
            QTimer::singleShot(0, &d, [&d, work] { work(d); });
            return d.exec();
        });
    };
    bool openAfterEnter = false;
    runModal([&openAfterEnter](TfmRGBKurve& d) {
        d.IEColorCurve1->SetCurves(Bent(200));
        // Return is sent to the list, the channel box, the Ok button and the dialog itself, and
        // none of these may close it.
        for (QWidget* target : std::initializer_list<QWidget*>{d.cbPreset2, d.cbChannel, d.btnOk, &d})
            QTest::keyClick(target, Qt::Key_Return);
        openAfterEnter = d.isVisible();
        // Escape acts as Cancel, which resets the curves and restores the photo.
        QTest::keyClick(d.cbPreset2, Qt::Key_Escape);
    });
    EXPECT_EQ(Dialog().ShowEx(view), int(mrCancel));
    EXPECT_TRUE(openAfterEnter) << "Enter pressed no button";
    EXPECT_TRUE(Dialog().IEColorCurve1->Curves().IsIdentity()) << "Esc went through Cancel's reset";
    EXPECT_EQ(view.IEBitmap().Image(), img);

    // Closing by the title bar is cancelling too, without the reset.
    runModal([](TfmRGBKurve& d) {
        d.IEColorCurve1->SetCurves(Bent(200));
        // close() ends exec with the cancel result, but the curves set just before it stay.
        d.close();
    });
    EXPECT_EQ(Dialog().ShowEx(view), int(mrCancel));
    EXPECT_EQ(Dialog().IEColorCurve1->Curves(), Bent(200));
}

TEST_F(RGBKurveTest, ShowExPreviewsOnTheViewAndCancelPutsThePhotoBack)
{
    LayeredView view;
    QImage img(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            img.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    view.Layers(0).Bitmap = LayerBitmap(Picture(img));
    // A deep copy, so later changes to the view's image cannot alter the reference.
    const QImage original = view.IEBitmap().Image().copy();

    Dialog().IEColorCurve1->SetCurves(Bent(10)); // left from an earlier opening
    dialogs.ModalAnswers.push_back([&](QDialog& w) {
        auto& d = static_cast<TfmRGBKurve&>(w);
        EXPECT_TRUE(d.IEColorCurve1->Curves().IsIdentity()) << "every opening starts at identity";
        d.IEColorCurve1->SetCurves(Bent(200));
        // After FlushPreview, the view must already show the curve.
        d.IEColorCurve1->FlushPreview();
        EXPECT_NE(view.IEBitmap().Image(), original) << "the photo shows the curve while the dialog is open";
        d.btnCancel->click();
        return d.result();
    });
    EXPECT_EQ(Dialog().ShowEx(view), int(mrCancel));
    EXPECT_EQ(view.IEBitmap().Image(), original);

    dialogs.ModalAnswers.push_back([&](QDialog& w) {
        auto& d = static_cast<TfmRGBKurve&>(w);
        d.IEColorCurve1->SetCurves(Bent(200)); // not yet written: Ok writes it
        d.btnOk->click();
        return d.result();
    });
    EXPECT_EQ(Dialog().ShowEx(view), int(mrOk));
    // The expected photo is the original with Bent(200)'s tables applied.
    Picture expected{original};
    Picture result;
    ApplyCurveTables(expected, result, Bent(200).Tables());
    EXPECT_EQ(view.IEBitmap().Image(), result.Image());

    // The preview link ends with ShowEx.
    const QImage kept = view.IEBitmap().Image().copy();
    // After ShowEx has returned, resetting and flushing the curves must leave the view as it was.
    Dialog().IEColorCurve1->ResetAllCurves();
    Dialog().IEColorCurve1->FlushPreview();
    EXPECT_EQ(view.IEBitmap().Image(), kept);
}

} // namespace
