/*
 * Checks the printed lines and the CSV made from a CheckResult filled by hand. Without the all
 * flag the result covers one draw, with its counts and winning columns; with it, rows[i] holds the
 * counts for draws[i]. In both forms a count's index is the number of balls shared.
 */
#include "draws/CheckReport.h"

#include <gtest/gtest.h>

namespace {

using draws::CheckResult;

space::Mask mask(std::initializer_list<int> balls) {
    space::Mask m = 0;
    for (int b : balls)
        m |= space::ballBit(b);
    return m;
}

TEST(CheckReport, AgainstOneDrawCountsEveryClassAndMarksTheDrawnBalls) {
    CheckResult r;
    r.draw = {7, {2026, 12, 18}, mask({3, 14, 22, 31, 40, 45})};
    r.columns.masks = {mask({1, 2, 3, 14, 22, 31}), mask({7, 8, 9, 10, 11, 12})};
    r.columns.records = {4, 9};
    r.counts[4] = 1;
    r.counts[0] = 1;
    // Column index 0 with 4 balls shared. The index leads to records[0], which is why the line
    // says "Kayıt 4". The column that shares nothing is counted but is no winner.
    r.winners = {{0, 4}};
    EXPECT_EQ(
        draws::checkReportLines(r, 6),
        (std::vector<std::string>{
            "6 bilen: 0", "5 bilen: 0", "4 bilen: 1", "3 bilen: 0", "2 bilen: 0", "1 bilen: 0",
            "0 bilen: 1", "", "Kazanan kolonlar:", "Kayıt 4: 1 2 [3] [14] [22] [31]  (4 bilen)"}));
    EXPECT_EQ(draws::checkReportCsv(r, 6), "bilen;kolon\n6;0\n5;0\n4;1\n3;0\n2;0\n1;0\n0;1\n"
                                           "\nkayit;t1;t2;t3;t4;t5;t6;bilen\n4;1;2;3;14;22;31;4\n");
}

TEST(CheckReport, AgainstEveryDrawListsTheNewestFirstAndTheCsvOldestFirst) {
    CheckResult r;
    r.all = true;
    r.draws = {{1, {2026, 12, 11}, 0}, {2, {2026, 12, 18}, 0}};
    r.rows.resize(2);
    r.rows[0][3] = 2;
    r.rows[1][6] = 1;
    // Shows up in the CSV alone, because the printed lines stop at 3 shared balls.
    r.rows[1][0] = 5;
    EXPECT_EQ(draws::checkReportLines(r, 6),
              (std::vector<std::string>{
                  "2. çekiliş 18.12.2026:  6 bilen 1  5 bilen 0  4 bilen 0  3 bilen 0",
                  "1. çekiliş 11.12.2026:  6 bilen 0  5 bilen 0  4 bilen 0  3 bilen 2"}));
    EXPECT_EQ(draws::checkReportCsv(r, 6),
              "no;tarih;6 bilen;5 bilen;4 bilen;3 bilen;2 bilen;1 bilen;0 bilen\n"
              "1;2026-12-11;0;0;0;2;0;0;0\n2;2026-12-18;1;0;0;0;0;0;5\n");
}

// The report is read by people, the CSV by programs.
TEST(CheckReport, GroupsTheThousandsOfItsCountsButNotOfItsCsv) {
    CheckResult r;
    r.draw = {7, {2026, 12, 18}, mask({3, 14, 22, 31, 40, 45})};
    r.counts[0] = 1234567;
    r.counts[2] = 1000;
    r.counts[3] = 999;
    // The lines run from 6 shared down to 0, so lines[3] is class 3 and lines[6] is class 0.
    const auto lines = draws::checkReportLines(r, 6);
    EXPECT_EQ(lines[3], "3 bilen: 999");
    EXPECT_EQ(lines[4], "2 bilen: 1.000");
    EXPECT_EQ(lines[6], "0 bilen: 1.234.567");
    EXPECT_NE(draws::checkReportCsv(r, 6).find("\n0;1234567\n"), std::string::npos);
    EXPECT_EQ(draws::groupedText(-13983816), "-13.983.816");
}

} // namespace
