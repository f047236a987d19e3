#pragma once

#include "platform/imaging/ColorEffects.h"
#include "platform/imaging/Picture.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;

// The colour-adjustment dialog: four pages (contrast with brightness, HSL, RGB,
// equalization), a live preview of a screen-sized copy beside them, a reset button
// that returns every page to neutral, "Übernehmen" and "Abbrechen" (and Esc).
// Resizable; 800 x 800 and centred on its parent unless told otherwise.
class ColorEffectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ColorEffectDialog(QWidget* parent = nullptr);

    // Shows the dialog modally for `picture` through the dialog seam. True when the
    // user applied the change, which is then in `picture` (the full picture, rows in
    // bands on every core); false leaves the picture untouched. A width or height
    // of 0 keeps the default; left/top -1 centres.
    bool DoPreviews(Picture& picture, int formWidth = 800, int formHeight = 800, int formLeft = -1, int formTop = -1);

    ColorEffectSettings Settings() const;
    void SetSettings(const ColorEffectSettings& value);
    // Every page back to neutral.
    void Reset();

    // The preview picture as last shown.
    const Picture& Preview() const { return preview; }
    // Computes the preview now instead of at the next frame.
    void UpdatePreview();

    QTabWidget* Pages = nullptr;
    QSlider* Contrast = nullptr;
    QSlider* Brightness = nullptr;
    QSlider* Hue = nullptr;
    QSlider* Saturation = nullptr;
    QSlider* Lightness = nullptr;
    QSlider* Red = nullptr;
    QSlider* Green = nullptr;
    QSlider* Blue = nullptr;
    QSlider* Equalize = nullptr;
    QLabel* PreviewLabel = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;

    // The longer side of the preview copy.
    static constexpr int PreviewSide = 1024;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSlider* AddSlider(class QFormLayout* form, const QString& caption, int min, int max);
    void ShowPreview();

    Picture previewSource;
    Picture preview;
    QTimer previewTimer;
};
