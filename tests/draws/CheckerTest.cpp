/*
 * Checks how columns of six balls are read from record files and from text, and how they are
 * counted against a draw. The counting test passes hand-made masks straight in; the reading tests
 * write a file or a string first and compare the masks, record numbers and damaged entries that
 * come back. kDraw serves both as the draw and as the column the readers must return.
 */
#include "draws/Checker.h"
#include "core/TextFile.h"

#include "DrawsFixture.h"

#include "core/ColumnFile.h"

#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace draws_testing;

using namespace testing_support;

const space::Mask kDraw = mask({3, 14, 22, 31, 40, 45});

TEST(Checker, CountsTheColumnsOfEachClass) {
    const std::vector<space::Mask> columns = {
        mask({3, 14, 22, 31, 40, 45}), // 6
        mask({3, 14, 22, 31, 40, 1}),  // 5
        mask({3, 14, 22, 31, 2, 1}),   // 4
        mask({3, 14, 22, 4, 2, 1}),    // 3
        mask({3, 14, 5, 4, 2, 1}),     // 2
        mask({1, 2, 4, 5, 6, 7}),      // 0
        mask({45, 40, 31, 2, 1, 4}),   // 3
    };
    const auto counts = draws::countShared(columns, kDraw);
    // Indexed by the number of shared balls: two columns share three, so expected[3] is 2, and the
    // counts add up to the seven columns.
    const std::int64_t expected[] = {1, 0, 1, 2, 1, 1, 1};
    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ(counts[static_cast<std::size_t>(k)], expected[k]) << k;

    // The last argument is the fewest shared balls that win. Columns 4 and 5 share 2 and 0, so
    // index 6 comes right after index 3.
    const auto won = draws::winners(columns, kDraw, 3);
    ASSERT_EQ(won.size(), 5u);
    EXPECT_EQ(won[0].index, 0u);
    EXPECT_EQ(won[3].index, 3u);
    EXPECT_EQ(won[4].index, 6u);

    const std::vector<space::Mask> drawList = {kDraw, mask({1, 2, 4, 5, 6, 7})};
    const auto rows = draws::countAgainstAll(columns, drawList);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], counts);
    // The second draw equals the column at index 5, so its own row has one column sharing all six.
    EXPECT_EQ(rows[1][6], 1);
}

TEST(Checker, NamesTheDamagedRecordsOfAColumnFile) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    {
        auto file = core::ColumnFile::create(files, "VELOKRAN.RND");
        auto rec = [](std::array<std::int16_t, 6> balls) {
            core::ColumnRecord r;
            r.Mark = core::kKeptMark;
            // Balls are stored from slot 1; slot 0 is passed over.
            std::copy(balls.begin(), balls.end(), r.Balls.begin() + 1);
            return r;
        };
        file->write(1, rec({3, 14, 22, 31, 40, 45}));
        // Record 2 holds 50, past the highest ball 49, and record 3 holds ball 3 twice. Neither
        // may stop the read before record 4.
        file->write(2, rec({3, 14, 22, 31, 40, 50}));
        file->write(3, rec({3, 14, 22, 31, 40, 3}));
        file->write(4, rec({1, 2, 3, 4, 5, 6}));
        file->close();
        auto torn = files.open("VELOKRAN.RND");
        const std::byte half[8]{};
        // Four records of 16 bytes end at offset 64, so these 8 bytes are half of a fifth.
        torn->write(64, half);
        torn->close();
    }
    const auto set = draws::readColumnFile(files, "VELOKRAN.RND");
    EXPECT_EQ(set.error, "");
    EXPECT_EQ(set.masks, (std::vector<space::Mask>{kDraw, mask({1, 2, 3, 4, 5, 6})}));
    EXPECT_EQ(set.records, (std::vector<std::int64_t>{1, 4}));
    ASSERT_EQ(set.damagedCount, 3);
    EXPECT_EQ(set.damaged[0].record, 2);
    EXPECT_EQ(set.damaged[1].record, 3);
    EXPECT_EQ(set.damaged[2].record, 5);
    EXPECT_EQ(set.damaged[2].reason, "son kayıt yarım");

    EXPECT_NE(draws::readColumnFile(files, "VELOKRAN.LST").error, "");
}

TEST(Checker, ReadsATextOfColumns) {
    const auto set = draws::readColumnText("t1;t2;t3;t4;t5;t6\n3;14;22;31;40;45\n1 2 3\n");
    EXPECT_EQ(set.masks, std::vector<space::Mask>{kDraw});
    EXPECT_EQ(set.records, std::vector<std::int64_t>{2});
    ASSERT_EQ(set.damaged.size(), 1u);
    EXPECT_EQ(set.damaged[0].record, 3);
}

// The check's column files are read as the list import reads them: a first line that does not
// name the columns is a damaged line like any other, and a lone carriage return ends a line.
TEST(Checker, CountsABadFirstLineOfAColumnTextAsDamaged) {
    struct Case {
        const char* text;
        std::vector<std::int64_t> records;
        std::vector<std::int64_t> damaged;
    };
    const Case cases[] = {
        {"3 11 19 27 35 yedi\n3 14 22 31 40 45\n", {2}, {1}},
        {"Sonuçlar\n3 14 22 31 40 45\n", {2}, {1}},
        {"Kolonlar\n3 14 22 31 40 45\n", {2}, {}},
        {"Top1 Top2 Top3 Top4 Top5 Top6\n3 14 22 31 40 45\n", {2}, {}},
        {"Sayı 1;Sayı 2;Sayı 3;Sayı 4;Sayı 5;Sayı 6\n3 14 22 31 40 45\n", {2}, {}},
        {"top;1;2;3;4;5;6\n3 14 22 31 40 45\n", {2}, {1}},
        {"3 14 22 31 40 45\r1 2 3\r3 14 22 31 40 45\r", {1, 3}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto set = draws::readColumnText(c.text);
        EXPECT_EQ(set.records, c.records);
        std::vector<std::int64_t> damaged;
        for (const draws::DamagedColumn& d : set.damaged)
            damaged.push_back(d.record);
        EXPECT_EQ(damaged, c.damaged);
        EXPECT_EQ(set.damagedCount, static_cast<std::int64_t>(c.damaged.size()));
    }
}

// Columns the user may read but not write are checked all the same.
TEST(Checker, ReadsColumnsInAReadOnlyFolder) {
    support::ObeyFilePermissions asUser;
    // Root passes over permission bits, so as root the test would prove nothing without this.
    ASSERT_TRUE(asUser.active());
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    {
        auto file = core::ColumnFile::create(files, "VELOKRAN.LST");
        core::ColumnRecord r;
        r.Balls = {0, 3, 14, 22, 31, 40, 45};
        file->write(1, r);
        file->close();
    }
    writeText(dir.path() / "kolonlar.txt", "3 14 22 31 40 45\n");
    // The files are written before the folder loses its write bit. The chmod at the end gives it
    // back, as entries cannot be removed from a folder without it.
    for (const char* name : {"VELOKRAN.LST", "kolonlar.txt"})
        ::chmod((dir.path() / name).c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    const auto set = draws::readColumnFile(files, "VELOKRAN.LST");
    EXPECT_EQ(set.error, "");
    EXPECT_EQ(set.masks, std::vector<space::Mask>{kDraw});
    const core::TextRead text = core::readTextAt(dir.path() / "kolonlar.txt");
    EXPECT_EQ(text.error, "");
    EXPECT_EQ(draws::readColumnText(text.text).masks, std::vector<space::Mask>{kDraw});
    ::chmod(dir.path().c_str(), 0755);
}

} // namespace
