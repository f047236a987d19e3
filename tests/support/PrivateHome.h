#pragma once

#include <QTemporaryDir>

// A home of the test program's own for its whole run: HOME and the XDG folders point
// into one temporary folder, removed at the end. Qt writes there too (the file dialog's
// history in QtProject.conf, font caches), so a test run leaves the user's home as it
// found it. Declare it first thing in main, before any Qt object exists; programs the
// tests start inherit it.
class PrivateHome
{
public:
    PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    QTemporaryDir dir;
};
