#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// The title the window system shows for a shown window: Qt appends the application's
// display name, when one is set, to every title that does not end with it already.
inline QString TitleAsShown(const QWidget& window)
{
    QString title = window.windowHandle() ? window.windowHandle()->title() : window.windowTitle();
    const QString display = QGuiApplication::applicationDisplayName();
    if (display != QCoreApplication::applicationName() && !title.endsWith(display))
        title += (title.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + display;
    return title;
}
