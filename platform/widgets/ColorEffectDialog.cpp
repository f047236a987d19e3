/*
 * Builds a colour-adjustment dialog: a preview label beside tabbed pages of paired sliders and
 * spin boxes, and reset, apply and cancel buttons. DoPreviews prepares a reduced copy of the
 * picture, resets the sliders, sizes and places the dialog, shows it modally and, on apply, runs
 * ApplyColorEffects on the full picture with Settings(). Slider moves start a single-shot timer
 * whose timeout calls UpdatePreview, which applies the current settings to a fresh copy of the
 * source; ShowPreview then scales the result into the label. Both pictures are dropped once the
 * dialog closes.
 */
#include "platform/widgets/ColorEffectDialog.h"

#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

ColorEffectDialog::ColorEffectDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ColorEffectDialog"));
    setWindowTitle(QStringLiteral("Farben anpassen"));
    setSizeGripEnabled(true);

    PreviewLabel = new QLabel(this);
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    PreviewLabel->setAccessibleName(QStringLiteral("Vorschau"));
    PreviewLabel->setAlignment(Qt::AlignCenter);
    PreviewLabel->setMinimumSize(200, 200);
    // With an ignored size policy the label does not size itself to its pixmap, so setting a
    // pixmap scaled to the label on every resize cannot make the dialog grow.
    PreviewLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    PreviewLabel->setStyleSheet(QStringLiteral("background: #e8e8e8;"));

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // Each call adds a tab with a form layout; AddSlider parents its widgets to that page through
    // form->parentWidget().
    auto page = [this](const QString& caption) {
        auto* w = new QWidget(Pages);
        auto* form = new QFormLayout(w);
        Pages->addTab(w, caption);
        return form;
    };
    QFormLayout* contrast = page(QStringLiteral("Kontrast"));
    Contrast = AddSlider(contrast, QStringLiteral("Kontrast"), -100, 100);
    Brightness = AddSlider(contrast, QStringLiteral("Helligkeit"), -100, 100);
    QFormLayout* hsl = page(QStringLiteral("HSL"));
    Hue = AddSlider(hsl, QStringLiteral("Farbton"), -180, 180);
    Saturation = AddSlider(hsl, QStringLiteral("Sättigung"), -100, 100);
    Lightness = AddSlider(hsl, QStringLiteral("Helligkeit (HSL)"), -100, 100);
    QFormLayout* rgb = page(QStringLiteral("RGB"));
    Red = AddSlider(rgb, QStringLiteral("Rot"), -255, 255);
    Green = AddSlider(rgb, QStringLiteral("Grün"), -255, 255);
    Blue = AddSlider(rgb, QStringLiteral("Blau"), -255, 255);
    QFormLayout* equalize = page(QStringLiteral("Ausgleich"));
    Equalize = AddSlider(equalize, QStringLiteral("Stärke"), 0, 100);

    btnReset = new QPushButton(QStringLiteral("Zurücksetzen"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnApply = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnApply->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // DoPreviews applies the effects only when ShowModal returns mrOk, so Apply closes with that
    // code and Cancel with mrCancel.
    connect(btnReset, &QPushButton::clicked, this, Guarded([this] { Reset(); }));
    connect(btnApply, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* side = new QVBoxLayout;
    side->addWidget(Pages);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(PreviewLabel, 3);
    body->addLayout(side, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnReset);
    buttons->addStretch(1);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Slider moves come faster than a frame; the preview follows at most once per frame.
    previewTimer.setSingleShot(true);
    // 16 ms is about one frame at 60 Hz.
    previewTimer.setInterval(16);
    connect(&previewTimer, &QTimer::timeout, this, Guarded([this] { UpdatePreview(); }));
    resize(800, 800);
}

QSlider* ColorEffectDialog::AddSlider(QFormLayout* form, const QString& caption, int min, int max)
{
    auto* slider = new QSlider(Qt::Horizontal, form->parentWidget());
    slider->setRange(min, max);
    slider->setAccessibleName(caption);
    auto* number = new QSpinBox(form->parentWidget());
    number->setRange(min, max);
    number->setAccessibleName(caption + QStringLiteral(" (Wert)"));
    // The two connections keep slider and spin box in step; setValue signals only on a real
    // change, so the echo stops after one round trip.
    connect(slider, &QSlider::valueChanged, number, &QSpinBox::setValue);
    connect(number, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    // Spin box edits also arrive here through the slider. The timer is started only when idle, so
    // a burst of moves gives one preview 16 ms after the first move, computed with the values
    // current at that moment.
    connect(slider, &QSlider::valueChanged, this, [this] {
        if (!previewTimer.isActive())
            previewTimer.start();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(number);
    auto* label = new QLabel(caption, form->parentWidget());
    // The label's mnemonic moves focus to the slider.
    label->setBuddy(slider);
    form->addRow(label, row);
    return slider;
}

ColorEffectSettings ColorEffectDialog::Settings() const
{
    ColorEffectSettings s;
    s.Contrast = Contrast->value();
    s.Brightness = Brightness->value();
    s.Hue = Hue->value();
    s.Saturation = Saturation->value();
    s.Lightness = Lightness->value();
    s.Red = Red->value();
    s.Green = Green->value();
    s.Blue = Blue->value();
    s.Equalize = Equalize->value();
    return s;
}

// Each setValue that changes a slider starts the preview timer, so Reset and SetSettings schedule
// a preview on their own.
void ColorEffectDialog::SetSettings(const ColorEffectSettings& s)
{
    Contrast->setValue(s.Contrast);
    Brightness->setValue(s.Brightness);
    Hue->setValue(s.Hue);
    Saturation->setValue(s.Saturation);
    Lightness->setValue(s.Lightness);
    Red->setValue(s.Red);
    Green->setValue(s.Green);
    Blue->setValue(s.Blue);
    Equalize->setValue(s.Equalize);
}

void ColorEffectDialog::Reset() { SetSettings({}); }

void ColorEffectDialog::UpdatePreview()
{
    // Stopping the timer keeps a direct call from being followed by a redundant timed one.
    previewTimer.stop();
    // Starting from the untouched source each time keeps the effects from piling up over
    // successive previews.
    preview = previewSource;
    ApplyColorEffects(preview, Settings());
    ShowPreview();
}

void ColorEffectDialog::ShowPreview()
{
    if (preview.IsEmpty()) {
        PreviewLabel->clear();
        return;
    }
    // The box is measured in device pixels: a 400 x 300 label at ratio 2 scales the image to fit
    // 800 x 600, and the pixmap marked with ratio 2 then fills 400 x 300 logical pixels at full
    // sharpness.
    const QSize box = PreviewLabel->size() * PreviewLabel->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(preview.Image().scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(PreviewLabel->devicePixelRatioF());
    PreviewLabel->setPixmap(pixmap);
}

void ColorEffectDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only rescales the last preview to the new label size; the effects are not computed again.
    ShowPreview();
}

bool ColorEffectDialog::DoPreviews(Picture& picture, int formWidth, int formHeight, int formLeft, int formTop)
{
    // The preview works on a copy no larger than a screen; the full picture only on apply.
    const QImage& img = picture.Image();
    // A 4000 x 3000 picture gives a 1024 x 768 copy; an 800 x 600 picture is used as it is.
    previewSource = img.width() > PreviewSide || img.height() > PreviewSide
                        ? Picture(img.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation))
                        : picture;
    // Every call starts neutral; the timer this starts is stopped by the UpdatePreview call below.
    Reset();
    Pages->setCurrentIndex(0);
    // Zero or negative sizes fall back to 800.
    resize(formWidth > 0 ? formWidth : 800, formHeight > 0 ? formHeight : 800);
    // An explicit position needs both coordinates non-negative. Otherwise the dialog is centred on
    // its parent's window frame, then on the primary screen's available area, and last on its own
    // rectangle.
    if (formLeft >= 0 && formTop >= 0) {
        move(formLeft, formTop);
    } else {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = owner                              ? owner->frameGeometry()
                           : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                              : QRect(0, 0, width(), height());
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
    UpdatePreview();
    const bool applied = Dialogs().ShowModal(*this) == mrOk;
    if (applied)
        ApplyColorEffects(picture, Settings());
    // The copies are not needed once the dialog is closed and are released here.
    previewSource = Picture();
    preview = Picture();
    return applied;
}
