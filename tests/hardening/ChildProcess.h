#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// The rewrite driver as a child process: started, waited for, killed. Plain fork and
// exec rather than QProcess, so that a resource limit can be set for the child alone.
class ChildProcess
{
public:
    // Starts `program` with `args`; with a positive `fileSizeLimit` the child may write
    // no file larger than that many bytes (writes beyond fail instead of raising SIGXFSZ).
    ChildProcess(const QString& program, const QStringList& args, long fileSizeLimit = 0);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Blocks until the child has printed its first line; false when it ended first.
    bool WaitReady();
    void Kill();
    // The exit status, or -1 when the child did not exit normally.
    int Wait();
    QString Errors();

private:
    pid_t pid = -1;
    int out = -1;
    int err = -1;
    bool reaped = false;
};
