#pragma once

#include "engine/IPropertyStore.h"
#include "platform/widgets/PropertyStore.h"

#include <QDialog>

#include <functional>

class ISettingsEngine;
class ListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Tells that the picture count changed: sender (the pick list, or none) and the new index.
using TOnPicCountChangeEvent = std::function<void(QObject* sender, int itemIndex)>;

// The settings window. Its controls are the program's settings: other windows read
// them at the moment of use. Twenty-one of them are kept per setting profile.
class TEinstellungenFm : public QDialog, public IPropertyStore
{
    Q_OBJECT
public:
    TEinstellungenFm(QWidget* owner, ISettingsEngine& data);

    int ShowEx();
    void InitPropertys(QObject* sender);
    void AktivateProfileByName(const QString& profileName, bool storeIt);

    TOnPicCountChangeEvent AnzahlChangeEvent;

    // IPropertyStore
    QString StorageName() const override { return cxPropertiesStore.StorageName; }
    void SetStorageName(const QString& fileName) override { cxPropertiesStore.StorageName = fileName; }
    void SetActive(bool active) override { cxPropertiesStore.Active = active; }

    // Handlers, public so the shell and tests can run them as the user would.
    void FormShow();
    void FormClose();
    void btnNewClick();
    void btnDeleteClick();
    void ProfileListBoxClick();
    void ImageAutoSaveClick();
    void ImageAutoSave2Click();
    void ImageDestinationDirPropertiesButtonClick();
    void ImageSaveDirPropertiesButtonClick();
    void ImageCountPropertiesChange();
    void WhiteBalancePipettePropertiesChange();
    // Gives the gap field's value to the engine when it is a whole number.
    void GapHandOver();

    PropertyStore cxPropertiesStore;

    ListBox* ProfileListBox = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QTabWidget* cxPageControl = nullptr;
    QWidget* tsAllgemein = nullptr;
    QWidget* tsOptionen = nullptr;

    QLineEdit* ImageDestinationDir = nullptr;
    QCheckBox* ImageAutoSave = nullptr;
    QLineEdit* ImageSaveDir = nullptr;
    QCheckBox* ImageAutoSave2 = nullptr;
    QLineEdit* FileNameEd = nullptr;
    QComboBox* FileVarCombo = nullptr;
    QComboBox* FileTypCombo = nullptr;
    QCheckBox* ScaleImageCk = nullptr;
    QComboBox* SchabloneBox = nullptr;
    QComboBox* ImageCount = nullptr;
    QComboBox* PrintProfileBox = nullptr;
    QLineEdit* FrameSize = nullptr;
    QCheckBox* PrintAfterCrop = nullptr;
    QCheckBox* RotateBeforeTileImg = nullptr;
    QCheckBox* AutoWhiteBalance = nullptr;
    QCheckBox* ShowBlackWhite = nullptr;
    QCheckBox* ShowGradation = nullptr;
    QCheckBox* ShowRotate = nullptr;
    QCheckBox* WhiteBalancePipette = nullptr;
    QRadioButton* ImgAutoRotate = nullptr;
    QRadioButton* ImgRotateRight = nullptr;
    QRadioButton* ImgRotateLeft = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupForm();
    void SetupAllgemein();
    void SetupOptionen();
    void SetupStore();
    void BindHandlers();
    void BrowseFolder(QLineEdit* field);
    void UpdateDeleteButton();
    // Whether the profile list holds `name`, letter case aside as the list file compares.
    bool ListHolds(const QString& name) const;

    ISettingsEngine& Data;
    QString browserFolder;
};
