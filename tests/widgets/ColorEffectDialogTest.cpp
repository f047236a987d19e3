/*
 * Runs ColorEffectDialog::DoPreviews twice with scripted answers. The first run changes contrast
 * and cancels, so it must return false and leave the picture untouched. The second sets settings
 * and applies, so it must return true and give the same pixels as ApplyColorEffects with those
 * settings on the full picture.
 */
#include "platform/widgets/ColorEffectDialog.h"

#include "tests/support/ScriptedDialogs.h"

#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Red and green follow x and y, so every colour effect changes some pixels.
Picture Photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    return Picture(img);
}

TEST(ColorEffectDialogTest, CancelLeavesThePictureApplyChangesIt)
{
    ScriptedDialogs dialogs;
    ColorEffectDialog dlg;
    const Picture original = Photo(1500, 900);

    Picture pic = original;
    // Each queued answer runs when the dialog opens modally, and its return value is the result
    // code that DoPreviews sees.
    dialogs.ModalAnswers.push_back([](QDialog& w) {
        auto& d = static_cast<ColorEffectDialog&>(w);
        EXPECT_EQ(d.size(), QSize(800, 800));
        EXPECT_EQ(d.Pages->count(), 4);
        EXPECT_LE(std::max(d.Preview().Width(), d.Preview().Height()), ColorEffectDialog::PreviewSide)
            << "the preview works on a screen-sized copy";
        d.Contrast->setValue(40);
        d.UpdatePreview();
        d.btnCancel->click();
        return d.result();
    });
    EXPECT_FALSE(dlg.DoPreviews(pic));
    EXPECT_EQ(pic.Image(), original.Image());

    ColorEffectSettings chosen;
    chosen.Saturation = -60;
    chosen.Green = 12;
    dialogs.ModalAnswers.push_back([&](QDialog& w) {
        auto& d = static_cast<ColorEffectDialog&>(w);
        // The contrast set in the first run must not carry over.
        EXPECT_TRUE(d.Settings().IsNeutral()) << "every opening starts neutral";
        d.Hue->setValue(90);
        d.btnReset->click();
        EXPECT_TRUE(d.Settings().IsNeutral());
        d.SetSettings(chosen);
        d.btnApply->click();
        return d.result();
    });
    EXPECT_TRUE(dlg.DoPreviews(pic));
    Picture expected = original;
    ApplyColorEffects(expected, chosen);
    EXPECT_EQ(pic.Image(), expected.Image()) << "the full picture gets the chosen settings";
}

} // namespace
