/*
 * Pushes the wait cursor as the override on construction and pops it once, at Release or
 * destruction.
 */
#include "platform/widgets/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { Release(); }

void BusyCursor::Release()
{
    if (active)
        QGuiApplication::restoreOverrideCursor();
    active = false;
}
