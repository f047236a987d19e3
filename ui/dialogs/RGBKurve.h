#pragma once

#include <QDialog>
#include <QString>

class CurveControl;
class LayeredView;
class ListBox;
class QComboBox;
class QLabel;
class QPushButton;

// The RGB curve dialog: tone curves for all colours and for red, green and blue,
// previewed live on the photo, and named presets kept as ".acv" files in the
// engine's curve folder.
class TfmRGBKurve : public QDialog
{
    Q_OBJECT
public:
    explicit TfmRGBKurve(QWidget* owner = nullptr);
    ~TfmRGBKurve() override;

    CurveControl* IEColorCurve1 = nullptr;
    QComboBox* cbChannel = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnResetAll = nullptr;
    QLabel* labPreset = nullptr;
    ListBox* cbPreset2 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // Runs the dialog on the view's current layer; mrOk keeps the curves in it.
    int ShowEx(LayeredView& PrevImage);

    void FormCreate(QObject* Sender);
    void btnOkClick(QObject* Sender);
    void btnCancelClick(QObject* Sender);
    void cbChannelChange(QObject* Sender);
    void btnResetClick(QObject* Sender);
    void btnResetAllClick(QObject* Sender);
    void cbPreset2Click(QObject* Sender);
    void btnAddClick(QObject* Sender);
    void btnUpdateClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadCurvePresets();
    // Appends an entry; it keeps the name of its file in the folder.
    void AddPreset(const QString& name, const QString& fileName);
    // The file of the entry at `row`.
    QString PresetFile(int row) const;
    // The preset folder, read from the engine when the dialog is made.
    QString presetFolder;
};

// The RGB curve dialog of this run; set while one exists.
extern TfmRGBKurve* fmRGBKurve;
