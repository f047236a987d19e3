// The free-rotation dialog: its answers and its preview.
#include "ui/main/RotateDlg.h"

#include "engine/Data.h"

#include "platform/base/ModalResult.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

enum class Answer { Apply, Cancel, Escape };

// One parameter row holds the test name, how the dialog is closed, and the result code that the
// finished signal must carry.
struct AnswerCase
{
    const char* name;
    Answer how;
    int result;
};

class RotateDlgAnswers : public ::testing::TestWithParam<AnswerCase>
{ };

TEST_P(RotateDlgAnswers, EndWithTheirModalResult)
{
    TfmRotateDlg dlg;
    // Constructing the dialog makes it the one that fmRotateDlg points to.
    EXPECT_EQ(fmRotateDlg, &dlg);
    dlg.show();
    QSignalSpy finished(&dlg, &QDialog::finished);
    switch (GetParam().how) {
    case Answer::Apply: QTest::mouseClick(dlg.btnOk, Qt::LeftButton); break;
    case Answer::Cancel: QTest::mouseClick(dlg.btnCancel, Qt::LeftButton); break;
    case Answer::Escape: QTest::keyClick(&dlg, Qt::Key_Escape); break;
    }
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_EQ(finished.count(), 1);
    // The first argument of the single finished signal is the result code the dialog closed with.
    EXPECT_EQ(finished.at(0).at(0).toInt(), GetParam().result);
}

// Escape rejects; the dialog seam reports a rejected window as mrCancel.
const AnswerCase AnswerCases[] = {
    {"Apply", Answer::Apply, mrOk},
    {"Cancel", Answer::Cancel, mrCancel},
    {"Escape", Answer::Escape, QDialog::Rejected},
};

// The row name becomes the test-name suffix, for example
// Cases/RotateDlgAnswers.EndWithTheirModalResult/Apply.
INSTANTIATE_TEST_SUITE_P(Cases, RotateDlgAnswers, ::testing::ValuesIn(AnswerCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RotateDlg, PreviewTurnsLayersWithTheMouseAndKeepsItsOwnUndo)
{
    TfmRotateDlg dlg;
    LayeredView& view = dlg.View();
    EXPECT_EQ(dlg.PrevImageEnView->size(), QSize(307, 354));
    EXPECT_EQ(view.MouseInteractLayers(), MouseInteractLayersSet(mlMoveLayers | mlRotateLayers));
    EXPECT_TRUE(view.LayersDrawBox);

    view.Layers(0).Bitmap = LayerBitmap(20, 10, Qt::red);
    // ImageEnProc works on the preview view, so one Rotate leaves exactly one undo entry in that
    // view's own processor.
    dlg.ImageEnProc->Rotate(30, true, proc::Filter::Bicubic);
    EXPECT_EQ(view.Proc.UndoCount(), 1);
}

TEST(RotateDlg, EngineFillsItAndShowsItThroughTheDialogSeam)
{
    TempHome home;
    ScriptedDialogs dialogs;
    TData data;
    TfmRotateDlg dlg;
    data.RotateDialog = &dlg;
    LayeredView photo;
    photo.Layers(0).Bitmap = LayerBitmap(400, 300, Qt::darkGray);
    // The answer runs while RotateImage shows the dialog. By then the 400 x 300 photo has been
    // added as a second layer scaled to 300 x 225, and turning that layer by -90 and answering
    // mrOk applies the turn.
    dialogs.ModalAnswers = {[&dlg](QDialog& w) {
        EXPECT_EQ(&w, &dlg);
        EXPECT_EQ(dlg.View().LayersCount(), 2);
        EXPECT_EQ(dlg.View().Layers(1).Rect(), QRect(0, 0, 300, 225));
        dlg.View().Layers(1).Rotate = -90;
        return int(mrOk);
    }};
    data.RotateImage(photo);
    // The -90 turn swaps the full-size photo's sides, so 400 x 300 becomes 300 x 400 rather than
    // the preview's 225 x 300.
    EXPECT_EQ(photo.Layers(0).Bitmap.Image().size(), QSize(300, 400));
    // After the answer, the preview is back to its single base layer.
    EXPECT_EQ(dlg.View().LayersCount(), 1);

    // A dialog that goes is no longer the engine's.
    {
        // second is destroyed at the end of this scope while data.RotateDialog still refers to it,
        // and the check below needs the pointer cleared.
        TfmRotateDlg second;
        data.RotateDialog = &second;
    }
    EXPECT_EQ(data.RotateDialog, nullptr);
}

} // namespace
