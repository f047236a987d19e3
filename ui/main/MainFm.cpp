#include "MainFm.h"

TmainFm::TmainFm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainFm"));
    setWindowTitle(QStringLiteral("Kadrello 6.0 Prof"));
    resize(772, 675);
}

TmainFm::~TmainFm() = default;
