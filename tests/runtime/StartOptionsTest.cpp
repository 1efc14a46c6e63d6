/*
 * Checks how the command line becomes a plan to run in a folder or to print a text and end, then
 * how copies of the program share folders. The planning tests compare whole plans against fixed
 * paths, while the folder, lock and address tests work in temporary directories. Where permissions
 * matter, modes are set first, support::ObeyFilePermissions is then held during the checks, and
 * the modes are put back afterwards. The lock tests go from several locks in one process to a
 * second process that is killed, and the last test covers how a later copy calls the one already
 * listening.
 */
#include "runtime/StartOptions.h"
#include "runtime/FirstCopy.h"
#include "runtime/FolderLock.h"

#include "TempDir.h"
#include "Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <future>
#include <optional>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using rt::StartPlan;

// The first folder is used when no option names one, and relative --dir values are resolved
// against it. The second is what --data-folder selects. Both are only compared as text here.
const rt::StartPlaces kPlaces{QStringLiteral("/home/ayse/loto"),
                              QStringLiteral("/home/ayse/.local/share/Kelvorenta/velokran")};

// planStart takes the whole argument list with the program name as its first entry, so the name is
// put in front here. The list is passed by value, which leaves the caller's case table unchanged
// for its failure messages.
StartPlan plan(QStringList args) {
    args.prepend(QStringLiteral("velokran"));
    return rt::planStart(args, kPlaces);
}

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// The folder comes out absolute and cleaned. For example, kolonlar/../yeni is joined to
// /home/ayse/loto, and the ".." then removes kolonlar, giving /home/ayse/loto/yeni. A trailing
// slash is dropped as well, so /tmp/x/ becomes /tmp/x.
TEST(StartOptions, ChoosesTheFolder) {
    struct Case {
        QStringList args;
        QString folder;
        // True only when --data-folder made the choice, so a folder named by --dir or taken by
        // default stays distinguishable from it.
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
    // The folder stands alone on the last line, so endsWith checks it whole, with its indent and
    // closing newline.
    EXPECT_TRUE(here.output.endsWith(QStringLiteral("\n  /home/ayse/loto\n")));

    // Help is answered after the other options have been taken into account: the text must show
    // /srv, not the default folder.
    const StartPlan elsewhere =
        plan({QStringLiteral("--dir"), QStringLiteral("/srv"), QStringLiteral("-h")});
    EXPECT_TRUE(elsewhere.output.endsWith(QStringLiteral("\n  /srv\n")));

    // The help offers --help-all, which answers the same way instead of starting the window.
    EXPECT_TRUE(here.output.contains(QStringLiteral("--help-all")));
    const StartPlan all = plan({QStringLiteral("--help-all")});
    EXPECT_EQ(all.action, StartPlan::Action::Exit);
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_FALSE(all.toStderr);
    EXPECT_EQ(all.output, here.output);
}

// Qt names the program in the usage line as it was started, here by the test's own path.
TEST(StartOptions, HelpsUsageLineNamesTheCommandNotThePathItWasStartedBy) {
    // The check for a slash further down proves something only if this test was itself started by
    // a path, so that is required first.
    ASSERT_TRUE(QCoreApplication::arguments().value(0).contains(QLatin1Char('/')));
    // section with 0, 0 keeps just the first line, the usage line. The rest of the help contains
    // folder paths and so would have slashes of its own.
    const QString usage = plan({QStringLiteral("--help")}).output.section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(usage.contains(QStringLiteral(" velokran ["))) << usage.toStdString();
    EXPECT_FALSE(usage.contains(QLatin1Char('/'))) << usage.toStdString();
}

TEST(StartOptions, VersionTellsTheCopyrightLicenceAndHomePage) {
    // The application version is state of the whole process: the version text reads it, and it
    // stays set for tests that run later in the same process.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    const rt::ProgramAbout about{QStringLiteral("2005-2026 Kelvorenta"),
                                 QStringLiteral("LicenseRef-proprietary (All rights reserved)"),
                                 QStringLiteral("https://www.kelvorenta.example/velokran")};
    const StartPlan version =
        rt::planStart({QStringLiteral("velokran"), QStringLiteral("-v")}, kPlaces, about);
    EXPECT_EQ(version.action, StartPlan::Action::Exit);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_FALSE(version.toStderr);
    // The whole text is compared, so the order of the lines, the label before the licence and the
    // final newline all count.
    EXPECT_EQ(version.output,
              QStringLiteral("velokran 9.8.7\n"
                             "Copyright 2005-2026 Kelvorenta\n"
                             "Lisans: LicenseRef-proprietary (All rights reserved)\n"
                             "https://www.kelvorenta.example/velokran\n"));
}

// Each refusal names the command, says what is wrong and points to the help.
TEST(StartOptions, RefusalsEndAndPointToTheHelp) {
    // Each reason is a fragment that must occur somewhere in the message. For the first two cases
    // it is the option's name, which leaves the wording around it free.
    struct Case {
        QStringList args;
        const char* reason;
    } cases[] = {
        {{QStringLiteral("--bogus")}, "bogus"},
        {{QStringLiteral("--dir")}, "dir"},
        {{QStringLiteral("--dir"), QStringLiteral("/a"), QStringLiteral("--data-folder")},
         "birlikte verilemez"},
        // A bare folder would otherwise start on the current one instead.
        {{QStringLiteral("/home/ayse/kuponlar")}, "'/home/ayse/kuponlar' beklenmiyor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const StartPlan p = plan(c.args);
        EXPECT_EQ(p.action, StartPlan::Action::Exit);
        // Exit code 2 and the error stream set a refusal apart from help and version, which end
        // with 0 on standard output.
        EXPECT_EQ(p.exitCode, 2);
        EXPECT_TRUE(p.toStderr);
        EXPECT_TRUE(p.output.startsWith(QStringLiteral("velokran: "))) << p.output.toStdString();
        EXPECT_TRUE(p.output.contains(QString::fromUtf8(c.reason))) << p.output.toStdString();
        EXPECT_TRUE(p.output.endsWith(QStringLiteral("\nSeçenekler için: velokran --help\n")))
            << p.output.toStdString();
    }
}

// Only a missing folder or a path that is not a folder keeps the program from starting; a
// folder it may read but not write starts with a notice.
TEST(StartOptions, FolderProblems) {
    testing_support::TempDir temp;
    const QString dir = qpath(temp.path());
    testing_support::writeBytes(temp.path() / "dosya", {1});
    std::filesystem::create_directory(temp.path() / "salt");
    // Mode 0555 lets the folder be listed and entered but not written to, which is the case that
    // should start with a notice.
    chmod((temp.path() / "salt").c_str(), 0555);
    // Root passes over permission bits, so without this the read-only folder would seem writable
    // and its notice would be missing. It is declared after temp and so is destroyed before it.
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    struct Case {
        const char* name;
        const char* problem; // empty: the program starts there
        bool notice;
    } cases[] = {
        {"", "", false},
        {"/yok", "klasörü yok", false},
        {"/dosya", "bir klasör değil", false},
        {"/salt", "", true},
    };
    for (const Case& c : cases) {
        const QString folder = dir + QString::fromUtf8(c.name);
        SCOPED_TRACE(folder.toStdString());
        const QString problem = rt::folderProblem(folder);
        // An empty problem text means the program may start in the folder. The next check adds
        // something only for the failing cases, because every string contains the empty string.
        EXPECT_EQ(problem.isEmpty(), *c.problem == '\0') << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem)));
        // The notice is asked for only where the program would start: a missing folder or a plain
        // file is already refused by its problem text.
        if (problem.isEmpty()) {
            const QString notice = rt::readOnlyFolderNotice(folder);
            EXPECT_EQ(!notice.isEmpty(), c.notice) << notice.toStdString();
            EXPECT_EQ(notice.contains(QStringLiteral("yazılamıyor")), c.notice);
        }
    }
    chmod((temp.path() / "salt").c_str(), 0755);
}

using Lock = rt::FolderLock::State;

TEST(FolderLock, OneHolderPerFolderWhateverPathLeadsToIt) {
    testing_support::TempDir data;
    std::filesystem::create_directory(data.path() / "a");
    std::filesystem::create_directory_symlink(data.path() / "a", data.path() / "link");

    // Held by pointer so that the lock can be ended in the middle of the test while the other lock
    // objects live on.
    auto first = std::make_unique<rt::FolderLock>(qpath(data.path() / "a"));
    ASSERT_EQ(first->tryLock(), Lock::Held);
    // Asking again through the object that already has the lock answers Held; Busy is kept for
    // other holders, even in the same process.
    EXPECT_EQ(first->tryLock(), Lock::Held);
    rt::FolderLock sameViaLink(qpath(data.path() / "link"));
    rt::FolderLock sameWithDots(qpath(data.path() / "a" / ".." / "a"));
    EXPECT_EQ(sameViaLink.tryLock(), Lock::Busy);
    EXPECT_EQ(sameWithDots.tryLock(), Lock::Busy);

    // Locking a folder does not reach its parent: data can be held while data/a is held by first.
    rt::FolderLock other(qpath(data.path()));
    EXPECT_EQ(other.tryLock(), Lock::Held);
    // The lock is held on the folder: no file appears in it, or anywhere else.
    EXPECT_TRUE(std::filesystem::is_empty(data.path() / "a"));

    // Destroying the holder frees the folder. The object that was told Busy earlier can then take
    // it, so a refusal is not remembered and tryLock may be repeated.
    first.reset();
    EXPECT_EQ(sameViaLink.tryLock(), Lock::Held);
}

TEST(FolderLock, ABindMountOfTheFolderIsTheSameFolder) {
    testing_support::TempDir data;
    std::filesystem::create_directory(data.path() / "a");
    std::filesystem::create_directory(data.path() / "bound");
    // Resolving links and dots cannot help here, because a and bound are both real paths with
    // different names. Only the identity of the directory itself shows that they are one folder.
    // The skip returns from the test, so nothing is left to unmount when the mount fails.
    if (::mount((data.path() / "a").c_str(), (data.path() / "bound").c_str(), nullptr, MS_BIND,
                nullptr) != 0)
        GTEST_SKIP() << "a bind mount needs root: " << std::strerror(errno);
    {
        // Both locks end with this block, so neither still holds the folder when the mount is
        // taken away.
        rt::FolderLock first(qpath(data.path() / "a"));
        ASSERT_EQ(first.tryLock(), Lock::Held);
        rt::FolderLock throughTheMount(qpath(data.path() / "bound"));
        EXPECT_EQ(throughTheMount.tryLock(), Lock::Busy);
    }
    ::umount2((data.path() / "bound").c_str(), MNT_DETACH);
}

// A folder the user may only read is locked all the same; one that cannot be opened at all is
// told as a failure with its reason, never as a copy holding it.
TEST(FolderLock, AReadOnlyFolderLocksAndAnUnopenableOneFailsWithItsReason) {
    testing_support::TempDir data;
    std::filesystem::create_directory(data.path() / "salt");
    std::filesystem::create_directory(data.path() / "kapali");
    chmod((data.path() / "salt").c_str(), 0555);
    // Mode 0111 allows passing through the folder but not opening it for reading, whereas 0555
    // above still allows the opening.
    chmod((data.path() / "kapali").c_str(), 0111);
    {
        // The permission checks apply only inside this block; the modes are put back after it has
        // ended.
        support::ObeyFilePermissions asUser;
        ASSERT_TRUE(asUser.active());
        rt::FolderLock readOnly(qpath(data.path() / "salt"));
        EXPECT_EQ(readOnly.tryLock(), Lock::Held);
        rt::FolderLock second(qpath(data.path() / "salt"));
        EXPECT_EQ(second.tryLock(), Lock::Busy);

        rt::FolderLock shut(qpath(data.path() / "kapali"));
        // Failed is a separate answer from Busy, and failure() then carries the reason. The text
        // built from it must name the folder and that reason, without saying that another window
        // has the folder.
        EXPECT_EQ(shut.tryLock(), Lock::Failed);
        EXPECT_FALSE(shut.failure().isEmpty());
        const QString text = rt::lockFailureText(qpath(data.path() / "kapali"), shut.failure());
        EXPECT_TRUE(text.contains(qpath(data.path() / "kapali"))) << text.toStdString();
        EXPECT_TRUE(text.contains(shut.failure()));
        EXPECT_FALSE(text.contains(QStringLiteral("başka bir penceresinde")));
    }
    chmod((data.path() / "salt").c_str(), 0755);
    chmod((data.path() / "kapali").c_str(), 0755);
}

// Another process holds the folder, started with another runtime directory, none, or one it
// cannot write: the folder stays its own while it lives and is free the moment it is killed.
TEST(FolderLock, ACopyWithAnyRuntimeDirectoryKeepsTheFolderUntilItDies) {
    testing_support::TempDir data, runtimes;
    std::filesystem::create_directory(runtimes.path() / "salt");
    chmod((runtimes.path() / "salt").c_str(), 0555);
    // A writable runtime directory, none at all, and one with mode 0555. The lock must work alike
    // in all three, so it cannot depend on a file kept there.
    const std::optional<QString> runtimeDirs[] = {qpath(runtimes.path()), std::nullopt,
                                                  qpath(runtimes.path() / "salt")};
    // Each round locks the same data folder, so a lock surviving from the round before would make
    // the next holder fail.
    for (const auto& runtimeDir : runtimeDirs) {
        SCOPED_TRACE(runtimeDir.value_or(QStringLiteral("(unset)")).toStdString());
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (runtimeDir)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), *runtimeDir);
        else
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        holder.setProcessEnvironment(env);
        holder.start(QStringLiteral(FOLDER_LOCK_HOLDER), {qpath(data.path())});
        ASSERT_TRUE(holder.waitForStarted());
        QByteArray said;
        // Output may arrive in pieces, so it is gathered until the line is complete. Waiting for
        // it also makes sure the other process has the lock before this one tries; otherwise
        // second might win the race.
        while (!said.contains('\n')) {
            ASSERT_TRUE(holder.waitForReadyRead(20000));
            said += holder.readAllStandardOutput();
        }
        ASSERT_EQ(said, "held\n");

        rt::FolderLock second(qpath(data.path()));
        EXPECT_EQ(second.tryLock(), Lock::Busy);
        holder.kill(); // no clean-up, as a crash
        // kill only sends the signal. The wait lets the process really end, and only then is its
        // hold on the folder certain to be gone for the next check.
        holder.waitForFinished();
        EXPECT_EQ(second.tryLock(), Lock::Held);
    }
    chmod((runtimes.path() / "salt").c_str(), 0755);
}

TEST(FirstCopy, ALaterCopysCallReachesTheCopyHoldingTheFolder) {
    testing_support::TempDir locks, data;
    // The address is a file path made from the folder and a separate directory, so the data folder
    // itself stays empty, as the last check of the test confirms.
    const QString address = rt::firstCopyAddress(qpath(data.path()), qpath(locks.path()));
    EXPECT_FALSE(rt::FirstCopy::call(address, 200)); // nobody listens yet
    // The folder, not its path, names the address.
    std::filesystem::create_directory_symlink(data.path(), locks.path() / "link");
    // The same folder reached through a link gives the same address, a different folder gives
    // another one, and a folder that does not exist gives an empty address.
    EXPECT_EQ(rt::firstCopyAddress(qpath(locks.path() / "link"), qpath(locks.path())), address);
    EXPECT_NE(rt::firstCopyAddress(qpath(locks.path()), qpath(locks.path())), address);
    EXPECT_TRUE(rt::firstCopyAddress(qpath(data.path() / "yok"), qpath(locks.path())).isEmpty());

    // A socket left by a crashed copy does not keep the next one from listening.
    testing_support::writeBytes(std::filesystem::path(address.toStdString()), {0});
    rt::FirstCopy first(address);
    ASSERT_TRUE(first.listening());
    int calls = 0;
    QObject::connect(&first, &rt::FirstCopy::called, [&] { ++calls; });
    // The call waits for an answer that this thread must give from its event loop. Made directly
    // here it would block the very loop it is waiting for, so it runs on another thread.
    auto answered = std::async(std::launch::async, [&] { return rt::FirstCopy::call(address); });
    // Alternates short waits with event handling until the caller has its answer; both the
    // connection and the called signal are handled in processEvents.
    while (answered.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(answered.get());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

} // namespace
