/*
 * Creates a unique temporary folder and points HOME and the four XDG base folders into it,
 * creating each subfolder. If the temporary folder cannot be made, the program exits with status 1
 * before any test runs.
 */
#include "tests/support/PrivateHome.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

PrivateHome::PrivateHome() : dir(QDir::tempPath() + QStringLiteral("/kadrello-test-home-XXXXXX"))
{
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a private home for the tests: %s\n", qPrintable(dir.errorString()));
        std::exit(1);
    }
    const struct
    {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_STATE_HOME", "/.local/state"},
    };
    for (const auto& f : folders) {
        const QString path = dir.path() + QLatin1String(f.folder);
        QDir().mkpath(path);
        qputenv(f.variable, QFile::encodeName(path));
    }
}
