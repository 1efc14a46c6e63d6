#include "runtime/StartOptions.h"
#include "runtime/FirstCopy.h"
#include "runtime/FolderLock.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <future>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using rt::StartPlan;

const rt::StartPlaces kPlaces{QStringLiteral("/home/ayse/loto"),
                              QStringLiteral("/home/ayse/.local/share/Kelvorenta/velokran")};

StartPlan plan(QStringList args) {
    args.prepend(QStringLiteral("velokran"));
    return rt::planStart(args, kPlaces);
}

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

TEST(StartOptions, ChoosesTheFolder) {
    struct Case {
        QStringList args;
        QString folder;
        bool dataFolder;
    } cases[] = {
        {{}, QStringLiteral("/home/ayse/loto"), false},
        {{QStringLiteral("--dir"), QStringLiteral("kolonlar/../yeni")},
         QStringLiteral("/home/ayse/loto/yeni"),
         false},
        {{QStringLiteral("--dir=/tmp/x/")}, QStringLiteral("/tmp/x"), false},
        {{QStringLiteral("-d"), QStringLiteral("/srv")}, QStringLiteral("/srv"), false},
        {{QStringLiteral("--data-folder")}, kPlaces.dataFolder, true},
    };
    for (const Case& c : cases) {
        const StartPlan p = plan(c.args);
        EXPECT_EQ(p.action, StartPlan::Action::Run) << c.args.join(' ').toStdString();
        EXPECT_EQ(p.folder, c.folder) << c.args.join(' ').toStdString();
        EXPECT_EQ(p.dataFolder, c.dataFolder);
    }
}

TEST(StartOptions, HelpNamesTheFolderItWouldUseAndEnds) {
    const StartPlan here = plan({QStringLiteral("--help")});
    EXPECT_EQ(here.action, StartPlan::Action::Exit);
    EXPECT_EQ(here.exitCode, 0);
    EXPECT_FALSE(here.toStderr);
    EXPECT_TRUE(here.output.contains(QStringLiteral("--dir")));
    EXPECT_TRUE(here.output.contains(QStringLiteral("--data-folder")));
    EXPECT_TRUE(here.output.endsWith(QStringLiteral("\n  /home/ayse/loto\n")));

    const StartPlan elsewhere =
        plan({QStringLiteral("--dir"), QStringLiteral("/srv"), QStringLiteral("-h")});
    EXPECT_TRUE(elsewhere.output.endsWith(QStringLiteral("\n  /srv\n")));
}

TEST(StartOptions, VersionAndRefusalsEnd) {
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    const StartPlan version = plan({QStringLiteral("--version")});
    EXPECT_EQ(version.action, StartPlan::Action::Exit);
    EXPECT_TRUE(version.output.contains(QStringLiteral("9.8.7")));

    for (const QStringList& args :
         {QStringList{QStringLiteral("--bogus")}, QStringList{QStringLiteral("--dir")},
          QStringList{QStringLiteral("--dir"), QStringLiteral("/a"),
                      QStringLiteral("--data-folder")}}) {
        const StartPlan p = plan(args);
        EXPECT_EQ(p.action, StartPlan::Action::Exit) << args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_TRUE(p.toStderr);
        EXPECT_FALSE(p.output.isEmpty());
    }
}

TEST(StartOptions, FolderProblems) {
    testing_support::TempDir temp;
    const QString dir = qpath(temp.path());
    EXPECT_TRUE(rt::folderProblem(dir).isEmpty());
    EXPECT_TRUE(rt::folderProblem(dir + QStringLiteral("/yok")).contains(QStringLiteral("yok")));
    testing_support::writeBytes(temp.path() / "dosya", {1});
    EXPECT_TRUE(
        rt::folderProblem(dir + QStringLiteral("/dosya")).contains(QStringLiteral("klasör değil")));
    if (geteuid() != 0) { // root writes anywhere
        std::filesystem::create_directory(temp.path() / "salt");
        chmod((temp.path() / "salt").c_str(), 0555);
        EXPECT_TRUE(rt::folderProblem(dir + QStringLiteral("/salt"))
                        .contains(QStringLiteral("yazılamıyor")));
        chmod((temp.path() / "salt").c_str(), 0755);
    }
}

TEST(FolderLock, OneHolderPerFolderWhateverItsSpelling) {
    testing_support::TempDir locks, data;
    std::filesystem::create_directory(data.path() / "a");
    std::filesystem::create_directory_symlink(data.path() / "a", data.path() / "link");
    const QString lockDir = qpath(locks.path());

    rt::FolderLock first(qpath(data.path() / "a"), lockDir);
    ASSERT_TRUE(first.tryLock());
    rt::FolderLock sameViaLink(qpath(data.path() / "link"), lockDir);
    rt::FolderLock sameWithDots(qpath(data.path() / "a" / ".." / "a"), lockDir);
    EXPECT_EQ(sameViaLink.lockPath(), first.lockPath());
    EXPECT_EQ(sameWithDots.lockPath(), first.lockPath());
    EXPECT_FALSE(sameViaLink.tryLock());
    EXPECT_FALSE(sameWithDots.tryLock());
    EXPECT_EQ(sameViaLink.holder(), QCoreApplication::applicationPid());

    rt::FolderLock other(qpath(data.path()), lockDir);
    EXPECT_NE(other.lockPath(), first.lockPath());
    EXPECT_TRUE(other.tryLock());
    // The lock lives beside the others, never in the user's folder.
    EXPECT_TRUE(std::filesystem::is_empty(data.path() / "a"));
}

// Run as a separate process by the test below: holds the lock on the folder it is given and
// waits to be killed, as a copy of the program that crashes would.
TEST(FolderLock, HolderProcess) {
    const QByteArray folder = qgetenv("VELOKRAN_TEST_HOLD");
    if (folder.isEmpty())
        GTEST_SKIP() << "only as the holder of the test below";
    rt::FolderLock lock(QString::fromLocal8Bit(folder),
                        QString::fromLocal8Bit(qgetenv("VELOKRAN_TEST_LOCKS")));
    ASSERT_TRUE(lock.tryLock());
    std::puts("held");
    std::fflush(stdout);
    QThread::sleep(60);
}

TEST(FolderLock, ALiveCopyKeepsTheFolderAndACrashedOneLeavesItFree) {
    testing_support::TempDir locks, data;
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELOKRAN_TEST_HOLD"), qpath(data.path()));
    env.insert(QStringLiteral("VELOKRAN_TEST_LOCKS"), qpath(locks.path()));
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=FolderLock.HolderProcess")});
    ASSERT_TRUE(holder.waitForStarted());
    while (!holder.readAllStandardOutput().contains("held"))
        ASSERT_TRUE(holder.waitForReadyRead(20000));

    rt::FolderLock second(qpath(data.path()), qpath(locks.path()));
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.holder(), holder.processId());

    holder.kill(); // no clean-up: the lock file stays behind
    holder.waitForFinished();
    ASSERT_TRUE(QFile::exists(second.lockPath()));
    EXPECT_TRUE(second.tryLock());
}

TEST(FirstCopy, ALaterCopysCallReachesTheCopyHoldingTheFolder) {
    testing_support::TempDir locks, data;
    const QString address = rt::firstCopyAddress(qpath(data.path()), qpath(locks.path()));
    EXPECT_FALSE(rt::FirstCopy::call(address, 200)); // nobody listens yet

    // A socket left by a crashed copy does not keep the next one from listening.
    testing_support::writeBytes(std::filesystem::path(address.toStdString()), {0});
    rt::FirstCopy first(address);
    ASSERT_TRUE(first.listening());
    int calls = 0;
    QObject::connect(&first, &rt::FirstCopy::called, [&] { ++calls; });
    auto answered = std::async(std::launch::async, [&] { return rt::FirstCopy::call(address); });
    while (answered.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(answered.get());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

} // namespace
