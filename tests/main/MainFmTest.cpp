/*
 * Tests the main window's shell without printing. It checks which commands are enabled and visible
 * in each of the three states and under each setting, and the order of the toolbar, menus and
 * picture-count list. It also checks captions, icons, the stored window bounds, and how start-up
 * reacts to a blocked or damaged data folder. The window is built lazily, so a test can prepare
 * files in the temporary home before the window is built, or reset it and build a second window to
 * see what the first one stored. Dialogs are answered by the scripted dialogs object, whose
 * recorded calls the tests read back.
 */
#include "ui/main/MainFm.h"

#include "engine/CommandImages.h"
#include "engine/Data.h"
#include "engine/PictureCount.h"
#include "platform/base/Action.h"
#include "platform/base/ActionList.h"
#include "platform/base/Error.h"
#include "platform/view/LayeredView.h"
#include "platform/widgets/ApplicationMenu.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/RibbonHeader.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"
#include "tests/support/WindowTitle.h"
#include "ui/main/RotateDlg.h"
#include "ui/main/SchabloneFm.h"
#include "ui/settings/EinstellungenFm.h"
#include "ui/settings/ProfileDlgFM.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Whether a 16 x 16 picture holds any clearly coloured (not grey) pixel.
bool Coloured(const QIcon& icon)
{
    // The icon is drawn at 16 x 16 and converted so every pixel has alpha. A pixel counts when it
    // is more than half opaque and its saturation is above 100 on the 0 to 255 scale, which grey
    // never reaches.
    const QImage image = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 128 && c.hsvSaturation() > 100)
                return true;
        }
    return false;
}

class MainFmTest : public ::testing::Test
{
protected:
    TmainFm& Window()
    {
        // Built only on first use, and again after window.reset(), so each test decides when the
        // window is constructed.
        if (!window)
            window = std::make_unique<TmainFm>();
        return *window;
    }

    QString DataFolder() const { return home.DataHome() + QStringLiteral("/Kadrello"); }

    // Names of a list of commands, "|" for a separator, "combo" for the picture-count box.
    static QStringList Names(const QList<QAction*>& actions)
    {
        QStringList names;
        // A null entry or a separator reads "|", a widget action reads "combo", and anything else
        // reads its object name.
        for (const QAction* action : actions)
            names << (action == nullptr || action->isSeparator()   ? QStringLiteral("|")
                      : qobject_cast<const QWidgetAction*>(action) ? QStringLiteral("combo")
                                                                   : action->objectName());
        return names;
    }

    TempHome home;
    ScriptedDialogs dialogs;
    std::unique_ptr<TmainFm> window;
};

// Enabled ('E' / '-') in the no-photo, editing and sheet states, everything unticked.
struct EnablingRow
{
    // One character per state, in the order of the states table: E for enabled, - for disabled.
    const char* action;
    const char* states;
};

// A ticked setting and the commands it hides.
struct HidingRow
{
    // Pointer to a MainSettings member holding a std::function<bool()>, so the test can tick any
    // one setting by assigning a lambda to it.
    std::function<bool()> MainSettings::*setting;
    QStringList hidden;
};

TEST_F(MainFmTest, EnablingAndVisibilityFollowTheStateAndTheSettings)
{
    TmainFm& w = Window();
    const EnablingRow enabling[] = {
        {"acOpen", "EEE"},
        {"acOpenWithProfile", "EEE"},
        {"acSearchArchiv", "EEE"},
        {"acShowConfig", "EEE"},
        {"acPrinterProfilDlg", "EEE"},
        {"acPrinSetup", "EEE"},
        {"acAbout", "EEE"},
        {"acClose", "EEE"},
        {"acRotateLeft", "EEE"},
        {"acRotateRight", "EEE"},
        {"acZoomFit", "EEE"},
        {"acZoomFull", "EEE"},
        {"acCrop", "-E-"},
        {"acGradation", "-E-"},
        {"acSchwarzweiss", "-E-"},
        {"acRotateDlg", "-E-"},
        {"acSetWhitePoint", "-E-"},
        {"acColorConfig", "-E-"},
        {"acShowLayer", "-E-"},
        {"acPrintImage", "--E"},
        {"acSave", "--E"},
        // Only with "1 x 1"; "2 x 4" is shown here.
        {"acSaveImageFast", "---"},
        // Nothing to undo before the photo view holds a step.
        {"acUndo", "---"},
    };
    const HidingRow hiding[] = {
        {&MainSettings::ShowGradation, {"acGradation"}},
        {&MainSettings::ShowBlackWhite, {"acSchwarzweiss"}},
        {&MainSettings::ShowRotate, {"acRotateDlg"}},
        {&MainSettings::WhiteBalancePipette, {"acSetWhitePoint"}},
        {&MainSettings::PrintAfterCrop, {"acPrintImage", "acSave", "acSaveImageFast"}},
    };
    const struct
    {
        bool isLoad, isCrop;
    } states[] = {{false, false}, {true, false}, {true, true}};

    // The table must name every command: its length equals the action list's size.
    ASSERT_EQ(w.actionList->Actions().size(), std::size(enabling));
    for (int s = 0; s < 3; ++s) {
        w.IsLoad = states[s].isLoad;
        w.IsCrop = states[s].isCrop;
        // Default settings hide nothing, and "2 x 4" keeps the fast save disabled.
        w.Settings = MainSettings{};
        w.dxBarComboFormat->setCurrentIndex(0);
        w.actionList->UpdateActions();
        for (const EnablingRow& row : enabling) {
            const Action* action = w.actionList->Find(QLatin1String(row.action));
            ASSERT_TRUE(action) << row.action;
            EXPECT_EQ(action->Enabled(), row.states[s] == 'E') << row.action << " in state " << s;
            EXPECT_TRUE(action->Visible()) << row.action << " in state " << s;
        }

        // With "1 x 1" the fast save follows the sheet state.
        w.dxBarComboFormat->setCurrentIndex(6);
        w.actionList->UpdateActions();
        EXPECT_EQ(w.acSaveImageFast->Enabled(), states[s].isCrop) << "1 x 1 in state " << s;

        // The enabled states are taken at "1 x 1" and compared after each setting, to show that
        // ticking a setting only hides commands.
        QList<bool> enabledBefore;
        for (const Action* action : w.actionList->Actions())
            enabledBefore << action->Enabled();
        for (const HidingRow& row : hiding) {
            w.Settings = MainSettings{};
            // Ticks just this setting through the member pointer; the others stay at their
            // defaults.
            w.Settings.*row.setting = [] { return true; };
            w.actionList->UpdateActions();
            for (int i = 0; i < w.actionList->Actions().size(); ++i) {
                const Action* action = w.actionList->Actions().at(i);
                const bool hidden = row.hidden.contains(action->objectName());
                EXPECT_EQ(action->Visible(), !hidden) << qPrintable(action->objectName()) << " in state " << s;
                // Hiding never disables.
                EXPECT_EQ(action->Enabled(), enabledBefore.at(i))
                    << qPrintable(action->objectName()) << " in state " << s;
            }
        }
    }
}

// The undo command follows only whether the photo view holds an undo step, whether or not a photo
// is loaded.
TEST_F(MainFmTest, UndoIsEnabledWhileThePhotoViewHoldsAStep)
{
    TmainFm& w = Window();
    for (const bool isLoad : {false, true}) {
        w.IsLoad = isLoad;
        w.View().Proc.ClearAllUndo();
        w.actionList->UpdateActions();
        EXPECT_FALSE(w.acUndo->Enabled()) << "empty list, photo loaded: " << isLoad;
        w.View().Proc.SaveUndo();
        w.actionList->UpdateActions();
        EXPECT_TRUE(w.acUndo->Enabled()) << "one step, photo loaded: " << isLoad;
    }
    w.View().Proc.ClearAllUndo();
    w.actionList->UpdateActions();
    EXPECT_FALSE(w.acUndo->Enabled());
}

TEST_F(MainFmTest, ShellHoldsItsCommandsInOrder)
{
    TmainFm& w = Window();
    // combo is the picture-count box and | a separator, as Names writes them.
    EXPECT_EQ(Names(w.BarManagerBar2->actions()),
              (QStringList{"combo", "acCrop", "acSaveImageFast", "acPrintImage", "|", "acUndo", "acGradation",
                           "acSchwarzweiss", "acRotateLeft", "acRotateRight", "acRotateDlg", "acSetWhitePoint",
                           "acColorConfig", "|", "acZoomFit", "acZoomFull", "acShowLayer", "|", "acAbout"}));
    EXPECT_EQ(Names(w.dxBarSubItem1->menu()->actions()),
              (QStringList{"acOpen", "acSearchArchiv", "acSave", "acPrinSetup", "acPrinterProfilDlg", "acShowConfig",
                           "|", "acClose"}));
    // The application menu has its main items plus a separate bottom row holding the settings.
    EXPECT_EQ(Names(w.dxRibbon->Menu()->Items()), (QStringList{"acOpen", "acOpenWithProfile", "|", "acClose"}));
    EXPECT_EQ(Names(w.dxRibbon->Menu()->BottomItems()), QStringList{"acShowConfig"});

    // At the design size every item has room on the bar; none goes into an overflow menu.
    w.show();
    // After show() the toolbar is laid out, and widgetForAction gives each item's button, which
    // would be hidden had it gone into the overflow.
    for (QAction* action : w.BarManagerBar2->actions()) {
        if (!action->isSeparator()) {
            EXPECT_TRUE(w.BarManagerBar2->widgetForAction(action)->isVisible()) << qPrintable(action->objectName());
        }
    }

    QStringList counts;
    for (int i = 0; i < w.dxBarComboFormat->count(); ++i)
        counts << w.dxBarComboFormat->itemText(i);
    // Eight counts in this order. The settings' default list must hold the same texts, and
    // SinglePictureIndex must point at "1 x 1".
    EXPECT_EQ(counts, (QStringList{"2 x 4", "2 x 3", "2 x 2", "1 x 4", "1 x 3", "1 x 2", "1 x 1", "3 x 3"}));
    QStringList defaults;
    for (int i = 0; i < w.EinstellungenFm->ImageCount->count(); ++i)
        defaults << w.EinstellungenFm->ImageCount->itemText(i);
    EXPECT_EQ(defaults, counts) << "both lists from one table";
    EXPECT_EQ(counts.at(SinglePictureIndex), QStringLiteral("1 x 1"));
    EXPECT_FALSE(w.dxBarComboFormat->isEditable());

    // Every command shows its own picture; the template toggle's is coloured while the
    // template shows and grey while it is hidden (checked).
    for (const Action* action : w.actionList->Actions())
        EXPECT_FALSE(action->icon().isNull()) << qPrintable(action->objectName());
    // Checking the template toggle ticks its toolbar button and swaps in the grey picture. Ticking
    // the white-point pipette then unticks the toggle and brings back the coloured picture.
    auto* toggle = qobject_cast<QToolButton*>(w.BarManagerBar2->widgetForAction(w.acShowLayer));
    EXPECT_TRUE(Coloured(w.acShowLayer->icon()));
    w.acShowLayer->SetChecked(true);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(w.acShowLayer->ImageIndex(), CommandImage::TemplateHidden);
    EXPECT_FALSE(Coloured(w.acShowLayer->icon()));
    w.acSetWhitePoint->SetChecked(true);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(w.acShowLayer->ImageIndex(), CommandImage::TemplateShown);
    EXPECT_TRUE(Coloured(w.acShowLayer->icon()));
}

TEST_F(MainFmTest, EveryWindowShowsExactlyItsCaption)
{
    TmainFm& w = Window();
    TfmRotateDlg rotate(nullptr);
    const std::pair<QWidget*, const char*> windows[] = {
        {&w, "Kadrello 6.0 Prof"},   {w.EinstellungenFm, "Einstellungen"},
        {w.ProfileDlgFM, "Profile"}, {w.SchabloneFm, "Schablonen"},
        {&rotate, "Bild drehen"},
    };
    for (const auto& [window, caption] : windows) {
        window->show();
        // The caption is read while the window is shown, so each window is shown and hidden in
        // turn.
        EXPECT_EQ(TitleAsShown(*window), QString::fromUtf8(caption));
        window->hide();
    }
    w.SchabloneFm->Timer->stop();
}

TEST_F(MainFmTest, EveryCommandIconIsDrawn)
{
    Window();
    // The icon list holds exactly one picture per CommandImage entry, and each must have at least
    // one non-transparent pixel at 16 x 16.
    ASSERT_EQ(Data->img16.Count(), CommandImage::Count);
    for (int i = 0; i < Data->img16.Count(); ++i) {
        const QImage image = Data->img16.Icon(i).pixmap(QSize(16, 16)).toImage();
        EXPECT_EQ(image.size(), QSize(16, 16)) << "icon " << i;
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << "icon " << i << " is blank";
    }
    EXPECT_FALSE(ApplicationButtonPicture().isNull());
    // The application button's picture is 28 x 28 in device-independent pixels.
    EXPECT_EQ(ApplicationButtonPicture().deviceIndependentSize(), QSizeF(28, 28));
}

TEST_F(MainFmTest, PictureCountFollowsTheSettings)
{
    TmainFm& w = Window();
    EXPECT_EQ(w.dxBarComboFormat->currentIndex(), 0);
    // Index 6 passed to the handler becomes the combo's current entry, "1 x 1".
    w.AnzahlChange(nullptr, 6);
    EXPECT_EQ(w.dxBarComboFormat->currentText(), QStringLiteral("1 x 1"));
}

TEST_F(MainFmTest, FirstStartOpensAtDesignSizeAndClosingStoresTheBounds)
{
    TmainFm& w = Window();
    // Without stored bounds the window has the design size and holds neither a photo nor a sheet.
    EXPECT_EQ(w.size(), QSize(772, 675));
    EXPECT_FALSE(w.IsLoad);
    EXPECT_FALSE(w.IsCrop);

    w.show();
    // Moved mostly off screen, to show that restoring does not pull it back.
    w.move(-1500, 40);
    EXPECT_TRUE(w.close()) << "closing is never refused";
    const TLayerPos stored = Data->ReadLayerPosFromIni(QStringLiteral("mainFm"));
    // Stored as top, left, width and height of the frame geometry, not of the client area.
    EXPECT_EQ(stored, (TLayerPos{w.frameGeometry().top(), w.frameGeometry().left(), w.frameGeometry().width(),
                                 w.frameGeometry().height()}));

    // Destroying and rebuilding the window shows that the stored position and frame size are
    // applied at start.
    window.reset();
    TmainFm& again = Window();
    EXPECT_EQ(again.pos(), QPoint(-1500, 40));
    EXPECT_EQ(again.frameGeometry().size(), QSize(stored.Width, stored.Height));
}

TEST_F(MainFmTest, BoundsWithTopEdgeZeroAreNotRestored)
{
    Window();
    // A top edge of 0 makes the next window ignore the stored bounds. It keeps the design size and
    // is not placed at (300, 0).
    Data->SaveLayerPosToIni(QStringLiteral("mainFm"), TLayerPos{0, 300, 500, 400});
    window.reset();
    EXPECT_EQ(Window().size(), QSize(772, 675));
    EXPECT_NE(Window().pos(), QPoint(300, 0));
}

TEST_F(MainFmTest, FailedEngineStartUpIsShownAndTheWindowIsBuilt)
{
    // A file where the "Database" folder belongs makes the engine's start-up fail there.
    QDir().mkpath(DataFolder());
    // A plain file named Database sits where the folder belongs.
    QFile blocker(DataFolder() + QStringLiteral("/Database"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TmainFm& w = Window();
    // Exactly one dialog reports the failure, and the window is still usable with the first count
    // selected.
    EXPECT_EQ(dialogs.Kinds().size(), 1);
    EXPECT_TRUE(w.acOpen->Enabled());
    EXPECT_EQ(w.dxBarComboFormat->currentIndex(), 0);
}

// A damaged archive database makes the engine's start-up raise. The error is shown with
// the database's own words, the damaged file is left as it is, and the rest of the
// window's start-up runs, so a photo can still be opened and made into a sheet.
TEST_F(MainFmTest, EngineStartUpThatRaisesIsShownAndTheRestOfTheStartRuns)
{
    ASSERT_TRUE(QDir().mkpath(DataFolder() + QStringLiteral("/Database")));
    const QString database = DataFolder() + QStringLiteral("/Database/QJXImageBase.sqlite");
    // 23 bytes of text repeated 400 times, 9200 bytes that are not a database file.
    const QByteArray damaged = QByteArray("Kein Archiv, nur Text. ").repeated(400);
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    TmainFm& w = Window();
    ASSERT_EQ(dialogs.Kinds(), QStringList{QStringLiteral("ShowError")});
    // The shown error carries the database's own words, "not a database".
    EXPECT_TRUE(dialogs.Errors[0].contains(QStringLiteral("not a database"))) << dialogs.Errors[0].toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Start-up leaves the damaged file byte for byte as it was.
    EXPECT_EQ(file.readAll(), damaged);
    file.close();

    // What comes after the engine's start-up is in place.
    EXPECT_EQ(w.SchabloneFm->lbSchablonen->count(), 3);
    EXPECT_TRUE(bool(w.SchabloneFm->OnRotateImage));
    EXPECT_NE(w.ProfileDlgFM, nullptr);
    EXPECT_TRUE(w.View().ForceALTkey);
    EXPECT_TRUE(w.View().Proc.AutoUndo);
    EXPECT_EQ(w.View().Proc.UndoLimit(), 10);
    EXPECT_EQ(w.dxBarComboFormat->currentIndex(), w.EinstellungenFm->ImageCount->currentIndex());
    EXPECT_FALSE(w.IsLoad);

    // The photo road works without the archive.
    const QString photo = home.Root() + QStringLiteral("/foto.png");
    QImage image(400, 500, QImage::Format_RGB32);
    image.fill(qRgb(80, 90, 100));
    ASSERT_TRUE(image.save(photo));
    dialogs.ModalAnswers.push_back([](QDialog& palette) {
        // The palette selects its first template and confirms.
        static_cast<TSchabloneFm&>(palette).lbSchablonen->setCurrentRow(0);
        return int(mrOk);
    });
    w.OpenImage(photo);
    ASSERT_EQ(w.View().LayersCount(), 2);
    EXPECT_TRUE(w.acCrop->Execute());
    EXPECT_TRUE(w.IsCrop);
    // Still only the start-up error: making the sheet adds none.
    EXPECT_EQ(dialogs.Errors.size(), 1);
}

TEST_F(MainFmTest, NoDataFolderAtAllEndsTheStart)
{
    // A file in place of the data home: no data folder can be found or made.
    QFile::remove(home.DataHome());
    // Any file or folder at the data home is removed and replaced by a plain file, so the data
    // folder can be neither found nor made.
    QDir(home.DataHome()).removeRecursively();
    QFile blocker(home.DataHome());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Construction throws Error, and afterwards the global window and engine pointers are both
    // null.
    EXPECT_THROW(Window(), Error);
    EXPECT_EQ(mainFm, nullptr);
    EXPECT_EQ(Data, nullptr);
}

} // namespace
