/*
 * The free-rotation dialog: a fixed-size preview view sits above a row of two buttons whose clicks
 * end the dialog with mrOk or mrCancel. The preview lets the mouse move and rotate layers, and it
 * stretches and shrinks the picture to fit. The constructor registers the instance in the global
 * fmRotateDlg. The destructor clears that global, and the engine's RotateDialog pointer, only
 * while they still point at this dialog. ShowModal goes through the dialog seam, and every showing
 * centres the dialog over the main window.
 */
#include "ui/main/RotateDlg.h"

#include "engine/Data.h"
#include "platform/base/DialogSeam.h"
#include "platform/base/ModalResult.h"
#include "platform/view/widget/PhotoView.h"
#include "platform/widgets/DialogShape.h"
#include "ui/main/MainCenter.h"

#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

TfmRotateDlg* fmRotateDlg = nullptr;

TfmRotateDlg::TfmRotateDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmRotateDlg"));
    ShapeFixedDialog(*this, QStringLiteral("Bild drehen"), {307, 395});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PrevImageEnView = new PhotoView;
    PrevImageEnView->setObjectName(QStringLiteral("PrevImageEnView"));
    PrevImageEnView->setFixedSize(307, 354);
    layout->addWidget(PrevImageEnView);
    // The pointer reaches into the preview widget's view, so it stays usable only as long as
    // PrevImageEnView lives.
    ImageEnProc = &View().Proc;

    auto* buttonRow = new QWidget;
    buttonRow->setObjectName(QStringLiteral("ButtonRow"));
    buttonRow->setFixedHeight(41);
    btnOk = new QPushButton(QStringLiteral("Übernehmen"), buttonRow);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(8, 8, 83, 25);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), buttonRow);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(97, 8, 80, 25);
    layout->addWidget(buttonRow);

    // Esc rejects the dialog, which the dialog seam reports as mrCancel.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    NoDefaultButton(*this);

    View().Background = palette().color(QPalette::Button);
    View().BackgroundStyle = iebsSoftShadow;
    View().SetMouseInteractLayers(mlMoveLayers | mlRotateLayers);
    View().AutoStretch = true;
    View().AutoShrink = true;
    View().PixelGrid = true;

    FormCreate(this);
    fmRotateDlg = this;
}

TfmRotateDlg::~TfmRotateDlg()
{
    // Compared first, so destroying an older dialog does not unregister a newer one that has
    // replaced it in the global.
    if (fmRotateDlg == this)
        fmRotateDlg = nullptr;
    if (Data && Data->RotateDialog == this)
        Data->RotateDialog = nullptr;
}

int TfmRotateDlg::ShowModal() { return Dialogs().ShowModal(*this); }

void TfmRotateDlg::showEvent(QShowEvent* event)
{
    // Centred on every showing, spontaneous ones included.
    CenterOverMainWindow(*this);
    QDialog::showEvent(event);
}

LayeredView& TfmRotateDlg::View() { return PrevImageEnView->View(); }

void TfmRotateDlg::FormCreate(QObject* /*Sender*/)
{
    // A turned layer is drawn with its frame; the view always draws turned layers
    // smoothed with bicubic filtering.
    View().LayersDrawBox = true;
}
