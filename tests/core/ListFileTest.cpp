/*
 * Checks how a list file is judged, read, rewritten and exported, with one rule deciding what
 * counts as a column. Records are built as structs and encoded to bytes, while columns travel as
 * bit masks with one bit per ball. Tests that read put the bytes on disk and compare the columns
 * and damage reported; tests that write compare the resulting file byte for byte. A mask knows
 * nothing of ball order or mark, so expected results differ by whether a command handles masks or
 * the stored records.
 */
#include "core/ListFile.h"

#include "ColumnFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace testing_support;

// The tail adds stray bytes after the whole records; from 1 to 15 of them make a torn record at
// the end.
std::vector<unsigned char> bytesOf(const std::vector<core::ColumnRecord>& records,
                                   std::size_t tail = 0) {
    std::vector<unsigned char> out;
    for (const core::ColumnRecord& r : records) {
        const core::RecordBytes b = core::encode(r);
        for (std::byte x : b)
            out.push_back(static_cast<unsigned char>(x));
    }
    out.insert(out.end(), tail, 0x07);
    return out;
}

// Ball b sets bit b - 1, so 1, 2 and 3 give binary 111. The balls must lie in 1..64, since a shift
// by a negative count or by 64 and more is undefined.
core::ColumnMask maskOf(const Balls& balls) {
    core::ColumnMask m = 0;
    for (auto b : balls)
        m |= core::ColumnMask{1} << (b - 1);
    return m;
}

// The one record rule: a column is six distinct balls of the game; the reason names the first
// ball that breaks it, in the record's order.
TEST(ListFile, JudgesEachRecordByOneRule) {
    // An empty shape means the default game with balls 1..49; {64, 6} and {39, 6} change the
    // highest ball. The offending value is the ball itself and not its position: in 9 9 70 the
    // second 9 breaks the rule before 70 is reached.
    struct Case {
        const char* what;
        Balls balls;
        core::ColumnShape shape;
        core::Refusal reason;
        int offending;
    } cases[] = {
        {"a column", {5, 1, 49, 17, 23, 38}, {}, core::Refusal::None, 0},
        {"ball 0", {1, 2, 0, 4, 5, 6}, {}, core::Refusal::OutOfRange, 0},
        {"ball 50", {1, 2, 3, 50, 5, 6}, {}, core::Refusal::OutOfRange, 50},
        {"ball 64, the mask's last bit", {64, 2, 3, 4, 5, 6}, {}, core::Refusal::OutOfRange, 64},
        {"ball 65, past the mask", {1, 2, 3, 4, 5, 65}, {}, core::Refusal::OutOfRange, 65},
        {"a negative ball", {1, -1, 3, 4, 5, 6}, {}, core::Refusal::OutOfRange, -1},
        {"the first fault is named", {9, 9, 70, 4, 5, 6}, {}, core::Refusal::Repeated, 9},
        {"a ball twice", {1, 2, 3, 4, 5, 1}, {}, core::Refusal::Repeated, 1},
        {"ball 64 of a game of 64", {64, 2, 3, 4, 5, 6}, {64, 6}, core::Refusal::None, 0},
        {"ball 40 of a game of 39", {40, 2, 3, 4, 5, 6}, {39, 6}, core::Refusal::OutOfRange, 40},
    };
    for (const Case& c : cases) {
        const core::RecordBytes bytes = core::encode(column(c.balls, 529));
        // The mark is 529 throughout, and the expected mask is made from the balls alone, so mark
        // bytes leaking into it would show.
        const core::ColumnMask got = core::columnOfRecord(bytes.data(), c.shape);
        // A mask of 0 means refused, which cannot be mistaken for a column because a column sets
        // six bits. maskOf runs just for the valid cases, so balls it could not shift by do not
        // reach it.
        EXPECT_EQ(got, c.reason == core::Refusal::None ? maskOf(c.balls) : 0) << c.what;
        // The second way of judging must give the same mask. A repeat leaves fewer bits than
        // balls: 1 2 3 4 5 1 sets five bits for six balls.
        EXPECT_EQ(core::columnOf<true>(bytes.data(), core::ballsOutside(c.shape), true), got)
            << c.what << ", told by the count of bits";
        // The slower judgement that names the fault has to agree with the masks: no reason where
        // there is a column, and a reason where the mask is 0.
        const core::Damage d = core::recordDamage(7, bytes.data(), c.shape);
        EXPECT_EQ(d.reason, c.reason) << c.what;
        EXPECT_EQ(d.offending, c.offending) << c.what;
    }
    // Against the plain judgement of a record, over records of every kind of ball.
    std::mt19937 gen(3);
    for (int i = 0; i < 20000; ++i) {
        Balls b;
        // gen() % 70 - 5 spans -5..64, which mixes valid balls with ones below 1 and above 49;
        // repeats turn up by chance.
        for (auto& x : b)
            x = static_cast<std::int16_t>(static_cast<int>(gen() % 70) - 5);
        const core::ColumnRecord r = column(b);
        const core::RecordBytes bytes = core::encode(r);
        ASSERT_EQ(core::columnOf<true>(bytes.data(), core::ballsOutside({}), true),
                  core::columnOfRecord(bytes.data(), {}));
        ASSERT_EQ(core::columnOfRecord(bytes.data(), {}) != 0, core::isColumn(r))
            << b[0] << ' ' << b[1] << ' ' << b[2] << ' ' << b[3] << ' ' << b[4] << ' ' << b[5];
    }
}

TEST(ListFile, ReadsColumnsDamageAndTheTornTailOfAFile) {
    const core::ColumnRecord good1 = column({1, 2, 3, 4, 5, 6}, 1);
    const core::ColumnRecord good2 = column({7, 8, 9, 10, 11, 12}, 2);
    const core::ColumnRecord bad = column({1, 1, 3, 4, 5, 6}, 3);
    // The two number lists hold record numbers in the file, counted from 1. With damage in the
    // middle, the columns are 1 and 3 and the damage is 2. Two whole records and 5 stray bytes
    // make record 3 the torn one. A tail of 8 bytes alone is damaged record 1, although rounding
    // half to even would count it as none.
    struct Case {
        const char* what;
        std::vector<core::ColumnRecord> records;
        std::size_t tail;
        bool untilDamage;
        std::vector<std::int64_t> numbers;
        std::vector<std::int64_t> damaged;
        bool torn;
    } cases[] = {
        {"whole columns", {good1, good2}, 0, false, {1, 2}, {}, false},
        {"empty", {}, 0, false, {}, {}, false},
        {"damage in the middle is skipped", {good1, bad, good2}, 0, false, {1, 3}, {2}, false},
        {"a torn tail is the record after the whole ones",
         {good1, good2},
         5,
         false,
         {1, 2},
         {3},
         true},
        {"only a torn record", {}, 8, false, {}, {1}, true},
        {"damage and a torn tail", {bad, good1}, 15, false, {2}, {1, 3}, true},
        {"until the damage", {good1, bad, good2}, 3, true, {1}, {2}, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeBytes(dir.path() / "L", bytesOf(c.records, c.tail));
        rt::DiskFileSystem files(dir.path());
        // With untilDamage set, reading ends at the first bad record, so record 3 and the 3 stray
        // bytes behind it go unreported and tornTail stays false.
        const core::ColumnsRead read =
            core::readColumnFile(files, "L", core::ReadOptions::of({}, c.untilDamage));
        EXPECT_EQ(read.status, core::ReadStatus::Read) << c.what;
        ASSERT_EQ(read.columns.size(), c.numbers.size()) << c.what;
        std::vector<std::int64_t> numbers;
        // numberOf turns an index among the kept columns back into a record number; the two part
        // ways once a damaged record has been skipped.
        for (std::size_t i = 0; i < read.columns.size(); ++i)
            numbers.push_back(read.numberOf(i));
        EXPECT_EQ(numbers, c.numbers) << c.what;
        std::vector<std::int64_t> damaged;
        for (const core::Damage& d : read.damaged)
            damaged.push_back(d.number);
        EXPECT_EQ(damaged, c.damaged) << c.what;
        EXPECT_EQ(read.damagedCount, static_cast<std::int64_t>(c.damaged.size())) << c.what;
        EXPECT_EQ(read.tornTail, c.torn) << c.what;
        // The torn record lies behind the whole ones, so it has to be the last damage named.
        if (c.torn) {
            EXPECT_EQ(read.damaged.back().reason, core::Refusal::TornRecord) << c.what;
        }
    }
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    // A missing file has a status of its own, unlike an empty one, which reads well and yields no
    // columns.
    EXPECT_EQ(core::readColumnFile(files, "L").status, core::ReadStatus::Missing);
}

TEST(ListFile, NamesDamageOnlyUpToItsLimitAndTellsTheReasons) {
    TempDir dir;
    // Five more bad records than may be named, and one stray byte makes a torn record as well. The
    // list of names stops at the limit, while damagedCount goes on to the limit plus 6.
    std::vector<core::ColumnRecord> records(core::kNamedRefusals + 5, column({1, 2, 3, 4, 5, 50}));
    writeBytes(dir.path() / "L", bytesOf(records, 1));
    rt::DiskFileSystem files(dir.path());
    const core::ColumnsRead read = core::readColumnFile(files, "L");
    EXPECT_EQ(read.damaged.size(), core::kNamedRefusals);
    EXPECT_EQ(read.damagedCount, static_cast<std::int64_t>(records.size()) + 1);
    EXPECT_EQ(core::recordDamageText(read.damaged.front(), {}), "top 50 1..49 dışında");
    EXPECT_EQ(core::recordDamageText({1, core::Refusal::Repeated, 7}, {}), "top 7 iki kez var");
    EXPECT_EQ(core::recordDamageText({1, core::Refusal::TornRecord, 0}, {}), "son kayıt yarım");
}

// Shares one folder between the tests' direct byte access and the commands under test. dir comes
// first because the disk and both paths are initialized from it.
struct ListFileWrites : ::testing::Test {
    TempDir dir;
    rt::DiskFileSystem files{dir.path()};
    const std::filesystem::path list = dir.path() / std::string(core::kListFile);
    const std::filesystem::path backup = dir.path() / std::string(core::kBackupFile);

    // Builds the fill step that a list write calls to supply its columns. The columns are captured
    // by value because the step outlives this call. A refused column ends it at once, and the
    // closing flush decides the status, so an error that shows up only then still counts as a
    // failure.
    static core::ListFill putting(std::vector<core::ColumnMask> columns) {
        return [columns](core::RecordWriter& out) {
            for (auto c : columns)
                if (!out.putColumn(c))
                    return core::WriteStatus::Failed;
            return out.flush() ? core::WriteStatus::Written : core::WriteStatus::Failed;
        };
    }
};

TEST_F(ListFileWrites, WritesAndAppendsMarkedColumnsAfterABackup) {
    const auto old = bytesOf({column({1, 2, 3, 4, 5, 6}, 1)});
    writeBytes(list, old);
    const core::ListWrite appended =
        core::appendToList(files, 1, core::kMaxListColumns, putting({maskOf({40, 7, 9, 8, 1, 2})}));
    ASSERT_TRUE(appended) << appended.reason;
    EXPECT_EQ(appended.records, 2);
    // The old record keeps its bytes. The new one gets mark 2, its place in the list, and its
    // balls come out ascending, because the mask did not keep the order 40 7 9 8 1 2.
    EXPECT_EQ(readBytes(list),
              bytesOf({column({1, 2, 3, 4, 5, 6}, 1), column({1, 2, 7, 8, 9, 40}, 2)}));
    EXPECT_EQ(readBytes(backup), old);

    ASSERT_TRUE(core::writeList(files, putting({maskOf({11, 12, 13, 14, 15, 16})})));
    // A fresh list numbers its marks from 1 again, and nothing of the former two records remains.
    EXPECT_EQ(readBytes(list), bytesOf({column({11, 12, 13, 14, 15, 16}, 1)}));
    // The backup now holds the list as it was just before this write: two records of 16 bytes.
    EXPECT_EQ(readBytes(backup).size(), 32u);
}

TEST_F(ListFileWrites, RefusesAnAppendBeforeWritingAnything) {
    struct Case {
        const char* what;
        std::size_t records, tail;
        std::int64_t adding;
        // The torn list has 2 * 16 + 9 = 41 bytes. In the other case 3 records and the limit minus
        // 2 come to one more than the limit; the count announced is what gets refused, since the
        // fill step offers a single column.
        core::WriteStatus status;
    } cases[] = {
        {"a torn list", 2, 9, 1, core::WriteStatus::Damaged},
        {"past the limit", 3, 0, core::kMaxListColumns - 2, core::WriteStatus::TooMany},
    };
    for (const Case& c : cases) {
        // Clears the backup so that finding one afterwards can only mean that this append made it
        // before refusing.
        std::filesystem::remove(backup);
        const auto before = bytesOf(std::vector(c.records, column({1, 2, 3, 4, 5, 6})), c.tail);
        writeBytes(list, before);
        const core::ListWrite done = core::appendToList(files, c.adding, core::kMaxListColumns,
                                                        putting({maskOf({1, 2, 3, 4, 5, 7})}));
        EXPECT_EQ(done.status, c.status) << c.what;
        EXPECT_EQ(readBytes(list), before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(backup)) << c.what;
        if (c.status == core::WriteStatus::Damaged) {
            EXPECT_EQ(done.reason, core::tornFileText(core::kListFile));
        }
    }
}

TEST_F(ListFileWrites, RemovesRepeatsKeepingTheFirstRecordsAsTheyWere) {
    // The balls run downwards and the mark is not the record's place, so a kept record that had
    // been sorted or renumbered would differ from this one.
    const core::ColumnRecord a = column({6, 5, 4, 3, 2, 1}, 9);
    const core::ColumnRecord b = column({7, 8, 9, 10, 11, 12}, 2);
    writeBytes(list, bytesOf({a, b, column({1, 2, 3, 4, 5, 6}, 3), b}));
    std::vector<core::ColumnMask> seen;
    // Answers true the first time a mask is seen and false afterwards. It remembers between calls,
    // so the first record of a group survives only if records are offered in file order.
    auto firstSeen = [&](core::ColumnMask m) {
        if (std::find(seen.begin(), seen.end(), m) != seen.end())
            return false;
        seen.push_back(m);
        return true;
    };
    const core::ListWrite done = core::removeRepeats(files, {}, firstSeen, {});
    ASSERT_TRUE(done) << done.reason;
    // The third record has the balls of the first in another order and another mark, yet counts as
    // a repeat because the masks are equal; the fourth repeats the second.
    EXPECT_EQ(done.removed, 2);
    EXPECT_EQ(readBytes(list), bytesOf({a, b}));

    const auto damaged = bytesOf({a, column({1, 2, 3, 4, 5, 0})});
    writeBytes(list, damaged);
    // Without this the first record would already be known from the run before and be taken for a
    // repeat.
    seen.clear();
    const core::ListWrite refused = core::removeRepeats(files, {}, firstSeen, {});
    // Damage found while rewriting ends as Failed with nothing removed; the record at fault is
    // named through the last file error, and the list keeps its bytes.
    EXPECT_EQ(refused.status, core::WriteStatus::Failed);
    EXPECT_EQ(refused.removed, 0);
    EXPECT_EQ(rt::lastFileError().text, "VELOKRAN.LST bozuk: 2. kayıt bir kolon değil.");
    EXPECT_EQ(readBytes(list), damaged);
}

TEST_F(ListFileWrites, ExportsOnlyAListOfWholeColumnsAsCsv) {
    using Status = core::ListCsv::Status;
    EXPECT_EQ(core::csvOfList(files, core::kListFile).status, Status::Missing);
    writeBytes(list, {});
    EXPECT_EQ(core::csvOfList(files, core::kListFile).status, Status::Empty);
    writeBytes(list, bytesOf({column({5, 1, 49, 17, 23, 38}, 1), column({1, 2, 3, 4, 5, 6}, 2)}));
    const core::ListCsv csv = core::csvOfList(files, core::kListFile);
    EXPECT_EQ(csv.status, Status::Ready);
    // The export keeps the balls in their stored order, leaves the marks out and ends each line,
    // the header too, with CR LF.
    EXPECT_EQ(csv.text, "t1;t2;t3;t4;t5;t6\r\n5;1;49;17;23;38\r\n1;2;3;4;5;6\r\n");
    EXPECT_EQ(csv.columns, 2);
    // One bad record is enough to refuse the whole export. The damaged number counts a torn record
    // as well: one whole record and 4 bytes give 2, and 8 bytes alone give 1.
    struct Case {
        std::vector<unsigned char> bytes;
        std::int64_t damaged;
    } cases[] = {
        {bytesOf({column({1, 2, 3, 4, 5, 6}), column({1, 2, 3, 4, 5, 5})}), 2},
        {bytesOf({column({1, 2, 3, 4, 5, 6})}, 4), 2},
        {bytesOf({}, 8), 1},
    };
    for (const Case& c : cases) {
        writeBytes(list, c.bytes);
        const core::ListCsv refused = core::csvOfList(files, core::kListFile);
        EXPECT_EQ(refused.status, Status::Damaged);
        EXPECT_EQ(refused.damagedRecord, c.damaged);
        // No text comes back, so a caller cannot save the part before the damage as if it were the
        // whole list.
        EXPECT_TRUE(refused.text.empty());
    }
    // Lines made from masks have ascending balls, unlike those made from a file, and come without
    // the header.
    EXPECT_EQ(core::csvLines(std::vector{maskOf({9, 3, 1, 40, 22, 5})}), "1;3;5;9;22;40\r\n");
}

} // namespace
