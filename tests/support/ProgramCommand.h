#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The command line that starts a program of ours: through the emulator the build runs
// its tests with (qemu-user in the 32-bit build, on any kernel), directly where there is
// none, with `args` after the program. The first element is the program to execute,
// looked up in PATH.
inline QStringList ProgramCommand(const QString& program, const QStringList& args = {})
{
    QStringList command = QStringLiteral(KADRELLO_EMULATOR).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    command << program << args;
    return command;
}

} // namespace testsupport
