/*
 * Centres a window over its owner's top-level window, or over the main window, unless that window
 * is itself.
 */
#include "ui/main/MainCenter.h"

#include "ui/main/MainFm.h"

#include <QWidget>

void CenterOverMainWindow(QWidget& window)
{
    const QWidget* over = window.parentWidget() ? window.parentWidget()->window() : mainFm;
    if (over == nullptr || over == &window)
        return;
    window.move(over->frameGeometry().center() - window.rect().center());
}
