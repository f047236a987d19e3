// The photo view in the main window and the template layer over the photo: showing and
// hiding it, keeping a moved template on the photo, turning the photo from the palette.
#include "ui/main/MainFm.h"

#include "engine/CommandImages.h"
#include "platform/base/Action.h"
#include "platform/base/ErrorBox.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"
#include "platform/widgets/DropFileTarget.h"

#include <QFrame>
#include <QVBoxLayout>

void TmainFm::CreatePhotoView()
{
    ImageEnView = new PhotoView(Panel1);
    ImageEnView->setObjectName(QStringLiteral("ImageEnView"));
    ImageEnView->setAccessibleName(QStringLiteral("Bild"));
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ImageEnView);
    // Hidden until the first photo; nothing hides it again.
    ImageEnView->setVisible(false);
    LayeredView& view = View();
    view.Background = Qt::white;
    view.BackgroundStyle = iebsSoftShadow;
    view.OnLayerNotify = [this](int layer, LayerEvent event) {
        RunGuarded([&] { ImageEnViewLayerNotify(ImageEnView, layer, event); });
    };

    dropFileTarget = new DropFileTarget(Panel1);
    dropFileTarget->setObjectName(QStringLiteral("DropFileTarget"));
    dropFileTarget->OnDrop = [this](QObject* Sender, const QStringList& Files, Qt::DropAction& Effect) {
        RunGuarded([&] { DropFileTargetDrop(Sender, Files, Effect); });
    };
    BindEditCommands();
}

void TmainFm::ShowLayer(bool Value)
{
    LayeredView& view = View();
    if (view.LayersCount() < 2)
        return;
    view.Layers(1).Visible = Value;
    view.Layers(1).VisibleBox = Value;
    if (Value) {
        view.SetLayersCurrent(1);
        if (acShowLayer->Checked())
            acShowLayer->SetChecked(false);
    } else {
        view.SetLayersCurrent(0);
    }
    view.Update();
}

void TmainFm::acShowLayerExecute(Action* Sender)
{
    // Checked means the template is hidden; the picture follows the checked state.
    Sender->SetChecked(!Sender->Checked());
    ShowLayer(!Sender->Checked());
}

void TmainFm::ImageEnViewLayerNotify(QObject* /*Sender*/, int layer, int event)
{
    // Only a finished move is kept on the photo; a resized template may stick out.
    LayeredView& view = View();
    if (event != ielMoved || layer < 0 || layer >= view.LayersCount())
        return;
    ViewLayer& l = view.Layers(layer);
    const int w0 = view.Layers(0).Bitmap.Width();
    const int h0 = view.Layers(0).Bitmap.Height();
    if (l.PosX < 0)
        l.PosX = 0;
    if (l.PosY < 0)
        l.PosY = 0;
    if (l.PosX + l.Width() > w0)
        l.PosX = w0 - l.Width();
    if (l.PosY + l.Height() > h0)
        l.PosY = h0 - l.Height();
    view.Update();
}

void TmainFm::SchabloneRotateImage(QObject* /*Sender*/, int Angle)
{
    LayeredView& view = View();
    view.Proc.Rotate(Angle, true, proc::Filter::Fast);
    acZoomFit->Execute();
}
