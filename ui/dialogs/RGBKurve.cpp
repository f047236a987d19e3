/*
 * Runs the curves window: a curve control edits the RGB and per-channel curves of a photo view
 * with a live preview, next to a list of curve presets stored as .acv files in the engine's common
 * curve folder. ShowEx points the control at the view's bitmap, resets all curves, shows the
 * window modally and, on mrOk, flushes the preview into the view; the preview target is cleared on
 * every exit. Cancel and Esc reset and flush the curves before closing, while the title bar closes
 * without resetting. Presets are loaded once at construction, and each entry keeps its file name
 * under Qt::UserRole.
 */
#include "ui/dialogs/RGBKurve.h"

#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"
#include "platform/imagefiles/CurvePresetFile.h"
#include "platform/view/LayeredView.h"
#include "platform/widgets/CurveControl.h"
#include "platform/widgets/DialogShape.h"
#include "platform/widgets/ListBox.h"
#include "ui/main/MainCenter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

TfmRGBKurve* fmRGBKurve = nullptr;

namespace {
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}
} // namespace

TfmRGBKurve::TfmRGBKurve(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmRGBKurve"));
    ShapeFixedDialog(*this, QStringLiteral("RGB Kurve"), {661, 443});
    setWindowFlag(Qt::WindowStaysOnTopHint);

    IEColorCurve1 = new CurveControl(this);
    IEColorCurve1->setObjectName(QStringLiteral("IEColorCurve1"));
    IEColorCurve1->move(0, 0);
    IEColorCurve1->ShowFrame = true;
    IEColorCurve1->ShowHistogram = true;
    IEColorCurve1->ShowDiagonal = true;
    IEColorCurve1->ShowCursorSight = true;
    IEColorCurve1->PointColor = Qt::red;

    // All controls on the right share the column x = 412 with width 241, which ends at 653.
    const int x = 412, w = 241;
    cbChannel = new QComboBox(this);
    cbChannel->setObjectName(QStringLiteral("cbChannel"));
    cbChannel->setAccessibleName(QStringLiteral("Kanal"));
    cbChannel->addItems(
        {QStringLiteral("RGB"), QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    cbChannel->setCurrentIndex(0);
    cbChannel->setGeometry(x, 8, w, 24);
    btnReset = Button(this, "btnReset", QStringLiteral("Kanal zurücksetzen"), {x, 40, w, 25});
    btnResetAll = Button(this, "btnResetAll", QStringLiteral("Alles zurücksetzen"), {x, 71, w, 25});
    labPreset = new QLabel(QStringLiteral("Vorlagen"), this);
    labPreset->setObjectName(QStringLiteral("labPreset"));
    labPreset->setGeometry(x, 108, w, 17);
    cbPreset2 = new ListBox(this);
    cbPreset2->setObjectName(QStringLiteral("cbPreset2"));
    cbPreset2->setAccessibleName(QStringLiteral("Vorlagen"));
    cbPreset2->setGeometry(x, 127, w, 228);
    cbPreset2->setUniformItemSizes(true);
    cbPreset2->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));
    labPreset->setBuddy(cbPreset2);
    // Example: (241 - 12) / 3 = 76. With two 6 px gaps the buttons start at 412, 494 and 576, and
    // the last one ends at 652, inside the column.
    const int bw = (w - 12) / 3;
    btnAdd = Button(this, "btnAdd", QStringLiteral("Neu"), {x, 361, bw, 25});
    btnUpdate = Button(this, "btnUpdate", QStringLiteral("Update"), {x + bw + 6, 361, bw, 25});
    btnDelete = Button(this, "btnDelete", QStringLiteral("Löschen"), {x + 2 * (bw + 6), 361, bw, 25});

    auto* bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("BottomBar"));
    bottomBar->setGeometry(0, 402, 661, 41);
    btnOk = Button(bottomBar, "btnOk", QStringLiteral("Ok"), {486, 8, 80, 25});
    btnCancel = Button(bottomBar, "btnCancel", QStringLiteral("Cancel"), {573, 8, 80, 25});

    connect(btnOk, &QPushButton::clicked, this, Guarded([this] { btnOkClick(btnOk); }));
    connect(btnCancel, &QPushButton::clicked, this, Guarded([this] { btnCancelClick(btnCancel); }));
    // The combo's index goes straight to SetChannel, so the item order RGB, Red, Green, Blue has
    // to match the channel numbers SetChannel takes.
    connect(cbChannel, &QComboBox::currentIndexChanged, this, Guarded([this] { cbChannelChange(cbChannel); }));
    connect(btnReset, &QPushButton::clicked, this, Guarded([this] { btnResetClick(btnReset); }));
    connect(btnResetAll, &QPushButton::clicked, this, Guarded([this] { btnResetAllClick(btnResetAll); }));
    connect(cbPreset2, &ListBox::Click, this, Guarded([this] { cbPreset2Click(cbPreset2); }));
    connect(btnAdd, &QPushButton::clicked, this, Guarded([this] { btnAddClick(btnAdd); }));
    connect(btnUpdate, &QPushButton::clicked, this, Guarded([this] { btnUpdateClick(btnUpdate); }));
    connect(btnDelete, &QPushButton::clicked, this, Guarded([this] { btnDeleteClick(btnDelete); }));

    // No button answers Enter; Esc is "Cancel" (keyPressEvent).
    NoDefaultButton(*this);

    // The folder is fixed at construction. It is empty without Data, and then no presets are
    // listed.
    presetFolder = Data ? Data->CommonCurveSavePath : QString();
    FormCreate(this);
    fmRGBKurve = this;
}

TfmRGBKurve::~TfmRGBKurve()
{
    if (fmRGBKurve == this)
        fmRGBKurve = nullptr;
}

void TfmRGBKurve::showEvent(QShowEvent* event)
{
    CenterOverMainWindow(*this);
    QDialog::showEvent(event);
}

void TfmRGBKurve::keyPressEvent(QKeyEvent* event)
{
    // Esc presses "Cancel", whose reset of the curves the plain rejection would skip.
    if (event->matches(QKeySequence::Cancel)) {
        // click() emits clicked, so btnCancelClick runs exactly as it does for a mouse click.
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmRGBKurve::reject()
{
    // Closing by the title bar: cancelled, the curves as they are; the caller's undo
    // puts the photo back.
    done(mrCancel);
}

void TfmRGBKurve::FormCreate(QObject* /*Sender*/)
{
    IEColorCurve1->PointFill = QColor(); // hollow
    LoadCurvePresets();
}

void TfmRGBKurve::LoadCurvePresets()
{
    // When the folder is missing the list is not even cleared, so it keeps whatever it held
    // before.
    if (presetFolder.isEmpty() || !QDir(presetFolder).exists())
        return;
    cbPreset2->clear();
    // "*.acv" is matched without regard to case, so each entry keeps its file's own
    // name: "Warm.ACV" is read, written and deleted as that file, not as "Warm.acv".
    QStringList files =
        QDir(presetFolder).entryList({QStringLiteral("*.acv")}, QDir::Files | QDir::Hidden | QDir::System);
    // Strips the four characters of ".acv": "Warm.ACV" gives "Warm".
    const auto nameOf = [](const QString& file) { return file.left(file.size() - 4); };
    // Names are compared ignoring case, and ties fall back to the case-sensitive file name.
    // Example: "warm.acv" and "Warm.acv" tie on the name, and "Warm.acv" sorts first because 'W'
    // is below 'w'.
    std::sort(files.begin(), files.end(), [&nameOf](const QString& a, const QString& b) {
        const int byName = nameOf(a).compare(nameOf(b), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a < b;
    });
    for (const QString& file : files)
        AddPreset(nameOf(file), file);
    // The first preset is selected but not applied; the curves change only when a preset is
    // clicked.
    if (cbPreset2->count() > 0)
        cbPreset2->setCurrentRow(0);
}

void TfmRGBKurve::AddPreset(const QString& name, const QString& fileName)
{
    auto* item = new QListWidgetItem(name, cbPreset2);
    item->setData(Qt::UserRole, fileName);
}

QString TfmRGBKurve::PresetFile(int row) const
{
    // row must be a valid list row; every caller checks ItemIndex against -1 first. The folder is
    // prefixed here because entries store only file names.
    return presetFolder + QLatin1Char('/') + cbPreset2->item(row)->data(Qt::UserRole).toString();
}

int TfmRGBKurve::ShowEx(LayeredView& PrevImage)
{
    // The view's bitmap is given as the source first, then as the preview target, with a repaint
    // of the view as the callback.
    IEColorCurve1->AssignSource(PrevImage.IEBitmap());
    Picture& target = PrevImage.IEBitmap();
    IEColorCurve1->SetPreviewTarget(&target, [&PrevImage] { PrevImage.Repaint(); });
    int result = mrCancel;
    try {
        // Each session starts from reset curves, flushed to the view before the window appears.
        IEColorCurve1->ResetAllCurves();
        IEColorCurve1->FlushPreview();
        result = Dialogs().ShowModal(*this);
        // Only mrOk flushes again and updates the view; after a cancel the view is not updated
        // here.
        if (result == mrOk) {
            IEColorCurve1->FlushPreview();
            PrevImage.Update();
        }
    } catch (...) {
        // The target is cleared on both paths, so the control keeps no pointer to the view's
        // bitmap once ShowEx has ended; the exception is then rethrown.
        IEColorCurve1->SetPreviewTarget(nullptr);
        throw;
    }
    IEColorCurve1->SetPreviewTarget(nullptr);
    return result;
}

void TfmRGBKurve::btnOkClick(QObject* /*Sender*/) { done(mrOk); }

void TfmRGBKurve::btnCancelClick(QObject* /*Sender*/)
{
    IEColorCurve1->ResetAllCurves();
    IEColorCurve1->FlushPreview();
    done(mrCancel);
}

void TfmRGBKurve::cbChannelChange(QObject* /*Sender*/) { IEColorCurve1->SetChannel(cbChannel->currentIndex()); }

// Only the channel selected in the control is reset; the others keep their curves.
void TfmRGBKurve::btnResetClick(QObject* /*Sender*/) { IEColorCurve1->ResetChannelCurve(IEColorCurve1->Channel()); }

void TfmRGBKurve::btnResetAllClick(QObject* /*Sender*/) { IEColorCurve1->ResetAllCurves(); }

void TfmRGBKurve::cbPreset2Click(QObject* /*Sender*/)
{
    // The selection, not the focused entry: Ctrl+click may have taken it away.
    const int row = cbPreset2->ItemIndex();
    if (row < 0)
        return;
    // Resetting first means the preset is loaded onto reset curves, not on top of the current
    // edits.
    IEColorCurve1->ResetAllCurves();
    IEColorCurve1->LoadCurveFromFile(PresetFile(row));
}

void TfmRGBKurve::btnAddClick(QObject* /*Sender*/)
{
    QString name;
    if (!Dialogs().InputQuery(QStringLiteral("Kurven Name"), QStringLiteral("Vergeben Sie einen eindeutigen Namen"),
                              name) ||
        name.isEmpty())
        return;
    // The preset of exactly that name is replaced. Without one, a listed name in other
    // case is that preset, as on a file system that ignores case; "Warm" and "warm" can
    // both be there all the same, and then the one typed is meant.
    int row = -1;
    // Example: with "Warm" and "warm" listed, typing "warm" finds row 1 in this exact pass, while
    // "WARM" finds nothing here and matches row 0 in the case-insensitive pass below.
    for (int i = 0; i < cbPreset2->count() && row < 0; ++i)
        if (cbPreset2->item(i)->text() == name)
            row = i;
    for (int i = 0; i < cbPreset2->count() && row < 0; ++i)
        if (cbPreset2->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
            row = i;
    if (row >= 0) {
        // An existing preset is overwritten without asking, and its file keeps its own name.
        IEColorCurve1->SaveCurveToFile(PresetFile(row));
    } else {
        const QString path = CurvePresetFile::PresetPath(presetFolder, name);
        IEColorCurve1->SaveCurveToFile(path);
        // The new entry is appended at the end of the list, not in sorted order, and keeps only
        // the file name PresetPath produced.
        AddPreset(name, QFileInfo(path).fileName());
        row = cbPreset2->count() - 1;
    }
    cbPreset2->setCurrentRow(row);
}

void TfmRGBKurve::btnUpdateClick(QObject* /*Sender*/)
{
    const int row = cbPreset2->ItemIndex();
    if (row < 0)
        return;
    IEColorCurve1->SaveCurveToFile(PresetFile(row));
    // The focus returns to the list, so the updated preset stays the focused entry.
    cbPreset2->setFocus();
}

void TfmRGBKurve::btnDeleteClick(QObject* /*Sender*/)
{
    const int row = cbPreset2->ItemIndex();
    if (row < 0)
        return;
    if (Dialogs().Confirm(QStringLiteral("Möchten Sie diese Vorlage löschen?"), false) == mrNo)
        return;
    const QString file = PresetFile(row);
    // The entry is removed before the file, and the selection is cleared afterwards, so Update and
    // Delete do nothing until another preset is chosen.
    delete cbPreset2->takeItem(row);
    cbPreset2->setCurrentRow(-1);
    cbPreset2->clearSelection();
    QFile::remove(file);
}
