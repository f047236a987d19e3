// Form setup of the settings window: controls, captions, entries, defaults, layout.
#include "ui/settings/EinstellungenFm.h"

#include "engine/PictureCount.h"
#include "platform/base/ErrorBox.h"
#include "platform/widgets/DialogShape.h"
#include "platform/widgets/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the same widget, so creating and naming a control fit in one expression.
template <class T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* CheckBox(const char* name, const QString& caption) { return Named(new QCheckBox(caption), name); }

// addItems selects the first entry of a list that was empty, so the explicit index afterwards
// decides; 0 keeps the first entry and -1 leaves none selected.
QComboBox* PickList(const char* name, const QStringList& entries, int index)
{
    auto* combo = Named(new QComboBox, name);
    combo->setEditable(false);
    combo->addItems(entries);
    combo->setCurrentIndex(index);
    return combo;
}

QLabel* Label(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    // Qt takes a buddy label from the same parent as the control's accessible name and moves focus
    // to the control through the label.
    label->setBuddy(buddy);
    return label;
}

// A folder field with its ellipsis button beside it. The label sits outside the
// field's own box, where Qt does not find it as the name, so the name is set here.
QWidget* FolderField(QLineEdit* field, const QString& label, QToolButton** button)
{
    field->setAccessibleName(label);
    auto* box = new QWidget;
    // Zero margins keep the box no larger than the field and button together.
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    *button = new QToolButton;
    (*button)->setObjectName(field->objectName() + QStringLiteral("Button"));
    (*button)->setText(QStringLiteral("…"));
    (*button)->setAccessibleName(field->objectName() + QStringLiteral(" …"));
    // Stretch 1 gives the field all extra width, while the button keeps its own size.
    row->addWidget(field, 1);
    row->addWidget(*button);
    // The caller gets the button through `button` to connect it, since the returned box only holds
    // the row.
    return box;
}

} // namespace

void TEinstellungenFm::SetupForm()
{
    ShapeFixedDialog(*this, QStringLiteral("Einstellungen"), {644, 454});

    // The window splits into the profile column on the left and the tab pages on the right, which
    // take all extra width through stretch 1.
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(6);

    auto* left = new QWidget;
    // With the column 179 pixels wide, any change of width goes to the pages.
    left->setFixedWidth(179);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // The list gets its accessible name directly; its bold title label below is also its buddy.
    ProfileListBox = Named(new ListBox, "ProfileListBox");
    ProfileListBox->setAccessibleName(QStringLiteral("Profile"));
    auto* title = Label(QStringLiteral("Profile"), ProfileListBox);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    btnNew = Named(new QPushButton(QStringLiteral("Neu")), "btnNew");
    btnDelete = Named(new QPushButton(QStringLiteral("Löschen")), "btnDelete");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnDelete);
    leftLayout->addWidget(title);
    // Stretch 1 lets the list fill the column's height between the title and the buttons.
    leftLayout->addWidget(ProfileListBox, 1);
    leftLayout->addLayout(buttons);
    main->addWidget(left);

    // Allgemein is the first tab, and FormShow selects it on every show.
    cxPageControl = Named(new QTabWidget, "cxPageControl");
    tsAllgemein = Named(new QWidget, "tsAllgemein");
    tsOptionen = Named(new QWidget, "tsOptionen");
    cxPageControl->addTab(tsAllgemein, QStringLiteral("Allgemein"));
    cxPageControl->addTab(tsOptionen, QStringLiteral("Optionen"));
    main->addWidget(cxPageControl, 1);

    // Both page setups lay out into tsAllgemein and tsOptionen, so they must run after those pages
    // are created above.
    SetupAllgemein();
    SetupOptionen();
}

void TEinstellungenFm::SetupAllgemein()
{
    auto* page = new QVBoxLayout(tsAllgemein);
    page->setSpacing(4);

    // FolderField fills these; the buttons are connected below, as no member keeps them.
    QToolButton* destinationButton = nullptr;
    QToolButton* saveButton = nullptr;
    ImageDestinationDir = Named(new QLineEdit, "ImageDestinationDir");
    ImageAutoSave = CheckBox("ImageAutoSave", QStringLiteral("Automatisch im Bildarchiv speichern"));
    ImageSaveDir = Named(new QLineEdit, "ImageSaveDir");
    ImageAutoSave2 = CheckBox("ImageAutoSave2", QStringLiteral("Automatisch speichern"));
    page->addWidget(Label(QStringLiteral("Bildarchiv Verzeichnis"), ImageDestinationDir));
    // The label text is passed again so the field inside its box still gets it as its accessible
    // name.
    page->addWidget(FolderField(ImageDestinationDir, QStringLiteral("Bildarchiv Verzeichnis"), &destinationButton));
    page->addWidget(ImageAutoSave);
    page->addWidget(Label(QStringLiteral("Bild Speichern Verzeichnis"), ImageSaveDir));
    page->addWidget(FolderField(ImageSaveDir, QStringLiteral("Bild Speichern Verzeichnis"), &saveButton));
    page->addWidget(ImageAutoSave2);
    // Both browse clicks go through Guarded, like the handlers bound in BindHandlers.
    connect(destinationButton, &QToolButton::clicked, this,
            Guarded([this] { ImageDestinationDirPropertiesButtonClick(); }));
    connect(saveButton, &QToolButton::clicked, this, Guarded([this] { ImageSaveDirPropertiesButtonClick(); }));

    // Starts with the text "Bildname"; the store records this field's Text per profile.
    FileNameEd = Named(new QLineEdit(QStringLiteral("Bildname")), "FileNameEd");
    FileNameEd->setAccessibleName(QStringLiteral("FileNameEd"));
    // The first entry is preselected; the store records only this list's index, so its entries
    // always come from here, as for FileTypCombo.
    FileVarCombo = PickList("FileVarCombo",
                            {QStringLiteral("LEER"), QStringLiteral("DATUM"), QStringLiteral("UID"),
                             QStringLiteral("Zufall 8 Zeichen"), QStringLiteral("Zufall 6 Zeichen"),
                             QStringLiteral("Zufall 4 Zeichen")},
                            0);
    FileTypCombo = PickList("FileTypCombo", {QStringLiteral("JPG"), QStringLiteral("JP2")}, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(FileNameEd, 1);
    nameRow->addWidget(Label(QStringLiteral("Variable"), FileVarCombo));
    nameRow->addWidget(FileVarCombo);
    nameRow->addWidget(Label(QStringLiteral("Format"), FileTypCombo));
    nameRow->addWidget(FileTypCombo);
    page->addLayout(nameRow);

    ScaleImageCk = CheckBox("ScaleImageCk", QStringLiteral("Bild auf Ausgabegröße der Bundesdruckerei skalieren"));
    page->addWidget(ScaleImageCk);

    // Empty here and filled by InitPropertys; with -1 nothing is selected, which SchabloneSettings
    // passes on to the palette as no default template.
    SchabloneBox = PickList("SchabloneBox", {}, -1);
    // Del is handled by the event filter installed in BindHandlers, which sets the index to -1.
    SchabloneBox->setToolTip(QStringLiteral("Schablonen, drücken Sie  ENTF um einen Eintrag zu löschen"));
    // Captions come from PictureCountCaptions with index 0 preselected; ImageAutoSave2Click
    // accepts only SinglePictureIndex.
    ImageCount = PickList("ImageCount", PictureCountCaptions(), 0);
    // Refilled from the engine by InitPropertys and again on every ShowEx.
    PrintProfileBox = PickList("PrintProfileBox", {}, -1);
    PrintProfileBox->setToolTip(QStringLiteral("Druckprofile, drücken Sie  ENTF um einen Eintrag zu löschen"));
    // Starts at 20; InitPropertys overwrites it with the engine's gap.
    FrameSize = Named(new QLineEdit(QStringLiteral("20")), "FrameSize");
    FrameSize->setAlignment(Qt::AlignRight);
    // Only digits are accepted, so no sign or blanks; an empty text is still possible while
    // editing, and GapHandOver then ignores it.
    FrameSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+")), FrameSize));

    auto* grid = new QGridLayout;
    // Extra width is shared 3 to 2, giving the pick lists on the left more room than the count and
    // gap on the right.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setVerticalSpacing(2);
    // Rows come in pairs: a caption row above its control row.
    grid->addWidget(Label(QStringLiteral("Standard Schablone"), SchabloneBox), 0, 0);
    grid->addWidget(Label(QStringLiteral("Standard Bildanzahl"), ImageCount), 0, 1);
    grid->addWidget(SchabloneBox, 1, 0);
    grid->addWidget(ImageCount, 1, 1);
    grid->addWidget(Label(QStringLiteral("Standard Druckprofil"), PrintProfileBox), 2, 0);
    grid->addWidget(Label(QStringLiteral("Bildabstand Pixel"), FrameSize), 2, 1);
    grid->addWidget(PrintProfileBox, 3, 0);
    grid->addWidget(FrameSize, 3, 1);
    page->addLayout(grid);

    PrintAfterCrop =
        CheckBox("PrintAfterCrop", QStringLiteral("Bild sofort Drucken (Nur mit Standard Druckprofil möglich)"));
    RotateBeforeTileImg =
        CheckBox("RotateBeforeTileImg",
                 QStringLiteral("Bild vor dem Druck 90° drehen (Achtung bei 10x15 nur bis max. 6 Bilder)"));
    page->addWidget(PrintAfterCrop);
    page->addWidget(RotateBeforeTileImg);
    page->addStretch(1);
}

void TEinstellungenFm::SetupOptionen()
{
    auto* page = new QVBoxLayout(tsOptionen);
    AutoWhiteBalance = CheckBox("AutoWhiteBalance", QStringLiteral("Automatischer Weißabgleich"));
    ShowBlackWhite = CheckBox("ShowBlackWhite", QStringLiteral("Schwarzweiß Funktion deaktivieren"));
    ShowGradation = CheckBox("ShowGradation", QStringLiteral("Gradation Funktion deaktivieren"));
    ShowRotate = CheckBox("ShowRotate", QStringLiteral("Schrittweise Bilddrehung deaktivieren"));
    WhiteBalancePipette = CheckBox("WhiteBalancePipette", QStringLiteral("Weißabgleich Pipette deaktivieren"));
    for (QWidget* box : {static_cast<QWidget*>(AutoWhiteBalance), static_cast<QWidget*>(ShowBlackWhite),
                         static_cast<QWidget*>(ShowGradation), static_cast<QWidget*>(ShowRotate),
                         static_cast<QWidget*>(WhiteBalancePipette)})
        page->addWidget(box);

    // The three radio buttons share this group as parent, so checking one unchecks the others.
    auto* group = Named(new QGroupBox(QStringLiteral("Bilddrehung  nach dem Öffnen")), "RotateGroup");
    auto* groupLayout = new QVBoxLayout(group);
    ImgAutoRotate = Named(new QRadioButton(QStringLiteral("Bild automatisch drehen")), "ImgAutoRotate");
    ImgRotateRight = Named(new QRadioButton(QStringLiteral("Bild nach Rechts drehen")), "ImgRotateRight");
    ImgRotateLeft = Named(new QRadioButton(QStringLiteral("Bild nach Links drehen")), "ImgRotateLeft");
    // Automatic turning is the default; SchabloneSettings reads only the left and right buttons,
    // so this default gives the palette no turn.
    ImgAutoRotate->setChecked(true);
    groupLayout->addWidget(ImgAutoRotate);
    groupLayout->addWidget(ImgRotateRight);
    groupLayout->addWidget(ImgRotateLeft);
    page->addWidget(group);
    page->addStretch(1);
}

// Registers the 21 controls kept per profile, each with the property names recorded for it.
void TEinstellungenFm::SetupStore()
{
    const QStringList checked{QStringLiteral("Checked")};
    const QStringList text{QStringLiteral("Text")};
    const QStringList index{QStringLiteral("ItemIndex")};
    // The lists filled at run time are registered with their entries and text as well as the
    // index, unlike the fixed lists that record only ItemIndex.
    const QStringList pickList{QStringLiteral("ItemIndex"), QStringLiteral("Properties.Items"), QStringLiteral("Text")};
    auto& s = cxPropertiesStore;
    s.AddItem(AutoWhiteBalance, checked);
    s.AddItem(FileNameEd, text);
    s.AddItem(FileTypCombo, index);
    s.AddItem(FileVarCombo, index);
    // The gap is kept as text, and each restore is followed by GapHandOver to pass it on to the
    // engine.
    s.AddItem(FrameSize, text);
    s.AddItem(ImageAutoSave, checked);
    s.AddItem(ImageAutoSave2, checked);
    s.AddItem(ImageCount, index);
    s.AddItem(ImageSaveDir, text);
    s.AddItem(ImgAutoRotate, checked);
    s.AddItem(ImgRotateLeft, checked);
    s.AddItem(ImgRotateRight, checked);
    s.AddItem(PrintAfterCrop, checked);
    s.AddItem(PrintProfileBox, pickList);
    s.AddItem(RotateBeforeTileImg, checked);
    s.AddItem(ScaleImageCk, checked);
    s.AddItem(SchabloneBox, pickList);
    s.AddItem(ShowBlackWhite, checked);
    s.AddItem(ShowGradation, checked);
    s.AddItem(ShowRotate, checked);
    s.AddItem(WhiteBalancePipette, checked);
}
