/*
 * Runs the settings window: the constructor builds the controls and connects them to their
 * handlers, and ShowEx refreshes the print profile list, shows the window modally, then stores the
 * active profile and hands over the archive folder and the gap. The two auto-save boxes check
 * their folder, count and name fields and uncheck themselves with a message when a check fails.
 * Del in four pick lists clears their selection through an event filter. Folder browsing keeps the
 * last valid folder in browserFolder across calls.
 */
#include "ui/settings/EinstellungenFm.h"

#include "engine/ArchivPath.h"
#include "engine/ISettingsEngine.h"
#include "engine/PictureCount.h"
#include "engine/Profiles.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ErrorBox.h"
#include "platform/widgets/DialogShape.h"
#include "platform/widgets/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// The order matters: SetupForm creates the controls that SetupStore registers and BindHandlers
// connects, and both dereference them.
TEinstellungenFm::TEinstellungenFm(QWidget* owner, ISettingsEngine& data) : QDialog(owner), Data(data)
{
    setObjectName(QStringLiteral("EinstellungenFm"));
    SetupForm();
    SetupStore();
    BindHandlers();
    NoDefaultButton(*this);
}

void TEinstellungenFm::BindHandlers()
{
    connect(ImageAutoSave, &QCheckBox::clicked, this, Guarded([this] { ImageAutoSaveClick(); }));
    connect(ImageAutoSave2, &QCheckBox::clicked, this, Guarded([this] { ImageAutoSave2Click(); }));
    connect(ImageCount, &QComboBox::currentIndexChanged, this, [this] { ImageCountPropertiesChange(); });
    connect(WhiteBalancePipette, &QCheckBox::toggled, this, [this] { WhiteBalancePipettePropertiesChange(); });
    connect(btnNew, &QPushButton::clicked, this, Guarded([this] { btnNewClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, Guarded([this] { btnDeleteClick(); }));
    connect(ProfileListBox, &ListBox::Click, this, Guarded([this] { ProfileListBoxClick(); }));
    // The filter sees Del before the combo box does; see eventFilter.
    for (QComboBox* combo : {SchabloneBox, PrintProfileBox, FileVarCombo, FileTypCombo})
        combo->installEventFilter(this);
}

bool TEinstellungenFm::eventFilter(QObject* watched, QEvent* event)
{
    // Del clears the selection of the pick lists that may stay empty.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
            // Index -1 leaves no entry selected, and returning true keeps the key from reaching
            // the combo box.
            combo->setCurrentIndex(-1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TEinstellungenFm::ShowEx()
{
    // The old index is kept because clear() drops the selection; if the refreshed list is shorter,
    // such as index 4 with 3 names, nothing is selected, and -1 stays -1.
    const int index = PrintProfileBox->currentIndex();
    QStringList names;
    Data.Profiles().GetPrinterProfileList(names);
    PrintProfileBox->clear();
    PrintProfileBox->addItems(names);
    PrintProfileBox->setCurrentIndex(index < PrintProfileBox->count() ? index : -1);

    // FormShow runs before the modal loop and FormClose after it, whatever the result, so the
    // archive folder and gap are handed over on cancel too.
    RunGuarded([this] { FormShow(); });
    const int result = Dialogs().ShowModal(*this);
    RunGuarded([this] { FormClose(); });
    GapHandOver();
    return result;
}

void TEinstellungenFm::FormShow()
{
    cxPageControl->setCurrentWidget(tsAllgemein);
    // Reloads the selected profile without storing the current controls first.
    if (QListWidgetItem* item = ProfileListBox->currentItem(); item && item->isSelected())
        AktivateProfileByName(item->text(), false);
}

void TEinstellungenFm::FormClose()
{
    // Skips storing while no storage file is set, judged by PropertyStore's empty name.
    if (cxPropertiesStore.StorageName != QLatin1String(PropertyStore::EmptyStorageName))
        cxPropertiesStore.StoreTo();
    SetArchivPath(ImageDestinationDir->text());
}

namespace {

// Checks a folder field; returns the message of the first failure or an empty text.
QString FolderFailure(const QLineEdit* field)
{
    // The empty check comes first, so an empty field gets its own message, not the invalid-folder
    // one.
    if (field->text().isEmpty())
        return QStringLiteral("Bitte geben Sie ein Verzeichnis an!");
    if (!QFileInfo(field->text()).isDir())
        return QStringLiteral("Das Verzeichnis ist ungültig!");
    return {};
}

void Refuse(QCheckBox* box, const QString& message)
{
    // The box is unchecked after the message, so a refused auto-save does not stay on.
    ShowMessage(message);
    box->setChecked(false);
}

} // namespace

void TEinstellungenFm::ImageAutoSaveClick()
{
    // Only switching the box on is checked; switching it off needs no folder.
    if (!ImageAutoSave->isChecked())
        return;
    if (const QString failure = FolderFailure(ImageDestinationDir); !failure.isEmpty())
        Refuse(ImageAutoSave, failure);
}

void TEinstellungenFm::ImageAutoSave2Click()
{
    if (!ImageAutoSave2->isChecked())
        return;
    QString failure = FolderFailure(ImageSaveDir);
    // Each check runs only while none failed before, so the message shown is the first failure in
    // the order folder, picture count, file name.
    if (failure.isEmpty() && ImageCount->currentIndex() != SinglePictureIndex)
        failure = QStringLiteral("Die Bildanzahl muss 1x1 betragen!");
    if (failure.isEmpty() && FileNameEd->text().isEmpty())
        failure = QStringLiteral("Geben Sie einen Dateinamen an!");
    if (!failure.isEmpty())
        Refuse(ImageAutoSave2, failure);
}

void TEinstellungenFm::BrowseFolder(QLineEdit* field)
{
    // An existing folder in the field becomes the browser's start; otherwise the last chosen
    // folder is used.
    if (!field->text().isEmpty() && QFileInfo(field->text()).isDir())
        browserFolder = field->text();
    QString folder = browserFolder;
    // browserFolder and the field change only when the dialog returns true, so a cancelled browse
    // leaves both as they were.
    if (Dialogs().BrowseFolder(QStringLiteral("Docuvane Ablage Ordner"), folder)) {
        browserFolder = folder;
        field->setText(folder);
    }
}

void TEinstellungenFm::ImageDestinationDirPropertiesButtonClick() { BrowseFolder(ImageDestinationDir); }

void TEinstellungenFm::ImageSaveDirPropertiesButtonClick() { BrowseFolder(ImageSaveDir); }

void TEinstellungenFm::ImageCountPropertiesChange()
{
    // Without a listener bound, the change is reported to no one.
    if (AnzahlChangeEvent)
        AnzahlChangeEvent(ImageCount, ImageCount->currentIndex());
}

// Connected to toggled, so setChecked(true) runs this once more, when the condition no longer
// holds and nothing changes.
void TEinstellungenFm::WhiteBalancePipettePropertiesChange()
{
    // While the automatic white balance is on, the pipette stays switched off.
    if (AutoWhiteBalance->isChecked() && !WhiteBalancePipette->isChecked())
        WhiteBalancePipette->setChecked(true);
}

void TEinstellungenFm::GapHandOver()
{
    bool ok = false;
    // A text that does not parse, such as an empty field or a digit run too long for int, leaves
    // the engine's gap as it was.
    const int gap = FrameSize->text().toInt(&ok, 10);
    if (ok)
        Data.SetFramesize(gap);
}
