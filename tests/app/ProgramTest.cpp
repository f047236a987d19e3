// Starts the real program, lets the close driver close its shown main window through
// the close command, and checks how it ended. The program is started through popen:
// in the 32-bit run this test itself runs under qemu-user, where QProcess cannot
// start programs, and the program is started through the same emulator.
#include "platform/base/IniFile.h"
#include "tests/support/ProgramCommand.h"
#include "tests/support/TempHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace {

QString Quoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

struct Finished
{
    int status = -1;
    QString output;
};

// Runs `command` through the shell and returns its wait status and its output
// (standard output and error together).
Finished RunCommand(const QString& command)
{
    Finished run;
    FILE* pipe = popen((command + QStringLiteral(" 2>&1")).toLocal8Bit().constData(), "r");
    if (!pipe)
        return run;
    QByteArray output;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, qsizetype(count));
    run.status = pclose(pipe);
    run.output = QString::fromLocal8Bit(output);
    return run;
}

// The shell command that starts the program with the close driver loaded.
QString ShellCommand()
{
    QString libraryPath = QStringLiteral(KADRELLO_CLOSE_DRIVER_DIR);
    const QString inherited = qEnvironmentVariable("LD_LIBRARY_PATH");
    if (!inherited.isEmpty())
        libraryPath += QLatin1Char(':') + inherited;
    // The limit only ends a run that hangs (a driver that was not loaded never closes
    // the window); it ends with status 124 then.
    QString command =
        QStringLiteral("timeout -k 10 600 env QT_QPA_PLATFORM=offscreen QT_LOAD_TESTABILITY=1 LD_LIBRARY_PATH=%1 ")
            .arg(Quoted(libraryPath));
    QStringList quoted;
    for (const QString& word : testsupport::ProgramCommand(QStringLiteral(KADRELLO_PROGRAM_FILE)))
        quoted << Quoted(word);
    return command + quoted.join(QLatin1Char(' '));
}

} // namespace

TEST(Program, ClosesThroughItsCloseCommandAndStoresTheWindowPosition)
{
    TempHome home;
    const Finished run = RunCommand(ShellCommand());

    ASSERT_TRUE(WIFEXITED(run.status)) << "wait status " << run.status << "\n" << qPrintable(run.output);
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << qPrintable(run.output);
    // The driver saw the shown window and closed it; the program did not end on its own.
    EXPECT_TRUE(run.output.contains(QStringLiteral("shown, running acClose"))) << qPrintable(run.output);

    const QString positionFile = home.DataHome() + QStringLiteral("/Kadrello/qjx.ini");
    ASSERT_TRUE(QFileInfo(positionFile).isFile()) << qPrintable(positionFile);
    const IniFile ini(positionFile);
    EXPECT_GT(ini.ReadInteger(QStringLiteral("mainFm"), QStringLiteral("Width"), 0), 0);
    EXPECT_GT(ini.ReadInteger(QStringLiteral("mainFm"), QStringLiteral("Height"), 0), 0);
}
