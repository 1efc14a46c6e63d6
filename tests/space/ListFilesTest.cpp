/*
 * Checks how column lists on disk are read, written, appended to and cleared of repeats, against
 * real files in a temporary directory. The tests fill the list through the support helpers, run
 * one space:: call and compare the bytes or records left behind. Two rules run through them: a
 * change either goes through with the previous list kept as the backup or leaves the old list
 * untouched, and a damaged file yields no columns at all.
 */
#include "space/ListFiles.h"

#include "core/ColumnFile.h"

#include "ColumnFiles.h"

#include "FailingFiles.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testing_support;
using space::Mask;

// Built on the first call and then shared by the tests, which only read it.
const space::ColumnSpace& game() {
    static const space::ColumnSpace s(space::kSayisalLoto);
    return s;
}

space::ColumnSet setOf(std::initializer_list<space::Rank> ranks) {
    space::ColumnSet set(game().size());
    for (auto r : ranks)
        set.insert(r);
    return set;
}

// Six records but three different columns: records 1, 3 and 4 hold the same balls, record 4 in
// reverse, and record 5 repeats record 2. The second argument is the mark, here the record number.
const std::vector<core::ColumnRecord> kOldList = {
    column({1, 2, 3, 4, 5, 6}, 1),    column({7, 8, 9, 10, 11, 12}, 2),
    column({1, 2, 3, 4, 5, 6}, 3),    column({6, 5, 4, 3, 2, 1}, 4),
    column({7, 8, 9, 10, 11, 12}, 5), column({20, 21, 22, 23, 24, 25}, 6)};

TEST(ListFiles, ReadsAColumnFileAsASetAndRefusesADamagedOne) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    EXPECT_EQ(space::readColumns(files, core::kListFile, game()).status,
              space::ReadStatus::Missing);

    writeColumns(files, core::kListFile, kOldList);
    const auto read = space::readColumns(files, core::kListFile, game());
    EXPECT_EQ(read.status, space::ReadStatus::Read);
    // Records counts what is in the file, repeats included, while the set below counts different
    // columns.
    EXPECT_EQ(read.records, 6);
    EXPECT_EQ(read.columns.count(), 3u); // balls in any order are the same column
    // Rank 0 is 1-2-3-4-5-6.
    EXPECT_TRUE(read.columns.contains(0));

    struct Case {
        const char* what;
        std::vector<core::ColumnRecord> records;
        int tail; // bytes of a torn record after them
        // Counted from one, so the first bad record is 1.
        std::int64_t damaged;
    };
    const Case cases[] = {
        {"ball 50", {column({1, 2, 3, 4, 5, 6}, 1), column({1, 2, 3, 4, 5, 50}, 2)}, 0, 2},
        {"ball 0", {column({0, 2, 3, 4, 5, 6}, 1)}, 0, 1},
        {"a ball twice",
         {column({1, 2, 3, 4, 5, 6}, 1), column({1, 2, 3, 4, 5, 6}, 2),
          column({9, 9, 10, 11, 12, 13}, 3)},
         0,
         3},
        {"a torn last record", {column({1, 2, 3, 4, 5, 6}, 1)}, 7, 2},
    };
    for (const auto& c : cases) {
        writeColumns(files, core::kRandomFile, c.records);
        if (c.tail > 0) {
            auto f = files.open(core::kRandomFile);
            // A record takes 16 bytes, so one whole record and 7 more bytes leave record 2
            // incomplete.
            const std::vector<std::byte> tail(static_cast<std::size_t>(c.tail), std::byte{1});
            f->write(f->size(), tail);
            f->close();
        }
        const auto damaged = space::readColumns(files, core::kRandomFile, game());
        EXPECT_EQ(damaged.status, space::ReadStatus::Damaged) << c.what;
        EXPECT_EQ(damaged.damagedRecord, c.damaged) << c.what;
        // Good records ahead of the bad one must not leak out as a partial set: the repeated ball
        // case has two of them.
        EXPECT_EQ(damaged.columns.count(), 0u) << c.what;
    }
}

TEST(ListFiles, WritesAndAppendsInAscendingOrderMarkedByRecordNumberWithTheBackupFirst) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    writeColumns(files, core::kListFile, kOldList);
    // The ranks go in highest first, yet the file must come out ascending.
    const auto written = space::writeList(files, game(), setOf({game().size() - 1, 1, 0}), {});
    EXPECT_EQ(written.outcome, space::WriteOutcome::Written);
    EXPECT_EQ(written.records, 3);
    EXPECT_EQ(testing_support::readColumns(files, core::kListFile),
              (std::vector{column({1, 2, 3, 4, 5, 6}, 1), column({1, 2, 3, 4, 5, 7}, 2),
                           column({44, 45, 46, 47, 48, 49}, 3)}));
    // The backup is the old file record for record, with its repeats and marks.
    EXPECT_EQ(testing_support::readColumns(files, core::kBackupFile), kOldList);
    EXPECT_FALSE(files.exists(core::kFilterWorkFile));

    // Ranks 0 to 43 are the columns that start 1-2-3-4-5, with a last ball from 6 to 49, so rank
    // 44 is 1-2-3-4-6-7. Its mark continues from the three records already there.
    const auto appended = space::appendToList(files, game(), setOf({44}), {});
    EXPECT_EQ(appended.outcome, space::WriteOutcome::Written);
    EXPECT_EQ(appended.records, 4);
    const auto list = testing_support::readColumns(files, core::kListFile);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3], column({1, 2, 3, 4, 6, 7}, 4));
    // Each change replaces the backup: it now holds the three records from before the append, not
    // the original six.
    EXPECT_EQ(testing_support::readColumns(files, core::kBackupFile).size(), 3u);
}

TEST(ListFiles, RemovesRepeatsKeepingTheFirstOfEachAsItWas) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    writeColumns(files, core::kListFile, kOldList);
    const auto result = space::removeRepeats(files, game(), {});
    EXPECT_EQ(result.outcome, space::WriteOutcome::Written);
    EXPECT_EQ(result.removed, 3);
    // The kept records retain their marks 1, 2 and 6; unlike writeList, removing repeats doesn't
    // renumber.
    EXPECT_EQ(testing_support::readColumns(files, core::kListFile),
              (std::vector{kOldList[0], kOldList[1], kOldList[5]}));
    EXPECT_EQ(testing_support::readColumns(files, core::kBackupFile), kOldList);

    writeColumns(files, core::kListFile,
                 {column({1, 2, 3, 4, 5, 6}, 1), column({1, 1, 3, 4, 5, 6}, 2)});
    // Compared as raw bytes, so even a rewrite with equal columns but other marks would show.
    const auto before = readBytes(dir.path() / "VELOKRAN.LST");
    const auto damaged = space::removeRepeats(files, game(), {});
    EXPECT_EQ(damaged.outcome, space::WriteOutcome::Failed);
    EXPECT_EQ(damaged.reason, "VELOKRAN.LST bozuk: 2. kayıt bir kolon değil.");
    EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.LST"), before);
}

TEST(ListFiles, ACancelOrAFailingFileOperationLeavesTheOldListWhole) {
    space::ColumnSet many(game().size());
    // The highest rank is 11,999,400, below the 13,983,816 columns of six from 49, so each insert
    // is within the set.
    for (space::Rank r = 0; r < 20000; ++r)
        many.insert(r * 600);
    using Command = std::function<space::WriteResult(rt::FileSystem&, const space::WriteProgress&)>;
    // Gives the three operations one signature, so the same cancel and failure checks can run over
    // them.
    const std::vector<std::pair<const char*, Command>> commands = {
        {"write",
         [&](rt::FileSystem& f, const space::WriteProgress& p) {
             return space::writeList(f, game(), many, p);
         }},
        {"append",
         [&](rt::FileSystem& f, const space::WriteProgress& p) {
             return space::appendToList(f, game(), many, p);
         }},
        {"repeats",
         [&](rt::FileSystem& f, const space::WriteProgress& p) {
             return space::removeRepeats(f, game(), p);
         }},
    };
    for (const auto& [what, command] : commands) {
        TempDir dir;
        rt::DiskFileSystem disk(dir.path());
        writeColumns(disk, core::kListFile, kOldList);
        const auto old = readBytes(dir.path() / "VELOKRAN.LST");
        if (std::string(what) != "repeats") {
            // A progress callback that returns false asks for the cancel.
            const auto cancelled = command(disk, [](std::int64_t, std::int64_t) { return false; });
            EXPECT_EQ(cancelled.outcome, space::WriteOutcome::Cancelled) << what;
            EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.LST"), old) << what;
        }
        for (const FileOp op : {FileOp::Open, FileOp::Create, FileOp::Write, FileOp::Close,
                                FileOp::Copy, FileOp::Rename}) {
            // An operation may happen fewer than three times in a command. The failure then never
            // strikes and the command may succeed, which is why both outcomes are accepted below.
            for (int nth = 1; nth <= 3; ++nth) {
                // An earlier pass may have replaced the list. It is restored through disk, not
                // through the failing wrapper, so the setup doesn't use up the count.
                writeColumns(disk, core::kListFile, kOldList);
                FailingFiles failing(disk);
                failing.failNth(op, nth);
                const auto result = command(failing, {});
                const auto now = readBytes(dir.path() / "VELOKRAN.LST");
                // The result must match the disk: Written means the bytes changed, and any other
                // outcome means they are exactly the old ones.
                if (result.outcome == space::WriteOutcome::Written)
                    EXPECT_NE(now, old) << what << " " << nth;
                else
                    EXPECT_EQ(now, old) << what << " " << nth;
                EXPECT_FALSE(disk.exists(core::kFilterWorkFile)) << what;
                // Whole 16-byte records only, so no half-written record remains.
                EXPECT_EQ(std::filesystem::file_size(dir.path() / "VELOKRAN.LST") % 16, 0u);
            }
        }
    }
}

TEST(ListFiles, ALinkInPlaceOfTheListItsBackupOrTheWorkFileIsRefusedAndNamed) {
    for (const char* link : {"VELOKRAN.LST", "VELOKRAN.OLD", "VELOKRAN.TMP"}) {
        SCOPED_TRACE(link);
        TempDir dir, outside;
        rt::DiskFileSystem disk(dir.path());
        // When the link takes the list's own name there must be no list there first, or the link
        // couldn't be created.
        if (std::string_view(link) != "VELOKRAN.LST")
            writeColumns(disk, core::kListFile, kOldList);
        writeBytes(outside.path() / "victim", {1, 2, 3});
        std::filesystem::create_symlink(outside.path() / "victim", dir.path() / link);
        const auto result = space::writeList(disk, game(), setOf({1, 2}), {});
        EXPECT_EQ(result.outcome, space::WriteOutcome::Failed);
        EXPECT_TRUE(result.refused());
        EXPECT_EQ(result.reason, rt::notPlainFileText(link));
        // Proves that nothing was written through the link to the file outside the directory.
        EXPECT_EQ(readBytes(outside.path() / "victim"), (std::vector<unsigned char>{1, 2, 3}));
    }
}

TEST(ListFiles, AReadOnlyListIsReadAndNoReadCreatesAFile) {
    support::ObeyFilePermissions asUser;
    // Root ignores permission bits, so without this the read-only file would prove nothing.
    ASSERT_TRUE(asUser.active());
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    writeColumns(files, core::kListFile, kOldList);
    namespace fs = std::filesystem;
    fs::permissions(dir.path() / "VELOKRAN.LST", fs::perms::owner_read);
    const auto read = space::readColumns(files, core::kListFile, game());
    EXPECT_EQ(read.status, space::ReadStatus::Read);
    EXPECT_EQ(read.columns.count(), 3u);
    EXPECT_EQ(space::readColumns(files, core::kRandomFile, game()).status,
              space::ReadStatus::Missing);
    // The list is still the only entry, so looking for the absent file didn't create it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

} // namespace
