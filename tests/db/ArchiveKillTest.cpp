#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts the archiving child and returns its pid once it has archived its first picture.
pid_t StartChild(const QString& archive)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const QByteArray program = QByteArray(KILL_CHILD);
    const QByteArray folder = archive.toLocal8Bit();
    char* args[] = {const_cast<char*>(program.constData()), const_cast<char*>(folder.constData()), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.constData(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return -1;
    }
    char buffer[16];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    close(pipeFds[0]);
    return n > 0 ? pid : -pid;
}

// Kills the archiving at random moments; afterwards the database is sound and every
// row names a file that exists. A file without a row may be left behind.
TEST(ArchiveKillTest, AKillDuringArchivingNeverLeavesARowWithoutItsFile)
{
    TempHome home;
    const QString archive = home.Root() + QStringLiteral("/Archiv");
    ASSERT_TRUE(QDir().mkpath(archive));
    std::mt19937 random(20260307);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    for (int round = 0; round < 50; ++round) {
        const pid_t pid = StartChild(archive);
        ASSERT_GT(pid, 0) << "round " << round;
        usleep(useconds_t(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
    }

    SqliteDatabase db(home.DataHome() + QStringLiteral("/Kadrello/Database/QJXImageBase.sqlite"));
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    SqlStatement rows = db.Prepare(QStringLiteral("SELECT ID, ImgAblage, ImgName, length(ImgThumb) FROM ImgDB"));
    int count = 0;
    while (rows.Step()) {
        ++count;
        const QString path = archive + QLatin1Char('/') + rows.Text(1) + QLatin1Char('/') + rows.Text(2);
        EXPECT_FALSE(rows.Text(2).isEmpty()) << "row " << rows.Int(0) << " without its file name";
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        EXPECT_GT(rows.Int(3), 0) << "row " << rows.Int(0) << " without its thumbnail";
    }
    // Every child archived at least once before it was killed.
    EXPECT_GE(count, 50);
}

} // namespace
