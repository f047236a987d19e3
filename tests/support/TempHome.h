#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points XDG_CONFIG_HOME (the registry files), XDG_DATA_HOME (the data folder) and
// TMPDIR at folders inside one temporary folder for the object's life, and puts the
// old values back afterwards. Use it as a fixture member so no test touches the
// user's own files.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString Root() const { return dir.path(); }
    QString ConfigHome() const { return dir.path() + QStringLiteral("/config"); }
    QString DataHome() const { return dir.path() + QStringLiteral("/data"); }
    QString TempPath() const { return dir.path() + QStringLiteral("/tmp"); }

private:
    QTemporaryDir dir;
    QByteArray oldConfig, oldData, oldTmp;
    bool hadConfig, hadData, hadTmp;
};
