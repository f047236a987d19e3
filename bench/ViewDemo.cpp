// Shows the photo view by hand: a photo with a template-like layer at opacity 60,
// its box and handles; drag and resize the layer, wheel to zoom, hold Ctrl to pan.
//   view_demo [photo] [turned]   ("turned": the layer turned by 15 degrees, turnable by its handles)
#include "platform/view/widget/PhotoView.h"

#include <QApplication>
#include <QPainter>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PhotoView w;
    w.setWindowTitle("Photo view");
    w.resize(1000, 740);
    LayeredView& v = w.View();
    v.IO.LoadFromFileAuto(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QStringLiteral(KADRELLO_SAMPLES "/photos/astronaut.png"));

    // A template as the engine draws one: coloured shapes on white, the white left out.
    v.LayersAdd(-1, -1, 0, 0);
    LayerBitmap& tpl = v.Bitmap();
    tpl.SetSize(350, 450);
    {
        QPainter p(&tpl.Image());
        p.fillRect(0, 0, 350, 450, Qt::white);
        p.setPen(QPen(QColor(0, 90, 200), 6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(85, 60, 180, 240));
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(40, 170, 310, 170);
        p.setBrush(QColor(0, 160, 0));
        p.setPen(Qt::NoPen);
        p.drawRect(0, 400, 350, 50);
    }
    v.Proc.AutoUndo = false;
    v.Proc.SetTransparentColors(qRgb(255, 255, 255), qRgb(255, 255, 255), 0);
    v.Layers(1).PosX = 80;
    v.Layers(1).PosY = 20;
    v.Layers(1).Transparency = 60;
    v.LayersDrawBox = true;
    v.ForceALTkey = true;
    v.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    if (argc > 2 && QByteArray(argv[2]) == "turned") {
        v.Layers(1).Rotate = 15;
        v.SetMouseInteractLayers(mlMoveLayers | mlRotateLayers);
    }
    v.OnLayerNotify = [&v](int layer, LayerEvent e) {
        if (e == ielMoved)
            v.Update();
        (void)layer;
    };
    int oldCursor = v.Cursor();
    w.OnKeyDown = [&](int key) {
        if ((key == Qt::Key_Control || key == Qt::Key_Space) && (v.MouseInteractLayers() & mlMoveLayers)) {
            oldCursor = v.Cursor();
            v.SetCursor(ViewCursor::OpenHand);
            v.SetMouseInteractGeneral(miScroll);
        }
    };
    w.OnKeyUp = [&](int key) {
        if ((key == Qt::Key_Control || key == Qt::Key_Space) && (v.MouseInteractGeneral() & miScroll)) {
            v.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
            v.SetCursor(oldCursor);
        }
    };
    w.show();
    v.FitOnce();
    return app.exec();
}
