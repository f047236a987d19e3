/*
 * Lets printing tests use a CUPS queue backed by CUPS-PDF. It names the queue, reports why the
 * queue cannot be used, waits for jobs and finds the PDF a job produced, and lists the titles of
 * finished jobs. Job counts and titles come from cupsGetJobs2 on the default server, and the
 * output folder is read from the CUPS-PDF configuration files. WaitForPdf needs the job submitted
 * first; one three-minute deadline covers both draining the queue and finding the file.
 */
#include "tests/support/PdfQueue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

// Picks the queue's own configuration file, /etc/cups/cups-pdf-kadrello.conf.
const QString Instance = QStringLiteral("kadrello");

// Where CUPS-PDF puts the files of this user's jobs: the queue's own configuration,
// else the general one, else its default ~/PDF.
QString OutputFolder()
{
    // Takes the user name and home from the password database; without an entry the name is empty
    // and the home falls back to Qt's home path.
    const passwd* pw = getpwuid(getuid());
    const QString user = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    const QString home = pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath();
    QString out = QStringLiteral("${HOME}/PDF");
    for (const QString& conf :
         {QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(Instance), QStringLiteral("/etc/cups/cups-pdf.conf")}) {
        QFile file(conf);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Within one file the last Out line wins; a file without one lets the search go on to the
        // next file.
        bool found = false;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(QStringLiteral("Out "))) {
                out = line.mid(4).trimmed();
                found = true;
            }
        // Stops at the first file that sets Out, so the queue's own file overrides the general
        // one.
        if (found)
            break;
    }
    // Expands the placeholders: "${HOME}/PDF" with home /home/u gives /home/u/PDF.
    return out.replace(QStringLiteral("${USER}"), user).replace(QStringLiteral("${HOME}"), home);
}

int ActiveJobs(const QByteArray& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    // A failed query gives a negative count, so zero is passed to cupsFreeJobs instead.
    cupsFreeJobs(n > 0 ? n : 0, jobs);
    return n;
}

} // namespace

namespace PdfQueue {

QString Name()
{
    const QString fromEnv = qEnvironmentVariable("KADRELLO_PDF_QUEUE");
    // An empty variable counts as unset.
    return fromEnv.isEmpty() ? QStringLiteral("Kadrello_PDF") : fromEnv;
}

QString Missing()
{
    QString why;
    const QPrinterInfo info = QPrinterInfo::printerInfo(Name());
    // Checks that the queue exists before checking its state; only the Error and Aborted states
    // count as stopped.
    if (info.isNull())
        why = QStringLiteral("no CUPS queue \"%1\": start it with scripts/cups-pdf-queue.sh start").arg(Name());
    else if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        why = QStringLiteral("CUPS queue \"%1\" is stopped").arg(Name());
    // CI sets the queue up and must not pass by skipping.
    if (!why.isEmpty() && qEnvironmentVariableIsSet("KADRELLO_REQUIRE_PDF_QUEUE"))
        ADD_FAILURE() << why.toStdString();
    return why;
}

QString WaitForPdf(const QString& title)
{
    const QByteArray queue = Name().toUtf8();
    // A generous bound for a loaded machine; the jobs normally finish in seconds.
    const QDateTime until = QDateTime::currentDateTimeUtc().addSecs(180);
    // Polls every 100 ms until the queue is idle or the deadline passes; a failed query returns a
    // negative count, which ends the loop at once and is caught by the check below.
    while (ActiveJobs(queue) > 0 && QDateTime::currentDateTimeUtc() < until)
        QThread::msleep(100);
    EXPECT_EQ(ActiveJobs(queue), 0) << "the print job did not finish";
    const QString folder = OutputFolder();
    QFileInfo newest;
    // CUPS-PDF writes the file as the job ends; look a little while for it to appear.
    while (QDateTime::currentDateTimeUtc() < until) {
        // Among PDFs whose names contain the title, keeps the most recently modified one.
        for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
            if (f.fileName().contains(title) && (!newest.exists() || f.lastModified() > newest.lastModified()))
                newest = f;
        if (newest.exists())
            break;
        QThread::msleep(100);
    }
    EXPECT_TRUE(newest.exists()) << "no PDF for \"" << title.toStdString() << "\" in " << folder.toStdString();
    // Empty when nothing matched by the deadline, which the expectation above has already
    // reported.
    return newest.exists() ? newest.absoluteFilePath() : QString();
}

QStringList FinishedJobTitles()
{
    cups_job_t* jobs = nullptr;
    // Only completed jobs are listed; a failed query gives a negative count, so the loop never
    // runs and the list is empty.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Name().toUtf8().constData(), 0, CUPS_WHICHJOBS_COMPLETED);
    QStringList titles;
    for (int i = 0; i < n; ++i)
        titles << QString::fromUtf8(jobs[i].title ? jobs[i].title : "");
    cupsFreeJobs(n > 0 ? n : 0, jobs);
    return titles;
}

} // namespace PdfQueue
