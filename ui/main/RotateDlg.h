#pragma once

#include "engine/IRotateDialog.h"

#include <QDialog>

class LayeredView;
class PhotoView;
class QPushButton;
class ViewProcessor;

// The free-rotation dialog: a preview in which the user turns a copy of the photo
// with the mouse. The engine fills the preview, shows the dialog modally and turns
// the photo only on mrOk ("Übernehmen"); "Abbrechen" and Esc give mrCancel.
class TfmRotateDlg : public QDialog, public IRotateDialog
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

    // What the engine uses: the preview, and showing the dialog through the dialog seam.
    LayeredView& Preview() override { return View(); }
    int ShowModal() override;

protected:
    void showEvent(QShowEvent* event) override;
};

// The free-rotation dialog of this run; set while one exists.
extern TfmRotateDlg* fmRotateDlg;
