/*
 * Runs a program as a forked child whose stdout and stderr come back to the parent through two
 * pipes, with an optional file-size limit set in the child alone. WaitReady reads stdout a byte at
 * a time up to the first newline, and Errors drains stderr until end of file. Wait reaps the child
 * once. The destructor kills and reaps a child still running, then closes both read ends.
 */
#include "tests/hardening/ChildProcess.h"

#include "tests/support/ProgramCommand.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

ChildProcess::ChildProcess(const QString& program, const QStringList& args, long fileSizeLimit)
{
    int outPipe[2], errPipe[2];
    // On failure pid stays -1, so Kill and Wait do nothing.
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return;
    // Arguments are converted before the fork; `storage` owns the bytes that `argv` points into,
    // so it must outlive the exec call.
    std::vector<QByteArray> storage;
    for (const QString& a : testsupport::ProgramCommand(program, args))
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        // The child closes the read ends and the parent closes the write ends below, so the
        // parent's reads see end of file once the child exits.
        close(outPipe[0]);
        close(errPipe[0]);
        if (fileSizeLimit > 0) {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
            // child.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execvp(argv[0], argv.data());
        // Reached only if exec fails; _exit skips the exit handlers of the copied process.
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    out = outPipe[0];
    err = errPipe[0];
}

ChildProcess::~ChildProcess()
{
    if (pid > 0 && !reaped) {
        Kill();
        Wait();
    }
    if (out >= 0)
        close(out);
    if (err >= 0)
        close(err);
}

bool ChildProcess::WaitReady()
{
    char c;
    while (read(out, &c, 1) == 1)
        if (c == '\n')
            return true;
    return false;
}

void ChildProcess::Kill()
{
    if (pid > 0 && !reaped)
        kill(pid, SIGKILL);
}

int ChildProcess::Wait()
{
    int status = 0;
    if (pid <= 0 || reaped)
        return -1;
    waitpid(pid, &status, 0);
    // Marked as reaped so that the destructor does not kill or wait again.
    reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QString ChildProcess::Errors()
{
    QByteArray all;
    char buffer[4096];
    ssize_t n;
    while ((n = read(err, buffer, sizeof buffer)) > 0)
        all.append(buffer, n);
    return QString::fromLocal8Bit(all);
}
