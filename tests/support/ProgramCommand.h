#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The command line that starts a program of ours: through the emulator the build runs
// its tests with (qemu-user in the 32-bit build, on any kernel), directly where there is
// none. The first element is the program to execute, looked up in PATH.
inline QStringList ProgramCommand(const QString& program)
{
    QStringList command = QStringLiteral(KADRELLO_EMULATOR).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    command << program;
    return command;
}

} // namespace testsupport
