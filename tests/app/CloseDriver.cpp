// A driver that Qt loads into the real program for the smoke test, through Qt's own
// testability hook: with QT_LOAD_TESTABILITY=1 the application loads the library
// "qttestability" (found through LD_LIBRARY_PATH) and calls qt_testability_init. Users
// never set that variable, so the program itself carries no test code.
//
// It waits until the main window is shown and then runs the window's own close command,
// as its menu entry or shortcut would.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

QWidget* ShownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("mainFm") && widget->isVisible() && widget->windowHandle() &&
            widget->windowHandle()->isExposed())
            return widget;
    }
    return nullptr;
}

void Report(const QString& text)
{
    std::printf("close driver: %s\n", qPrintable(text));
    std::fflush(stdout);
}

} // namespace

extern "C" Q_DECL_EXPORT void qt_testability_init()
{
    // Called while the application object is built; the windows come later, so the
    // driver looks for the shown main window from the event loop.
    auto* poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        QWidget* window = ShownMainWindow();
        if (!window)
            return;
        poll->stop();
        auto* close = window->findChild<QAction*>(QStringLiteral("acClose"));
        if (!close) {
            Report(QStringLiteral("main window \"%1\" has no command acClose").arg(window->windowTitle()));
            QApplication::exit(3);
            return;
        }
        Report(QStringLiteral("main window \"%1\" shown, running acClose").arg(window->windowTitle()));
        close->trigger();
    });
    poll->start();
}
