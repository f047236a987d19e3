#pragma once

#include <QByteArray>
#include <QFile>

// The process's memory figures, read from the kernel for the benchmarks' memory lines.
namespace bench {

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 where it cannot be read.
inline long StatusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

// Resets the kernel's peak-RSS mark, so that the next peak is that of the work after it.
inline void ResetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace bench
