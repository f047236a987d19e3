/*
 * Tests editing commands of the main window on a photo opened with its template layer: panning
 * keys, the toolbar toggles, the white-point pipette, turns and black and white, free rotation,
 * the gradation and colour dialogs, zoom and the about box. Each test gets a fresh window.
 * OpenPhoto loads a generated 60 x 40 photo into layer 0 with the template as current layer 1 and
 * clears undo. Photo() copies layer 0, so each step can be compared with the snapshot taken after
 * opening. Modal dialogs are answered by lambdas queued in ScriptedDialogs before the command that
 * opens them.
 */
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "platform/base/Action.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"
#include "platform/widgets/ColorEffectDialog.h"
#include "platform/widgets/CurveControl.h"
#include "platform/widgets/ListBox.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"
#include "ui/dialogs/About.h"
#include "ui/dialogs/RGBKurve.h"
#include "ui/main/SchabloneFm.h"

#include <QAccessible>
#include <QDir>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFmEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fresh window per test keeps the undo list, the toggles and the cursor from carrying
        // over between tests.
        window = std::make_unique<TmainFm>();
        window->resize(900, 700);
        curves = std::make_unique<TfmRGBKurve>();
    }

    TmainFm& W() { return *window; }
    LayeredView& View() { return window->View(); }

    // Opens a 60 x 40 photo of colour steps with the first template.
    void OpenPhoto()
    {
        const QString path = home.Root() + QStringLiteral("/pass.png");
        QImage img(60, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                img.setPixel(x, y, qRgb(40 + x * 2, 60 + y * 3, 90 + (x + y) % 50));
        ASSERT_TRUE(img.save(path, "PNG"));
        // The template chooser that opening shows is answered by picking its first row.
        dialogs.ModalAnswers.push_back([](QDialog& w) {
            static_cast<TSchabloneFm&>(w).lbSchablonen->setCurrentRow(0);
            return int(mrOk);
        });
        W().OpenImage(path);
        ASSERT_EQ(View().LayersCount(), 2);
        ASSERT_EQ(View().LayersCurrent(), 1);
        // What the opening itself left (automatic white balance) is not counted here.
        View().Proc.ClearAllUndo();
        photo = Photo();
    }
    // A deep copy, so the snapshot does not follow later edits of layer 0.
    QImage Photo() const { return window->View().Layers(0).Bitmap.Image().copy(); }
    // Calls the window's key handlers directly instead of sending Qt key events.
    void Key(bool down, int key)
    {
        if (down)
            W().ImageEnViewKeyDown(W().ImageEnView, key, Qt::NoModifier);
        else
            W().ImageEnViewKeyUp(W().ImageEnView, key, Qt::NoModifier);
    }
    bool TemplateShown() { return View().Layers(1).Visible && View().LayersCurrent() == 1; }

    // These are declared before the owning pointers, so the window and curve dialog are destroyed
    // while the temporary home and scripted dialogs still exist.
    TempHome home;
    ScriptedDialogs dialogs;
    std::unique_ptr<TmainFm> window;
    std::unique_ptr<TfmRGBKurve> curves;
    QImage photo;
};

TEST_F(MainFmEditTest, PanningKeysSwapTheCursorAndTheMouseSets)
{
    // Before the first photo the layer set is empty: nothing happens.
    const int start = View().Cursor();
    Key(true, Qt::Key_Control);
    EXPECT_EQ(View().Cursor(), start);
    EXPECT_FALSE(View().MouseInteractGeneral().testFlag(miScroll));

    OpenPhoto();
    // This cursor from after opening is the one each later release must restore.
    const int before = View().Cursor();
    // Released without panning: nothing changes.
    Key(false, Qt::Key_Space);
    EXPECT_EQ(View().Cursor(), before);

    // A held Ctrl repeats its key-down; the release brings back the cursor before it.
    for (int i = 0; i < 3; ++i)
        Key(true, Qt::Key_Control);
    // Only the first press of the repeat may save the cursor. A repeated press that saved the open
    // hand would leave the hand after the release.
    EXPECT_EQ(View().Cursor(), ViewCursor::OpenHand);
    EXPECT_TRUE(View().MouseInteractGeneral().testFlag(miScroll));
    EXPECT_FALSE(View().MouseInteractLayers().testFlag(mlMoveLayers));
    Key(false, Qt::Key_Control);
    EXPECT_EQ(View().Cursor(), before);
    // The release also restores layer moving and resizing and turns scrolling off again.
    EXPECT_EQ(View().MouseInteractLayers(), MouseInteractLayersSet(mlMoveLayers | mlResizeLayers));
    EXPECT_FALSE(View().MouseInteractGeneral().testFlag(miScroll));

    // Space while the pipette is armed: the hand, clicks do not reach the pipette; then the pipette again.
    W().acSetWhitePointExecute(W().acSetWhitePoint);
    Key(true, Qt::Key_Space);
    EXPECT_EQ(View().Cursor(), ViewCursor::OpenHand);
    // While Space holds the hand, a left click must not sample a white point, so the photo stays
    // as it was.
    W().ImageEnViewMouseDown(W().ImageEnView, Qt::LeftButton, Qt::NoModifier, 10, 10);
    EXPECT_EQ(Photo(), photo);
    Key(false, Qt::Key_Space);
    EXPECT_EQ(View().Cursor(), ViewCursor::Pipette);
    EXPECT_TRUE(W().acSetWhitePoint->Checked());
    Key(true, Qt::Key_A);
    EXPECT_EQ(View().Cursor(), ViewCursor::Pipette);
}

// An assistive tool reaches the two bar toggles as the mouse does, through the button's
// toggle action as through its press action: the command runs, the template hides, and
// the button is reported checked.
TEST_F(MainFmEditTest, BarTogglesWorkThroughTheAccessibilityInterfaceAsByMouse)
{
    // The window is shown so that the button counts as visible and the mouse click reaches it.
    W().show();
    OpenPhoto();
    enum class Way { Mouse, Press, Toggle };
    for (Action* command : {W().acShowLayer, W().acSetWhitePoint}) {
        for (const Way way : {Way::Mouse, Way::Press, Way::Toggle}) {
            SCOPED_TRACE(command->objectName().toStdString() + " way " + std::to_string(int(way)));
            auto* button = qobject_cast<QToolButton*>(W().BarManagerBar2->widgetForAction(command));
            ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_TRUE(accessible && accessible->actionInterface());
            const auto use = [&] {
                switch (way) {
                case Way::Mouse: QTest::mouseClick(button, Qt::LeftButton); break;
                case Way::Press:
                    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    break;
                case Way::Toggle:
                    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                    break;
                }
            };
            // Each way is used twice. The first use checks the command and hides the template; the
            // second unchecks it and makes the template visible and current again.
            use();
            EXPECT_TRUE(command->Checked());
            EXPECT_TRUE(accessible->state().checked);
            EXPECT_FALSE(View().Layers(1).Visible) << "the template hidden";
            use();
            EXPECT_FALSE(command->Checked());
            EXPECT_FALSE(accessible->state().checked);
            EXPECT_TRUE(TemplateShown());
        }
    }
}

TEST_F(MainFmEditTest, PipetteClickBalancesDisarmsAndShowsTheTemplate)
{
    OpenPhoto();
    // Arming hides the template, makes the photo layer current and fits the view.
    W().acSetWhitePoint->Execute();
    EXPECT_TRUE(W().acSetWhitePoint->Checked());
    EXPECT_EQ(View().Cursor(), ViewCursor::Pipette);
    EXPECT_FALSE(View().Layers(1).Visible);
    EXPECT_EQ(View().LayersCurrent(), 0);
    const double fitted = View().Zoom();
    EXPECT_DOUBLE_EQ(fitted, View().FitZoom());

    W().ImageEnViewMouseDown(W().ImageEnView, Qt::RightButton, Qt::NoModifier, 30, 30);
    EXPECT_TRUE(W().acSetWhitePoint->Checked()) << "a right click changes nothing";
    EXPECT_EQ(View().Proc.UndoCount(), 0);

    // Bitmap (20, 10) is converted to screen coordinates so the click lands on the photo whatever
    // the zoom.
    const QPointF inside = View().Bmp2Scr(QPointF(20, 10));
    W().ImageEnViewMouseDown(W().ImageEnView, Qt::LeftButton, Qt::NoModifier, int(inside.x()), int(inside.y()));
    EXPECT_NE(Photo(), photo);
    EXPECT_FALSE(W().acSetWhitePoint->Checked());
    EXPECT_EQ(View().Cursor(), ViewCursor::CrossHair);
    EXPECT_TRUE(TemplateShown());
    EXPECT_DOUBLE_EQ(View().Zoom(), fitted);
    EXPECT_TRUE(View().Proc.AutoUndo);
    // The balance leaves two undo steps. The first undo alone restores the photo exactly, and the
    // second leaves it unchanged.
    EXPECT_EQ(View().Proc.UndoCount(), 2);

    W().acUndoExecute(W().acUndo);
    EXPECT_EQ(Photo(), photo) << "one undo restores the photo byte for byte";
    EXPECT_EQ(View().LayersCurrent(), 0);
    W().acUndoExecute(W().acUndo);
    EXPECT_EQ(Photo(), photo) << "the second changes nothing visible";
    EXPECT_EQ(View().Proc.UndoCount(), 0);

    // Checking the template toggle disarms the pipette silently.
    W().acSetWhitePointExecute(W().acSetWhitePoint);
    W().acShowLayer->SetChecked(true);
    EXPECT_FALSE(W().acSetWhitePoint->Checked());
    EXPECT_EQ(View().Cursor(), ViewCursor::Pipette);
}

TEST_F(MainFmEditTest, QuarterTurnsAndBlackAndWhiteUndoInOneStep)
{
    // Before the first photo they act on the empty view.
    W().acRotateLeft->Execute();
    W().acRotateRight->Execute();
    EXPECT_TRUE(dialogs.Errors.isEmpty());

    OpenPhoto();
    // A left turn swaps 60 x 40 to 40 x 60 and leaves two undo steps, which one undo removes.
    W().acRotateLeft->Execute();
    EXPECT_EQ(View().Layers(0).Bitmap.Width(), 40);
    EXPECT_EQ(View().Layers(0).Bitmap.Height(), 60);
    EXPECT_EQ(View().LayersCurrent(), 1);
    EXPECT_EQ(View().Proc.UndoCount(), 2);
    W().acUndoExecute(W().acUndo);
    EXPECT_EQ(Photo(), photo);

    W().acRotateRight->Execute();
    // In y-down image coordinates Qt's rotate(90) is the clockwise turn that a right turn makes.
    EXPECT_EQ(Photo(), photo.transformed(QTransform().rotate(90)));

    // Black and white must leave equal channels. One undo returns to the turned photo.
    W().acSchwarzweiss->Execute();
    const QRgb p = View().Layers(0).Bitmap.Image().pixel(3, 7);
    EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
    EXPECT_EQ(View().Cursor(), ViewCursor::CrossHair);
    EXPECT_EQ(View().LayersCurrent(), 1);
    W().acUndoExecute(W().acUndo);
    EXPECT_EQ(Photo(), photo.transformed(QTransform().rotate(90)));

    // On the sheet the whole sheet turns and layer 0 stays current.
    W().IsCrop = true;
    View().LayersRemove(1);
    W().acRotateLeft->Execute();
    EXPECT_EQ(Photo(), photo);
    EXPECT_EQ(View().LayersCurrent(), 0);
}

TEST_F(MainFmEditTest, FreeRotationSnapshotsAndMakesTheTemplateCurrent)
{
    OpenPhoto();
    // Only opening the dialog leaves one undo step, makes the template current and keeps the photo
    // unchanged.
    W().acRotateDlgExecute(W().acRotateDlg);
    EXPECT_EQ(View().Proc.UndoCount(), 1);
    EXPECT_EQ(View().LayersCurrent(), 1);
    EXPECT_EQ(Photo(), photo);
}

TEST_F(MainFmEditTest, CancelledGradationAndColourLeaveThePhotoAndTheirSnapshot)
{
    OpenPhoto();
    dialogs.ModalAnswers.push_back([](QDialog& w) {
        auto& d = static_cast<TfmRGBKurve&>(w);
        CurveSet c;
        c.SetCurve(ieccRGB, {{0, 0}, {100, 200}, {255, 255}});
        d.IEColorCurve1->SetCurves(c);
        // The preview is applied before the cancel, so the cancel has a real change to undo.
        d.IEColorCurve1->FlushPreview();
        return int(mrCancel); // closed by its title bar: no reset of its own
    });
    W().acGradationExecute(W().acGradation);
    // The photo is restored, but the snapshot taken for the dialog stays on the undo list.
    EXPECT_EQ(Photo(), photo);
    EXPECT_EQ(View().Proc.UndoCount(), 1);
    EXPECT_TRUE(TemplateShown());

    dialogs.ModalAnswers.push_back([](QDialog& w) {
        auto& d = static_cast<ColorEffectDialog&>(w);
        d.Contrast->setValue(80);
        // Cancelled by its own button. This dialog also leaves its snapshot, so two steps are
        // listed and an undo still gives the photo.
        d.btnCancel->click();
        return d.result();
    });
    W().acColorConfigExecute(W().acColorConfig);
    EXPECT_EQ(Photo(), photo);
    EXPECT_EQ(View().Proc.UndoCount(), 2);
    EXPECT_TRUE(TemplateShown());
    W().acUndoExecute(W().acUndo);
    EXPECT_EQ(Photo(), photo);
}

TEST_F(MainFmEditTest, AppliedGradationAndColourAreUndoneByOneUndo)
{
    OpenPhoto();
    W().acShowLayer->Execute(); // template hidden by the toggle
    dialogs.ModalAnswers.push_back([](QDialog& w) {
        auto& d = static_cast<TfmRGBKurve&>(w);
        CurveSet c;
        c.SetCurve(ieccRGB, {{0, 0}, {100, 200}, {255, 255}});
        d.IEColorCurve1->SetCurves(c);
        // Applied by OK, so the graded photo stays while the toggle keeps the template hidden.
        d.btnOk->click();
        return d.result();
    });
    W().acGradationExecute(W().acGradation);
    const QImage graded = Photo();
    EXPECT_NE(graded, photo);
    EXPECT_FALSE(View().Layers(1).Visible) << "the toggle keeps it hidden";

    dialogs.ModalAnswers.push_back([](QDialog& w) {
        auto& d = static_cast<ColorEffectDialog&>(w);
        d.Saturation->setValue(-100);
        // Saturation -100 makes every channel equal.
        d.btnApply->click();
        return d.result();
    });
    W().acColorConfigExecute(W().acColorConfig);
    const QRgb p = View().Layers(0).Bitmap.Image().pixel(5, 5);
    EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
    EXPECT_TRUE(TemplateShown()) << "shown again, also when the toggle had hidden it";
    EXPECT_FALSE(W().acShowLayer->Checked());
    // Only the colour change is undone, giving back the graded photo.
    W().acUndoExecute(W().acUndo);
    EXPECT_EQ(Photo(), graded);
}

TEST_F(MainFmEditTest, ZoomCommandsAndTheAboutBox)
{
    OpenPhoto();
    W().acZoomFull->Execute();
    EXPECT_DOUBLE_EQ(View().Zoom(), 100);
    // At 100 %, a smaller client area must not fall back to fitting.
    View().SetClientSize(300, 200);
    View().Update();
    EXPECT_DOUBLE_EQ(View().Zoom(), 100) << "resizing keeps 100 %";
    W().acZoomFit->Execute();
    EXPECT_DOUBLE_EQ(View().Zoom(), View().FitZoom());
    // Fitting on command sets the fit zoom once but leaves automatic fitting off.
    EXPECT_FALSE(View().AutoFit);

    // The scripted answer cancels the about box, and the last recorded call names it.
    TfmAbout about;
    dialogs.ModalAnswers.push_back([](QDialog&) { return int(mrCancel); });
    W().acAbout->Execute();
    EXPECT_EQ(dialogs.Calls.back().Text, QStringLiteral("fmAbout"));
}

} // namespace
