/*
 * Checks how 16-byte column records are encoded, counted, read singly or in blocks, and deleted
 * from a file. The file tests lay a file down in a temporary folder, act on it through core and
 * then read it back. The list helper numbers its marks from 1, so reading the marks back shows
 * which records survived and in what order. Failures come from wrapping the real disk in
 * FailingFiles, told beforehand which operation is to fail and at which call.
 */
#include "core/ColumnFile.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// The balls go in from index 1 on, so balls[0] lands in Balls[1]; element 0 keeps its default and
// takes part in comparisons as such.
core::ColumnRecord rec(std::int32_t mark, std::array<std::int16_t, 6> balls) {
    core::ColumnRecord r;
    r.Mark = mark;
    std::copy(balls.begin(), balls.end(), r.Balls.begin() + 1);
    return r;
}

// Record n gets mark n and last ball 5 + n, so no two records are alike: record 3 holds 1 2 3 4 5
// 8.
void writeList(rt::FileSystem& files, std::string_view name, int count) {
    auto file = core::ColumnFile::create(files, name);
    for (int n = 1; n <= count; ++n)
        file->write(n, rec(n, {1, 2, 3, 4, 5, static_cast<std::int16_t>(5 + n)}));
    file->close();
}

std::vector<std::int32_t> marks(rt::FileSystem& files, std::string_view name) {
    auto file = core::ColumnFile::open(files, name);
    std::vector<std::int32_t> out;
    core::ColumnRecord r;
    for (std::int64_t n = 1; n <= file->count(); ++n) {
        file->read(n, r);
        out.push_back(r.Mark);
    }
    file->close();
    return out;
}

TEST(ColumnRecord, StoresMarkThenSixBallsLittleEndianPacked) {
    const auto bytes = core::encode(rec(1, {3, 11, 19, 27, 35, 43}));
    // Four bytes of mark and six balls of two bytes make 4 + 6 * 2 = 16, with no padding between
    // them.
    const unsigned char expected[16] = {0x01, 0, 0,    0, 0x03, 0, 0x0B, 0,
                                        0x13, 0, 0x1B, 0, 0x23, 0, 0x2B, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], std::byte{expected[i]}) << i;
    EXPECT_EQ(core::decode(core::encode(rec(-1, {-5, 49, 0, 1, 2, 3}))),
              rec(-1, {-5, 49, 0, 1, 2, 3}));
    // 529 is 0x0211, so a decoder that took just the low byte of the mark would give 17.
    EXPECT_EQ(core::decode(core::encode(rec(529, {1, 2, 3, 4, 5, 6}))).Mark, 529);
}

TEST(ColumnRecord, CountsHalvesToEven) {
    // The count is bytes / 16 rounded to the nearest whole, ties going to the even side: 24 bytes
    // are 1.5 and give 2, 40 are 2.5 and also give 2, while 41 lie just past the tie and give 3.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 0}, {8, 0}, {9, 1}, {10, 1}, {16, 1}, {24, 2}, {40, 2}, {41, 3}, {48, 3}, {56, 4}};
    for (auto [bytes, count] : cases)
        EXPECT_EQ(core::recordCount(bytes), count) << bytes;
}

TEST(ColumnRecord, TheExactCountIsWrittenUnrounded) {
    // The text starts with a space and keeps the fraction that the count drops: 527 / 16 is
    // 32.9375.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, " 0"},    {1, " 0.0625"},     {8, " 0.5"},      {24, " 1.5"},
        {192, " 12"}, {524272, " 32767"}, {527, " 32.9375"}};
    for (auto [bytes, text] : cases)
        EXPECT_EQ(core::exactRecordCountText(bytes), text) << bytes;
}

TEST(ColumnFile, DeletingARecordKeepsTheOthersInOrderWithTheirMarks) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    // A record from the middle, the last one and the first one: the three places where copying the
    // rest could slip by one.
    const std::pair<int, std::vector<std::int32_t>> cases[] = {
        {3, {1, 2, 4, 5}}, {5, {1, 2, 3, 4}}, {1, {2, 3, 4, 5}}};
    for (const auto& [k, left] : cases) {
        writeList(files, core::kRandomFile, 5);
        ASSERT_TRUE(core::deleteRecord(files, core::kRandomFile, core::kRandomDeleteWorkFile, k));
        EXPECT_EQ(marks(files, core::kRandomFile), left);
        EXPECT_FALSE(files.exists(core::kRandomDeleteWorkFile));
    }
    // Deleting the sole record removes the file itself instead of leaving one of zero length.
    writeList(files, core::kRandomFile, 1);
    ASSERT_TRUE(core::deleteRecord(files, core::kRandomFile, core::kRandomDeleteWorkFile, 1));
    EXPECT_FALSE(files.exists(core::kRandomFile));
}

TEST(ColumnFile, ALeftoverWorkFileIsStartedAfreshAndAFailedDeletionLeavesTheFileWhole) {
    TempDir dir;
    rt::DiskFileSystem disk(dir.path());
    writeList(disk, core::kListDeleteWorkFile, 9); // left by an interrupted deletion
    writeList(disk, core::kListFile, 3);
    ASSERT_TRUE(core::deleteRecord(disk, core::kListFile, core::kListDeleteWorkFile, 2));
    // The leftover work file held nine records, so writing over it without emptying it would leave
    // old marks behind the two kept here.
    EXPECT_EQ(marks(disk, core::kListFile), (std::vector<std::int32_t>{1, 3}));

    for (FileOp op : {FileOp::Open, FileOp::Create, FileOp::Write, FileOp::Close, FileOp::Rename}) {
        // The list is rewritten through the plain disk before the wrapper is made, so the first
        // failing call belongs to the deletion.
        writeList(disk, core::kListFile, 4);
        FailingFiles failing(disk);
        failing.failNth(op, 1);
        EXPECT_FALSE(core::deleteRecord(failing, core::kListFile, core::kListDeleteWorkFile, 2));
        EXPECT_EQ(marks(disk, core::kListFile), (std::vector<std::int32_t>{1, 2, 3, 4}));
        EXPECT_FALSE(disk.exists(core::kListDeleteWorkFile));
    }
}

TEST(ColumnFile, APartialLastRecordIsCountedButNotReadAsWhole) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    // 24 bytes are one whole record and half of another: count() rounds 1.5 up to 2, while
    // wholeRecords() gives 1. The ball bytes are zero, which is why the balls are invalid at the
    // end.
    std::vector<unsigned char> bytes(24, 0);
    bytes[0] = 7;
    writeBytes(dir.path() / "VELOKRAN.LST", bytes);
    auto file = core::ColumnFile::open(files, core::kListFile);
    EXPECT_EQ(file->count(), 2);
    EXPECT_EQ(file->wholeRecords(), 1);
    core::ColumnRecord r;
    EXPECT_TRUE(file->read(1, r));
    EXPECT_EQ(r.Mark, 7);
    EXPECT_FALSE(file->read(2, r));
    EXPECT_FALSE(file->read(0, r));
    EXPECT_FALSE(core::hasValidBalls(r));
}

// Records a block read must decode as the single reads do: marks and balls of every sign and
// size, over more than one block, ending in a torn record.
TEST(ColumnFile, BlocksReadAsSingleRecordsDo) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    // Two full blocks and five records more, so reading has to cross block borders and finish on a
    // short block.
    const std::int64_t count = core::kBlockRecords * 2 + 5;
    {
        auto file = core::ColumnFile::create(files, core::kListFile);
        for (std::int64_t n = 1; n <= count; ++n) {
            // The product is cut to 16 bits so that both signs occur: n = 4 gives 31676, n = 5
            // gives 39595, which wraps to -25941.
            const auto v = static_cast<std::int16_t>(n * 7919);
            file->write(n, rec(n % 3 == 0 ? -1 : static_cast<std::int32_t>(n * 104729),
                               {v, static_cast<std::int16_t>(-v), 1, 49, INT16_MIN, INT16_MAX}));
        }
        ASSERT_TRUE(file->close());
    }
    auto bytes = readBytes(dir.path() / "VELOKRAN.LST");
    bytes.insert(bytes.end(), {9, 0, 0, 0, 3, 0, 4, 0, 5}); // a torn record: mark 9, balls 3, 4, 5
    writeBytes(dir.path() / "VELOKRAN.LST", bytes);

    auto file = core::ColumnFile::open(files, core::kListFile);
    std::vector<core::ColumnRecord> visited;
    // The visitor returns true to go on. Comparing n with the number of records gathered so far
    // catches a skipped, repeated or misnumbered record at a block border.
    ASSERT_TRUE(file->forEach(1, count + 1, [&](std::int64_t n, const core::ColumnRecord& r) {
        EXPECT_EQ(n, static_cast<std::int64_t>(visited.size()) + 1);
        visited.push_back(r);
        return true;
    }));
    ASSERT_EQ(visited.size(), static_cast<std::size_t>(count + 1));
    core::ColumnRecord single;
    // Stops at count, because a single read of the torn record returns false and has nothing to
    // compare.
    for (std::int64_t n = 1; n <= count; ++n) {
        ASSERT_TRUE(file->read(n, single));
        ASSERT_EQ(visited[static_cast<std::size_t>(n - 1)], single) << n;
    }
    EXPECT_EQ(visited.back(), rec(9, {3, 4, 5, 0, 0, 0}));

    // A block that reaches into the torn record is not whole; its missing bytes read as 0.
    std::vector<core::ColumnRecord> tail(2);
    EXPECT_FALSE(file->readRecords(count, tail));
    EXPECT_EQ(tail[0], visited[static_cast<std::size_t>(count - 1)]);
    EXPECT_EQ(tail[1], rec(9, {3, 4, 5, 0, 0, 0}));
    // Record numbers start at 1, so 0 is refused, and the buffer is cleared so that the earlier
    // record does not linger in it.
    EXPECT_FALSE(file->readRecords(0, tail));
    EXPECT_EQ(tail[0], core::ColumnRecord{});

    // Stopping early visits no more.
    int seen = 0;
    // A stop asked for by the visitor is no failure: forEach still returns true after records 3
    // and 4.
    EXPECT_TRUE(file->forEach(3, count,
                              [&](std::int64_t, const core::ColumnRecord&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
}

TEST(ColumnFile, AFailedBlockReadVisitsNothingOfItsBlock) {
    TempDir dir;
    rt::DiskFileSystem disk(dir.path());
    FailingFiles files(disk);
    writeList(disk, core::kListFile, static_cast<int>(core::kBlockRecords) * 3);
    auto file = core::ColumnFile::open(files, core::kListFile);
    // One read fetches one block, so failing the second read lets the first block through and
    // loses the next.
    files.failNth(FileOp::Read, 2);
    std::int64_t last = 0;
    EXPECT_FALSE(file->forEach(1, file->count(), [&](std::int64_t n, const core::ColumnRecord&) {
        last = n;
        return true;
    }));
    // The last number seen is the end of block one; a larger one would mean that records of the
    // failed block had been handed out.
    EXPECT_EQ(last, core::kBlockRecords);
}

} // namespace
