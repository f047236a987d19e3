#include "ui/main/MainFm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Biometrische Kadrello Prof"));
    TmainFm mainFm;
    mainFm.show();
    return QApplication::exec();
}
