/*
 * Checks that replacing a file leaves either the old content or the complete new content. A
 * replacement checks names and free space, backs the target up if asked, has a writer fill a work
 * file, flushes it and renames it over the target. The tests break this chain at its different
 * steps and look at target, work file and backup afterwards. The same rules are then followed
 * through the commands built on top: copying over, saving a column and deleting one from the list.
 * A last table covers the range of records chosen for output.
 */
#include "core/FileReplace.h"
#include "core/ColumnFile.h"
#include "core/ListCommands.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <latch>
#include <thread>

namespace {

using namespace testing_support;
using Bytes = std::vector<unsigned char>;

// Gives each test its own folder and disk. The bytes and exists helpers go straight to the real
// folder, so they show what is there even when a test works through a failing wrapper.
class ReplaceTest : public ::testing::Test {
protected:
    // Must stay declared before disk, whose initializer uses its path; members are built in this
    // order and destroyed in reverse.
    TempDir dir;
    rt::DiskFileSystem disk{dir.path()};
    Bytes bytes(const char* name) { return readBytes(dir.path() / name); }
    bool exists(const char* name) { return std::filesystem::exists(dir.path() / name); }
    // The content is captured by value because the writer runs after this call has returned. It
    // writes at the current end of the work file, so one writer serves both an empty work file and
    // one that starts as a copy of the target.
    static core::WorkWriter writing(Bytes content) {
        return [content](rt::File& work) {
            return work.write(work.size(), std::as_bytes(std::span(content)));
        };
    }
};

TEST_F(ReplaceTest, TheWorkFileTakesThePlaceOfTheTargetAfterItsBackup) {
    writeBytes(dir.path() / "T.LST", {1, 2, 3});
    writeBytes(dir.path() / "T.TMP", {9, 9, 9, 9}); // left by an interrupted command
    const auto done = core::replaceFile(
        disk, {.target = "T.LST", .work = "T.TMP", .backup = "T.OLD"}, writing({7, 8}));
    EXPECT_TRUE(done);
    // The work file left behind was longer than the new content, so a stale 9 would show here if
    // it had not been emptied first.
    EXPECT_EQ(bytes("T.LST"), (Bytes{7, 8}));
    EXPECT_EQ(bytes("T.OLD"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(exists("T.TMP"));

    // An append starts from the target's bytes; a missing target starts it empty.
    EXPECT_TRUE(core::replaceFile(
        disk, {.target = "T.LST", .work = "T.TMP", .start = core::WorkStart::Target},
        writing({5})));
    // The 5 follows 7 and 8 because the work file began as a copy of the target.
    EXPECT_EQ(bytes("T.LST"), (Bytes{7, 8, 5}));
    EXPECT_TRUE(core::replaceFile(
        disk, {.target = "N.LST", .work = "T.TMP", .start = core::WorkStart::Target},
        writing({4})));
    EXPECT_EQ(bytes("N.LST"), (Bytes{4}));
}

TEST_F(ReplaceTest, ACancelOrAFailedStepLeavesTheOldFileWholeAndSaysWhy) {
    writeBytes(dir.path() / "T.LST", {1, 2, 3});
    const core::Replacement how{.target = "T.LST", .work = "T.TMP", .backup = "T.OLD"};
    // A writer on a worker thread that gives up part way, as a cancelled long write does.
    core::ReplaceResult cancelled;
    // The thread is joined at once, so the result can be read below without a lock.
    std::thread([&] {
        cancelled = core::replaceFile(disk, how, [](rt::File& work) {
            const Bytes half{6, 6};
            // A successful write is turned into false, so the writer reports giving up after two
            // bytes have already reached the work file.
            return !work.write(0, std::as_bytes(std::span(half)));
        });
    }).join();
    EXPECT_EQ(cancelled.status, core::ReplaceStatus::Failed);
    EXPECT_EQ(bytes("T.LST"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(exists("T.TMP"));

    struct Case {
        FileOp op;
        core::ReplaceStatus status;
    };
    // The backup is the step that copies, so a failed copy has a status of its own; the later
    // steps share Failed. In each case the reason must be the text of the injected failure, not
    // one set by the cleanup that follows.
    for (const Case c : {Case{FileOp::Copy, core::ReplaceStatus::BackupFailed},
                         Case{FileOp::Create, core::ReplaceStatus::Failed},
                         Case{FileOp::Write, core::ReplaceStatus::Failed},
                         Case{FileOp::Sync, core::ReplaceStatus::Failed},
                         Case{FileOp::Close, core::ReplaceStatus::Failed},
                         Case{FileOp::Rename, core::ReplaceStatus::Failed}}) {
        // A new wrapper for each case keeps the failure of one step from carrying over to the
        // next.
        FailingFiles failing(disk);
        failing.failNth(c.op, 1);
        const auto done = core::replaceFile(failing, how, writing({7}));
        EXPECT_EQ(done.status, c.status) << static_cast<int>(c.op);
        EXPECT_EQ(done.reason, "failed on purpose") << static_cast<int>(c.op);
        EXPECT_EQ(bytes("T.LST"), (Bytes{1, 2, 3}));
        // Removing the work file is part of failing, even when the step that failed was its close
        // or the rename.
        EXPECT_FALSE(exists("T.TMP"));
    }

    // The system's own reason comes back: here the folder is gone.
    rt::DiskFileSystem gone(dir.path() / "gone");
    // The folder was not created, so the system answers ENOENT, and its text has to reach the
    // caller unchanged.
    const auto done = core::replaceFile(gone, how, writing({7}));
    EXPECT_EQ(done.status, core::ReplaceStatus::Failed);
    EXPECT_EQ(done.reason, std::strerror(ENOENT));
}

// The work file is on the disk before it is renamed over the target, and the rename is flushed
// with the folder, so a power cut leaves the old file or the new one, never an empty one.
TEST_F(ReplaceTest, TheWorkFileAndTheFolderAreFlushed) {
    writeBytes(dir.path() / "T.LST", {1, 2, 3});
    FailingFiles failing(disk);
    EXPECT_TRUE(core::replaceFile(failing, {.target = "T.LST", .work = "T.TMP"}, writing({7})));
    // One flush for the content and one for the folder entry; without the second, the rename
    // itself could be lost in a power cut.
    EXPECT_EQ(failing.count(FileOp::Sync), 1);
    EXPECT_EQ(failing.count(FileOp::SyncFolder), 1);
    // A folder that cannot be flushed leaves the new file in place: nothing is left to undo.
    failing.failNth(FileOp::SyncFolder, 1);
    EXPECT_TRUE(core::replaceFile(failing, {.target = "T.LST", .work = "T.TMP"}, writing({8})));
    EXPECT_EQ(bytes("T.LST"), (Bytes{8}));
}

// A write refused for want of room touches nothing: the backup, the work copy of the target and
// the new bytes must all fit.
TEST_F(ReplaceTest, AWriteThatCannotFitIsRefusedBeforeAnythingChanges) {
    writeBytes(dir.path() / "T.LST", Bytes(100, 1));
    const core::Replacement append{.target = "T.LST",
                                   .work = "T.TMP",
                                   .backup = "T.OLD",
                                   .start = core::WorkStart::Target,
                                   .adds = 50};
    // The target is 100 bytes, so the backup takes 100, the work copy 100 and the added bytes 50:
    // 250 in total.
    EXPECT_EQ(core::bytesNeeded(disk, append), 250);
    FailingFiles failing(disk);
    // One byte short of the need, to pin the comparison at its edge; exactly 250 is accepted
    // further down.
    failing.reportFreeSpace(249);
    const auto refused = core::replaceFile(failing, append, writing(Bytes(50, 2)));
    EXPECT_TRUE(refused.refused());
    EXPECT_EQ(refused.reason, "'T.LST' diske sığmıyor !\r250 byte gerekiyor, diskte 249 byte boş "
                              "yer var.\rHiçbir dosya değiştirilmedi.");
    // No copy was even tried, so the refusal comes before the backup and not as a failure part way
    // through it.
    EXPECT_EQ(failing.count(FileOp::Copy), 0);
    EXPECT_EQ(bytes("T.LST"), Bytes(100, 1));
    EXPECT_FALSE(exists("T.OLD"));
    // Here nothing is added, so the need is 100 + 100 = 200 and 199 is again one byte short.
    failing.reportFreeSpace(199); // a copy over needs the backup and the copy
    EXPECT_TRUE(core::copyOver(failing, "T.LST", "T.LST", "T.OLD").refused());
    failing.reportFreeSpace(250);
    EXPECT_TRUE(core::replaceFile(failing, append, writing(Bytes(50, 2))));
    EXPECT_EQ(bytes("T.LST").size(), 150u);
    EXPECT_EQ(bytes("T.OLD"), Bytes(100, 1));
}

// While one write runs on a worker, every other write of its target, work file or backup is
// refused with the name of the file being written, and nothing of either is lost.
TEST_F(ReplaceTest, ASecondWriterOfTheSameFilesIsRefusedWhileTheFirstRuns) {
    writeBytes(dir.path() / "VELOKRAN.LST", {1, 2, 3});
    writeBytes(dir.path() / "VELOKRAN.RND", {4});
    // The first latch tells the test that the worker is inside its writer and so holds its files;
    // the second keeps it there until the competing writes have been tried. Without them the first
    // write could end before the others begin.
    std::latch started(1);
    std::latch release(1);
    core::ReplaceResult first;
    std::thread worker([&] {
        first =
            core::replaceFile(disk,
                              {.target = core::kListFile,
                               .work = core::kFilterWorkFile,
                               .backup = core::kBackupFile,
                               .start = core::WorkStart::Target},
                              [&](rt::File& work) {
                                  started.count_down();
                                  release.wait();
                                  const Bytes more{9};
                                  return work.write(work.size(), std::as_bytes(std::span(more)));
                              });
    });
    started.wait();
    EXPECT_TRUE(core::listWriteRunning());
    // The message names the target of the running write even when the clash is over its work file
    // or its backup.
    const std::string busy =
        "'VELOKRAN.LST' dosyası şu anda başka bir işlemle yazılıyor; o iş bitince yeniden deneyin.";
    // Each entry shares one name with the running write: its target, its work file or its backup.
    // The first three would otherwise write to unrelated names, so the shared name alone must get
    // them refused.
    const std::vector<std::pair<const char*, std::function<core::ReplaceResult()>>> others = {
        {"same target",
         [&] {
             return core::replaceFile(disk, {.target = core::kListFile, .work = "OTHER.TMP"},
                                      writing({5}));
         }},
        {"same work file",
         [&] {
             return core::replaceFile(disk, {.target = "OTHER.LST", .work = core::kFilterWorkFile},
                                      writing({5}));
         }},
        {"same backup",
         [&] {
             return core::replaceFile(
                 disk, {.target = "OTHER.LST", .work = "OTHER.TMP", .backup = core::kBackupFile},
                 writing({5}));
         }},
        {"copy over", [&] { return core::copyOver(disk, core::kRandomFile, core::kListFile); }},
        {"backup", [&] { return core::backUp(disk, core::kListFile, core::kBackupFile); }},
    };
    // Uses EXPECT and not ASSERT: leaving the test here would destroy a thread that is still
    // waiting and end the whole program.
    for (const auto& [what, write] : others) {
        SCOPED_TRACE(what);
        const auto refused = write();
        EXPECT_TRUE(refused.refused());
        EXPECT_EQ(refused.reason, busy);
    }
    EXPECT_FALSE(core::deleteRecord(disk, core::kListFile, core::kListDeleteWorkFile, 1));
    // deleteRecord returns just a bool, so the reason has to be fetched from the last file error.
    EXPECT_EQ(rt::lastFileError().text, busy);
    EXPECT_FALSE(exists("OTHER.LST"));
    // Must come before the join, since the worker waits for this latch and would never finish.
    release.count_down();
    worker.join();
    EXPECT_TRUE(first);
    // The running write took its copy of the list before the others tried, and its result shows no
    // trace of them.
    EXPECT_EQ(bytes("VELOKRAN.LST"), (Bytes{1, 2, 3, 9}));
    EXPECT_EQ(bytes("VELOKRAN.OLD"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(core::listWriteRunning());
    // The same copy that was refused above now goes through, so the names are given up when the
    // write ends.
    EXPECT_TRUE(core::copyOver(disk, core::kRandomFile, core::kListFile));
    EXPECT_EQ(bytes("VELOKRAN.LST"), (Bytes{4}));
}

TEST_F(ReplaceTest, ANameTooLongIsToldWithTheSystemsReason) {
    // 300 characters exceed the 255 bytes that common file systems allow for one name.
    const std::string name(300, 'A');
    const auto done = core::replaceFile(disk, {.target = name, .work = "T.TMP"}, writing({1}));
    EXPECT_EQ(done.status, core::ReplaceStatus::Failed);
    EXPECT_EQ(done.reason, std::strerror(ENAMETOOLONG));
}

TEST_F(ReplaceTest, ALinkAmongTheNamesIsRefusedBeforeAnythingChanges) {
    TempDir outside;
    writeBytes(outside.path() / "victim", {5, 5});
    writeBytes(dir.path() / "T.LST", {1, 2, 3});
    // The link stands in turn for the target, the backup and the work file. Following it would
    // write to a file outside the folder, so the victim's bytes are compared after each try.
    for (const char* link : {"T.LST", "T.OLD", "T.TMP"}) {
        SCOPED_TRACE(link);
        // The real list has to go first, because a link cannot be created under a name already in
        // use.
        if (std::string_view(link) == "T.LST")
            std::filesystem::remove(dir.path() / "T.LST");
        std::filesystem::create_symlink(outside.path() / "victim", dir.path() / link);
        const auto done = core::replaceFile(
            disk, {.target = "T.LST", .work = "T.TMP", .backup = "T.OLD"}, writing({7}));
        EXPECT_TRUE(done.refused());
        EXPECT_EQ(done.reason, rt::notPlainFileText(link));
        // This copy uses just the list and its backup, so a link under the work file's name is no
        // reason to refuse it.
        if (std::string_view(link) != "T.TMP") {
            EXPECT_TRUE(core::copyOver(disk, "T.LST", "T.LST", "T.OLD").refused());
        }
        EXPECT_EQ(readBytes(outside.path() / "victim"), (Bytes{5, 5}));
        // Removes the link and not the file it points to. The list is then written again, since in
        // the first pass the link had taken its place.
        std::filesystem::remove(dir.path() / link);
        writeBytes(dir.path() / "T.LST", {1, 2, 3});
        EXPECT_FALSE(exists("T.OLD"));
    }
}

core::ColumnRecord column(std::array<std::int16_t, 6> balls) {
    core::ColumnRecord r;
    std::copy(balls.begin(), balls.end(), r.Balls.begin() + 1);
    return r;
}

TEST_F(ReplaceTest, ASavedColumnIsAppendedButNeverBehindATornRecord) {
    // Element 0 of the input is skipped and the six balls are sorted: 40 3 17 9 22 1 becomes 1 3 9
    // 17 22 40.
    const auto record = core::savedRecordOf({0, 40, 3, 17, 9, 22, 1});
    EXPECT_EQ(record, column({1, 3, 9, 17, 22, 40}));
    // The file does not exist yet, so this append creates it and the record gets number 1.
    auto saved = core::appendSavedColumn(disk, record);
    EXPECT_EQ(saved.status, core::SaveResult::Saved);
    EXPECT_EQ(saved.recordNumber, 1);
    EXPECT_EQ(core::appendSavedColumn(disk, record).recordNumber, 2);
    EXPECT_EQ(bytes("VELOKRAN.RND").size(), 32u);

    // 24 bytes would count as two records and the new one would follow an invented one.
    writeBytes(dir.path() / "VELOKRAN.RND", Bytes(24, 1));
    saved = core::appendSavedColumn(disk, record);
    // One and a half records are told apart from a plain failure, and the file keeps its 24 bytes.
    EXPECT_EQ(saved.status, core::SaveResult::Damaged);
    EXPECT_EQ(bytes("VELOKRAN.RND"), Bytes(24, 1));
}

TEST_F(ReplaceTest, DeletingAListColumnKeepsTheListInTheBackupFirst) {
    {
        auto list = core::ColumnFile::create(disk, core::kListFile);
        // The last balls are 6, 7 and 8, so the records can be told apart after one is gone.
        for (int n = 1; n <= 3; ++n)
            list->write(n, column({1, 2, 3, 4, 5, static_cast<std::int16_t>(5 + n)}));
        list->close();
    }
    const auto before = bytes("VELOKRAN.LST");
    EXPECT_EQ(core::deleteListColumn(disk, 2).status, core::DeleteResult::Deleted);
    EXPECT_EQ(bytes("VELOKRAN.OLD"), before);
    EXPECT_EQ(core::recordCountOf(disk, core::kListFile), 2);
    const auto pick = core::readListRecord(disk, 2);
    EXPECT_TRUE(pick.opened && pick.read);
    // With the record ending in 7 deleted, the one ending in 8 moves up to number 2, and number 3
    // can no longer be read.
    EXPECT_EQ(pick.record, column({1, 2, 3, 4, 5, 8}));
    EXPECT_FALSE(core::readListRecord(disk, 3).read);

    FailingFiles failing(disk);
    failing.failNth(FileOp::Read, 1); // a record that cannot be read is never written as zeros
    const auto after = bytes("VELOKRAN.LST");
    EXPECT_EQ(core::deleteListColumn(failing, 1).status, core::DeleteResult::Failed);
    EXPECT_EQ(bytes("VELOKRAN.LST"), after);

    // A folder standing under this name gets the deletion refused, which differs from Failed
    // above: the list is left alone without a failed attempt.
    std::filesystem::create_directory(dir.path() / "VELOKRAN.YLS");
    EXPECT_EQ(core::deleteListColumn(disk, 1).status, core::DeleteResult::Refused);
    EXPECT_EQ(bytes("VELOKRAN.LST"), after);
}

TEST(OutputRange, StartAndEndMustLieInTheListInOrder) {
    using core::RangeFault;
    struct Case {
        std::optional<std::int64_t> start, end;
        RangeFault fault;
    };
    // The list has 10 records and both ends are inclusive, so 10..10 is valid. The start is judged
    // first: 11..11 is wrong at both ends but counts as a fault of the start. A missing number is
    // a fault of its own side, and 5..4 is blamed on the end.
    const Case cases[] = {
        {1, 10, RangeFault::None},
        {10, 10, RangeFault::None},
        {std::nullopt, 5, RangeFault::Start},
        {0, 5, RangeFault::Start},
        {11, 11, RangeFault::Start},
        {3, std::nullopt, RangeFault::End},
        {5, 4, RangeFault::End},
        {5, 11, RangeFault::End},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::outputRangeFault(c.start, c.end, 10), c.fault)
            << c.start.value_or(-1) << ".." << c.end.value_or(-1);
}

} // namespace
