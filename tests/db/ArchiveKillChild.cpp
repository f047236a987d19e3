// Archives one small picture after another until it is killed. Prints "ready" once
// the first picture is archived, so the parent kills it while it is at work.
#include "engine/Data.h"
#include "platform/view/LayeredView.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QGuiApplication app(argc, argv);
    TData data;
    data.InitSystem();
    LayeredView view;
    view.IEBitmap() = LayerBitmap(Picture(420, 540, QColor(200, 150, 120)));
    view.IO.Params.SetDpi(300);
    const QString archive = QString::fromLocal8Bit(argv[1]);
    for (int i = 0;; ++i) {
        data.SaveImageToArchiv(view, archive, QStringLiteral("Kill\r\n%1").arg(i), QStringLiteral("Kill"));
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
