#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"
#include "tests/db/ArchiveDbFixture.h"
#include "tests/support/ProgramCommand.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Starts the archiving child and returns its pid once it has archived its first picture.
// The child runs through the build's emulator where there is one, so the 32-bit run
// starts it the same way on every kernel.
pid_t StartChild(const QString& archive)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<QByteArray> words;
    for (const QString& word : testsupport::ProgramCommand(QStringLiteral(KILL_CHILD), {archive}))
        words.push_back(word.toLocal8Bit());
    std::vector<char*> args;
    for (QByteArray& word : words)
        args.push_back(word.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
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
    std::printf("archive_kill_child starts as: %s\n",
                qPrintable(testsupport::ProgramCommand(QStringLiteral(KILL_CHILD)).join(QLatin1Char(' '))));
    for (int round = 0; round < 50; ++round) {
        const pid_t pid = StartChild(archive);
        ASSERT_GT(pid, 0) << "round " << round;
#if defined(__i386__)
        // The 32-bit child runs under qemu-user even where this kernel could run it
        // itself, so every machine takes the path that one without 32-bit support needs.
        if (round == 0) {
            const QString executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
            EXPECT_TRUE(QFileInfo(executable).fileName().startsWith(QStringLiteral("qemu-i386")))
                << "the child runs as " << executable.toStdString();
        }
#endif
        usleep(useconds_t(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
    }

    SqliteDatabase db(home.DataHome() + QStringLiteral("/Kadrello/Database/QJXImageBase.sqlite"));
    ExpectIndexesSound(db);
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
