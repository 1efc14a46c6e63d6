/*
 * Runs rebuildList against real files in a temporary directory and checks the list, its backup and
 * the work file afterwards. A test writes a list, parses a filter answer into a rule, rebuilds,
 * then compares the status with the bytes or records left on disk. The rebuild works in two
 * phases: the first reads the list and judges each record, the second writes the survivors to a
 * work file that is renamed at the end. The backup is copied between the two, so a list refused in
 * phase 1 leaves no backup behind.
 */
#include "combination_list/FilterRebuild.h"

#include "ColumnFiles.h"
#include "FailingFiles.h"
#include "TempDir.h"
#include "runtime/Clock.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using combination_list::RebuildStatus;
using core::FilterKind;

// Keeps the reports in the order they arrive, so a test can check single steps as well as the last
// one. It leaves stride() alone, and with that default each record is reported.
struct Recorder final : combination_list::RebuildProgress {
    std::vector<std::pair<std::int64_t, std::int64_t>> marks, copies;
    void marked(std::int64_t record, std::int64_t remaining) override {
        marks.emplace_back(record, remaining);
    }
    void copied(std::int64_t written, std::int64_t remaining) override {
        copies.emplace_back(written, remaining);
    }
};

class RebuildTest : public ::testing::Test {
protected:
    // disk is built from dir.path(), so dir has to stay declared before it.
    TempDir dir;
    rt::DiskFileSystem disk{dir.path()};
    // Reports of several runs would pile up here, so the tests that check them do a single run
    // with it.
    Recorder progress;

    // Six columns, three of them holding 5.
    std::vector<core::ColumnRecord> list = {
        column({1, 2, 3, 4, 5, 6}, 1),       column({7, 8, 9, 10, 11, 12}, 2),
        column({5, 13, 14, 15, 16, 17}, 3),  column({18, 19, 20, 21, 22, 23}, 4),
        column({24, 25, 26, 27, 28, 29}, 0), column({5, 30, 31, 32, 33, 34}, -1),
    };

    // A test passes files when it wants an operation to fail; null means the plain disk.
    combination_list::RebuildResult run(core::FilterKind kind, const std::string& answer,
                                        rt::FileSystem* files = nullptr) {
        const auto rule = core::parseFilter(kind, answer);
        EXPECT_TRUE(rule);
        return combination_list::rebuildList(files ? *files : disk, *rule, progress);
    }
    std::vector<unsigned char> bytes(const char* name) { return readBytes(dir.path() / name); }
};

TEST_F(RebuildTest, KeepsTheSurvivorsInOrderWithTheKeptMark) {
    writeColumns(disk, core::kListFile, list);
    // The stale file must neither block the rebuild nor end up in the result.
    writeBytes(dir.path() / "VELOKRAN.TMP", {1, 2, 3}); // left by an interrupted filter
    const auto before = bytes("VELOKRAN.LST");

    const auto result = run(core::FilterKind::UnwantedNumbers, "5");
    EXPECT_EQ(result.status, RebuildStatus::Kept);
    EXPECT_EQ(result.kept, 3);
    const auto kept = readColumns(disk, core::kListFile);
    ASSERT_EQ(kept.size(), 3u);
    // Zero-based positions of the columns without a 5. Their old marks 2, 4 and 0 all give way to
    // 529.
    const std::size_t survivors[] = {1, 3, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kept[i].Mark, 529);
        EXPECT_EQ(kept[i].Balls, list[survivors[i]].Balls);
    }
    // The backup holds the list byte for byte as it was before the filter, old marks included.
    EXPECT_EQ(bytes("VELOKRAN.OLD"), before);
    EXPECT_FALSE(disk.exists(core::kFilterWorkFile));

    // Phase 1 reports each record with the count kept so far, phase 2 the copies.
    ASSERT_EQ(progress.marks.size(), 6u);
    // The second number starts at the full count and falls with each dropped column. Record 1
    // holds a 5, so 6 becomes 5; records 3 and 6 bring it down to 3.
    EXPECT_EQ(progress.marks.front(), std::make_pair(std::int64_t{1}, std::int64_t{5}));
    EXPECT_EQ(progress.marks.back(), std::make_pair(std::int64_t{6}, std::int64_t{3}));
    // Phase 2 also reports the records it skips, so there are six reports although only three
    // columns are written.
    ASSERT_EQ(progress.copies.size(), 6u);
    EXPECT_EQ(progress.copies.back(), std::make_pair(std::int64_t{3}, std::int64_t{3}));
}

TEST_F(RebuildTest, AnEqualPairRemovesNothingButStillBacksUpAndMarks) {
    writeColumns(disk, core::kListFile, list);
    // The two numbers of the pair are counted separately. No column here holds 5 twice, so all six
    // stay.
    EXPECT_EQ(run(core::FilterKind::UnwantedPair, "5-5").status, RebuildStatus::Kept);
    const auto kept = readColumns(disk, core::kListFile);
    ASSERT_EQ(kept.size(), list.size());
    for (const auto& record : kept)
        EXPECT_EQ(record.Mark, 529);
    EXPECT_TRUE(disk.exists(core::kBackupFile));
}

TEST_F(RebuildTest, ANothingKeptFilterDeletesTheList) {
    writeColumns(disk, core::kListFile, list);
    const auto before = bytes("VELOKRAN.LST");
    // The largest ball in the list is 34, so no column can hold 49.
    EXPECT_EQ(run(core::FilterKind::WantedNumbers, "49").status, RebuildStatus::NothingKept);
    EXPECT_FALSE(disk.exists(core::kListFile));
    EXPECT_FALSE(disk.exists(core::kFilterWorkFile));
    EXPECT_EQ(bytes("VELOKRAN.OLD"), before);
}

TEST_F(RebuildTest, ADamagedListIsRefusedBeforeAnythingIsWritten) {
    // 0 and 50 lie just outside 1..49. 300 is 256 + 44, so a check of the low byte alone would
    // take it for ball 44.
    for (const std::int16_t bad : {0, 50, -3, 300}) {
        auto damaged = list;
        // The bad ball is the last one of the last record, so the check has to reach the end of
        // the list before the backup is made.
        damaged[5].Balls[6] = bad;
        writeColumns(disk, core::kListFile, damaged);
        disk.remove(core::kBackupFile);
        const auto before = bytes("VELOKRAN.LST");
        EXPECT_EQ(run(core::FilterKind::WantedPairs, "1-2").status, RebuildStatus::Damaged) << bad;
        EXPECT_EQ(bytes("VELOKRAN.LST"), before);
        EXPECT_FALSE(disk.exists(core::kBackupFile));
    }
    // A torn last record counts as a record (24 bytes are two) and is damaged too.
    writeBytes(dir.path() / "VELOKRAN.LST", std::vector<unsigned char>(24, 1));
    EXPECT_EQ(run(core::FilterKind::UnwantedNumbers, "5").status, RebuildStatus::Damaged);
}

TEST_F(RebuildTest, AMissingOrEmptyListIsLeftAlone) {
    // The directory starts empty, so this run meets no file at all, and the next one a file of
    // zero bytes. Both must stop before the backup step.
    EXPECT_EQ(run(core::FilterKind::UnwantedNumbers, "5").status, RebuildStatus::NoList);
    writeBytes(dir.path() / "VELOKRAN.LST", {});
    EXPECT_EQ(run(core::FilterKind::UnwantedNumbers, "5").status, RebuildStatus::NoList);
    EXPECT_FALSE(disk.exists(core::kBackupFile));
}

TEST_F(RebuildTest, ListsPastSixteenBitsAreFilteredWhole) {
    // 40000 is above 32767, the largest signed 16-bit value, so a counter of that width would wrap
    // before the end of the list.
    const auto big = numberedColumns(40000);
    writeColumns(disk, core::kListFile, big);
    const auto result = run(core::FilterKind::WantedNumbers, "1");
    std::int64_t expected = 0;
    for (const auto& record : big)
        expected += record.Balls[1] == 1 ? 1 : 0;
    EXPECT_EQ(result.kept, expected);
    EXPECT_EQ(core::recordCountOf(disk, core::kListFile), expected);
    EXPECT_EQ(progress.marks.back().first, 40000);
}

TEST_F(RebuildTest, AFailedStepLeavesTheListWhole) {
    // nth counts operations of the same kind: Read 1 belongs to phase 1 and Read 2 to phase 2, as
    // a list this short is read in one go per phase. A failed open or copy ends in BackupFailed,
    // the other steps in Failed.
    struct Failure {
        FileOp op;
        int nth;
        RebuildStatus status;
    };
    // The operations in order: open, read (phase 1), copy (backup), create (work file), read
    // (phase 2), write, close (work file), rename.
    const Failure failures[] = {
        {FileOp::Open, 1, RebuildStatus::BackupFailed}, {FileOp::Read, 1, RebuildStatus::Failed},
        {FileOp::Copy, 1, RebuildStatus::BackupFailed}, {FileOp::Create, 1, RebuildStatus::Failed},
        {FileOp::Read, 2, RebuildStatus::Failed},       {FileOp::Write, 1, RebuildStatus::Failed},
        {FileOp::Close, 1, RebuildStatus::Failed},      {FileOp::Rename, 1, RebuildStatus::Failed},
    };
    for (const Failure& f : failures) {
        // The list is written through disk and not through the failing wrapper, so only the
        // rebuild itself meets the failure.
        writeColumns(disk, core::kListFile, list);
        const auto before = bytes("VELOKRAN.LST");
        FailingFiles failing(disk);
        failing.failNth(f.op, f.nth);
        const auto result = run(core::FilterKind::UnwantedNumbers, "5", &failing);
        EXPECT_EQ(result.status, f.status) << static_cast<int>(f.op) << " " << f.nth;
        EXPECT_TRUE(result.restored);
        EXPECT_EQ(bytes("VELOKRAN.LST"), before) << static_cast<int>(f.op) << " " << f.nth;
        EXPECT_FALSE(disk.exists(core::kFilterWorkFile));
    }
    // Deleting a list that keeps nothing fails: the list is put back as it was.
    writeColumns(disk, core::kListFile, list);
    const auto before = bytes("VELOKRAN.LST");
    FailingFiles failing(disk);
    failing.failNth(FileOp::Remove, 1);
    EXPECT_EQ(run(core::FilterKind::WantedNumbers, "49", &failing).status, RebuildStatus::Failed);
    EXPECT_EQ(bytes("VELOKRAN.LST"), before);
}

// The rebuild judges a whole pass with the kind fixed; what it keeps is what core::keepsColumn
// keeps, column by column, for every kind. Repeated balls are in range and judged like any
// other: "7-7" counts a column holding 7 twice as holding both numbers of the pair.
TEST_F(RebuildTest, KeepsExactlyTheColumnsTheRuleKeeps) {
    std::vector<core::ColumnRecord> many;
    rt::UniformRandom random;
    // A fixed seed gives the same 9000 columns on each run, so a failure can be repeated.
    random.reseed(11);
    for (int n = 1; n <= 9000; ++n) {
        core::ColumnRecord record;
        record.Mark = n % 7 == 0 ? -1 : n;
        for (std::size_t k = 1; k <= 6; ++k)
            record.Balls[k] = static_cast<std::int16_t>(rt::pickIndex(random.next(), 49));
        many.push_back(record);
    }
    const std::pair<FilterKind, const char*> rules[] = {
        {FilterKind::UnwantedNumbers, "5,12,30"},
        {FilterKind::WantedNumbers, "1,49"},
        {FilterKind::UnwantedPair, "5-12"},
        {FilterKind::UnwantedPair, "7-7"},
        {FilterKind::WantedPairs, "1-2, 3-4, 10-20, 49-48"},
    };
    for (const auto& [kind, answer] : rules) {
        // The rebuild before this one replaced the file, so each rule needs the full set written
        // again.
        writeColumns(disk, core::kListFile, many);
        const auto rule = core::parseFilter(kind, answer);
        ASSERT_TRUE(rule);
        std::vector<core::ColumnRecord> expected;
        // record is a copy, so changing its mark leaves many intact as input for the next rule.
        for (core::ColumnRecord record : many)
            if (core::keepsColumn(*rule, record)) {
                record.Mark = core::kKeptMark;
                expected.push_back(record);
            }
        // A rule that keeps nothing would delete the list, and the comparisons below would then
        // say little about the rule.
        ASSERT_FALSE(expected.empty()) << answer;
        const auto result = combination_list::rebuildList(disk, *rule, progress);
        EXPECT_EQ(result.kept, static_cast<std::int64_t>(expected.size())) << answer;
        EXPECT_EQ(readColumns(disk, core::kListFile), expected) << answer;
    }
}

// A progress that asks for every 64th record hears of those and of each phase's last record, with
// the counts as they stood then.
TEST_F(RebuildTest, AStridedProgressHearsEveryStrideAndEachPhasesLastRecord) {
    // Hands its reports to a Recorder, so that the two progress objects can be compared pair by
    // pair and differ only by stride().
    struct Strided final : combination_list::RebuildProgress {
        Recorder all;
        std::int64_t stride() const override { return 64; }
        void marked(std::int64_t record, std::int64_t remaining) override {
            all.marked(record, remaining);
        }
        void copied(std::int64_t written, std::int64_t remaining) override {
            all.copied(written, remaining);
        }
    } strided;
    const auto rule = core::parseFilter(FilterKind::WantedNumbers, "1");
    const auto big = numberedColumns(5000);
    writeColumns(disk, core::kListFile, big);
    ASSERT_EQ(combination_list::rebuildList(disk, *rule, progress).status, RebuildStatus::Kept);
    // The first run has filtered the file, so the full list is written again to give both runs the
    // same input.
    writeColumns(disk, core::kListFile, big);
    ASSERT_EQ(combination_list::rebuildList(disk, *rule, strided).status, RebuildStatus::Kept);

    const auto every64th = [](const auto& steps) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        // steps[i] belongs to record i + 1, so index 63 is record 64. With 5000 records the last
        // full stride ends at 4992 and record 5000 is added on its own; a count divisible by 64
        // needs no extra entry.
        for (std::size_t i = 63; i < steps.size(); i += 64)
            out.push_back(steps[i]);
        if (steps.size() % 64 != 0)
            out.push_back(steps.back());
        return out;
    };
    EXPECT_EQ(strided.all.marks, every64th(progress.marks));
    EXPECT_EQ(strided.all.copies, every64th(progress.copies));
    EXPECT_EQ(strided.all.marks.back().first, 5000);
}

} // namespace
