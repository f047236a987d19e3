#pragma once

#include <QDialog>

class LayeredView;
class PhotoView;
class QPushButton;
class ViewProcessor;

// The free-rotation dialog: a preview in which the user turns a copy of the photo
// with the mouse. The engine fills the preview, shows the dialog modally and turns
// the photo only on mrOk ("Übernehmen"); "Abbrechen" and Esc give mrCancel.
class TfmRotateDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfmRotateDlg(QWidget* owner = nullptr);
    ~TfmRotateDlg() override;

    PhotoView* PrevImageEnView = nullptr;
    // The preview's processor and undo list.
    ViewProcessor* ImageEnProc = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // The preview view's model.
    LayeredView& View();

    void FormCreate(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
};

// The free-rotation dialog of this run; set while one exists.
extern TfmRotateDlg* fmRotateDlg;
