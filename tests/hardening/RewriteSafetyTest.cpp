#include "tests/hardening/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

// Every file the program rewrites must hold its old content or its new content whole
// after a kill at any moment, and its old content after a write that ran out of disk.
namespace {

struct Rewrite
{
    const char* kind;
    const char* fileName;
};

const Rewrite rewrites[] = {
    {"profile-list", "Profiles.ini"}, {"profile-list", "Printerprofiles42.ini"}, {"position", "qjx.ini"},
    {"profile", "profileA1B2.TMP"},   {"template", "Biometrisch_35x45.msk"},     {"photo", "2026_03_00042.jpg"},
    {"keywords", "archived.jpg"},
};

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class RewriteSafety : public ::testing::TestWithParam<Rewrite>
{
protected:
    QTemporaryDir dir;
    QString file;
    QByteArray a, b;
    // How long the child took to start and write the new content once.
    std::chrono::microseconds onceB{};

    // Writes the content `which` once into `path`; the exit status.
    int Once(const QString& path, const char* which, long limit = 0, QString* errors = nullptr)
    {
        ChildProcess child(QStringLiteral(KADRELLO_REWRITE_DRIVER),
                           {QString::fromLatin1(GetParam().kind), path, QStringLiteral("once"), QLatin1String(which)},
                           limit);
        const int status = child.Wait();
        if (errors)
            *errors = child.Errors();
        return status;
    }

    // The two contents as they stand after rewriting a file that held the other one.
    void SetUp() override
    {
        file = dir.filePath(QString::fromLatin1(GetParam().fileName));
        ASSERT_EQ(Once(file, "A"), 0);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Once(file, "B"), 0);
        onceB = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        b = Bytes(file);
        ASSERT_EQ(Once(file, "A"), 0);
        a = Bytes(file);
        ASSERT_NE(a, b);
        ASSERT_GT(b.size(), a.size()) << "the full-disk case needs the new content to be the larger";
    }
};

TEST_P(RewriteSafety, AKillAtAnyMomentLeavesTheOldOrTheNewContentWhole)
{
    std::mt19937 random(20261217);
    // Kills spread over about two writes of the new content, however loaded the machine
    // is, so that some land after a whole write.
    std::uniform_int_distribution<long> delayUs(0, std::max<long>(40000, 2 * long(onceB.count())));
    int sawNew = 0;
    for (int round = 0; round < 50; ++round) {
        ChildProcess child(QStringLiteral(KADRELLO_REWRITE_DRIVER), {QString::fromLatin1(GetParam().kind), file});
        ASSERT_TRUE(child.WaitReady()) << child.Errors().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        child.Kill();
        child.Wait();
        const QByteArray now = Bytes(file);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes, neither content";
        sawNew += now == b;
    }
    // Not a check of the writer, only that the kills landed at different moments.
    EXPECT_GT(sawNew, 0);
}

TEST_P(RewriteSafety, AFullDiskLeavesTheOldContentAndSaysWhy)
{
    QString errors;
    const long limit = (a.size() + b.size()) / 2;
    EXPECT_NE(Once(file, "B", limit, &errors), 0);
    // The system's reason, not "Unknown error".
    EXPECT_TRUE(errors.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << errors.toStdString();
    EXPECT_EQ(Bytes(file), a);
}

INSTANTIATE_TEST_SUITE_P(Files, RewriteSafety, ::testing::ValuesIn(rewrites), [](const auto& param) {
    QString name = QString::fromLatin1(param.param.fileName);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return name.toStdString();
});

} // namespace
