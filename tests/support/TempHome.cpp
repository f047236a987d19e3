/*
 * Redirects XDG_CONFIG_HOME, XDG_DATA_HOME and TMPDIR into fresh subfolders of a temporary folder
 * for the object's life. On destruction it restores each variable: the saved value if it was set,
 * otherwise unset.
 */
#include "tests/support/TempHome.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Tells unset apart from set-but-empty, so a variable that was absent is removed rather than left
// empty.
void Restore(const char* name, bool had, const QByteArray& value)
{
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}

} // namespace

TempHome::TempHome()
    : oldConfig(qgetenv("XDG_CONFIG_HOME")),
      oldData(qgetenv("XDG_DATA_HOME")),
      oldTmp(qgetenv("TMPDIR")),
      hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
      hadTmp(qEnvironmentVariableIsSet("TMPDIR"))
{
    for (const QString& path : {ConfigHome(), DataHome(), TempPath()})
        QDir().mkpath(path);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigHome()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(DataHome()));
    qputenv("TMPDIR", QFile::encodeName(TempPath()));
}

TempHome::~TempHome()
{
    Restore("XDG_CONFIG_HOME", hadConfig, oldConfig);
    Restore("XDG_DATA_HOME", hadData, oldData);
    Restore("TMPDIR", hadTmp, oldTmp);
}
