/*
 * Follows a filter from the typed answer to the fate of a column: parseFilter turns the answer
 * into a rule or refuses it, filterQuestion words the confirmation for that rule, and keepsColumn
 * applies it to a column. The cases stand in tables, and each row runs as a test with a name of
 * its own. Refusal shows as a rule that tests false, so the tests check the rule before they look
 * inside it. The rule keeps its balls and pairs as bit masks, which two helpers unpack into sorted
 * lists that can be compared and printed.
 */
#include "core/ListFilters.h"

#include "ColumnFiles.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::FilterKind;
using testing_support::column;
using testing_support::rowName;

// There is no default label, so a compiler that warns about unhandled enumerators can point here
// when a filter kind is added. The last return serves values outside the enumeration. The words
// end up both in test names and in failure messages.
std::string kindName(FilterKind kind) {
    switch (kind) {
    case FilterKind::UnwantedNumbers:
        return "Unwanted";
    case FilterKind::WantedNumbers:
        return "Wanted";
    case FilterKind::UnwantedPair:
        return "UnwantedPair";
    case FilterKind::WantedPairs:
        return "WantedPairs";
    }
    return "Unknown";
}

// A row named by its filter and the answer typed.
template <class Case> std::string answerRow(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest wants parameter names that are unique and made of letters, digits and
    // underscores, while an answer may be empty or hold commas and dashes. The index therefore
    // goes along with the text.
    return rowName(kindName(info.param.kind) + " " + info.param.answer, info.index);
}

// The shift binds tighter than the bitwise and, so the test reads (ballFlags >> b) & 1. All 64
// bits are scanned, not just 1 to 49, so that a flag set for an impossible ball also fails the
// comparison. The result rises, and the expected lists must be written in rising order too.
std::vector<int> flaggedBalls(const core::FilterRule& rule) {
    std::vector<int> balls;
    for (int b = 0; b < 64; ++b)
        if (rule.ballFlags >> b & 1)
            balls.push_back(b);
    return balls;
}

// The row is one ball of the pair and the bit is its partner. An unordered pair therefore shows up
// twice: 3-4 gives (3,4) from row 3 and (4,3) from row 4. The lists come out sorted by first ball,
// then by second.
std::vector<std::pair<int, int>> flaggedPairs(const core::FilterRule& rule) {
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < 50; ++a)
        for (int b = 0; b < 64; ++b)
            if (rule.pairFlags[static_cast<std::size_t>(a)] >> b & 1)
                pairs.emplace_back(a, b);
    return pairs;
}

// Serves the single-number filters and the unwanted pair alike, since all three keep their balls
// in ballFlags. A pair of equal balls such as 5-5 leaves one flag there, not two.
struct NumbersCase {
    FilterKind kind;
    std::string answer;
    std::vector<int> flags; // empty: the filter stops without a word
    // The whole question, compared byte for byte; it stays empty in rows where the answer is
    // refused.
    std::string question;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumbersCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NumbersCase& c, std::ostream* out) {
    *out << kindName(c.kind) << " \"" << c.answer << '"';
}

class NumbersParsing : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(NumbersParsing, FlagsNormalisesAndAsks) {
    const NumbersCase& c = GetParam();
    const auto rule = core::parseFilter(c.kind, c.answer);
    // An empty list marks a refused answer. The early return matters because there is no rule to
    // dereference below.
    if (c.flags.empty()) {
        EXPECT_FALSE(rule) << c.answer;
        return;
    }
    // A fatal check, because the next two lines dereference the rule.
    ASSERT_TRUE(rule) << c.answer;
    EXPECT_EQ(flaggedBalls(*rule), c.flags) << c.answer;
    EXPECT_EQ(core::filterQuestion(*rule), c.question) << c.answer;
}

// Each ending begins with the quote that closes the number list, so a row adds just the opening
// quote and the numbers. Singular or plural follows the count of distinct balls accepted, not of
// those typed: "5,60" accepts 5 alone and gets the singular.
const std::string kOneUnwanted = "' numaralı topun yer aldığı kolonları silmek istiyormusunuz?";
const std::string kManyUnwanted = "' numaralı topların yer aldığı kolonları silmek istiyormusunuz?";
const std::string kOneWanted = "' numaralı topun yer almadığı kolonları silmek istiyormusunuz?";
const std::string kManyWanted =
    "' numaralı topların hiç birinin yer almadığı kolonları silmek istiyormusunuz?";
const std::string kPairClosing =
    "' numaralı topların (ikisinin de) yer aldığı kolonları silmek istiyormusunuz?";
const std::string kPairsClosing =
    "'  ikililerinin hiç bulunmadığı kolonları silmek istiyormusunuz?";

// Numbers are sorted and repeats merged. An empty or too large item ends the reading and keeps
// what came before, so "5,,7" gives 5 and "60,5" gives nothing, yet "5,ş,7" goes on to 7.
// Fractions round to nearest with a half going to the even number: 2.5 becomes 2 and 0.6 becomes
// 1. In the pair rows a middle part is passed over, as "5-60-12" gives 5 and 12. The question
// shows a pair smaller ball first, but "5 -5 " keeps its text as typed.
INSTANTIATE_TEST_SUITE_P(
    Answers, NumbersParsing,
    ::testing::Values(
        NumbersCase{
            FilterKind::UnwantedNumbers, "30,5,12", {5, 12, 30}, "'5,12,30" + kManyUnwanted},
        NumbersCase{FilterKind::UnwantedNumbers, "12", {12}, "'12" + kOneUnwanted},
        NumbersCase{FilterKind::UnwantedNumbers, "7,7,3", {3, 7}, "'3,7" + kManyUnwanted},
        NumbersCase{FilterKind::UnwantedNumbers, "5,,7", {5}, "'5" + kOneUnwanted},
        NumbersCase{FilterKind::UnwantedNumbers, "5,60", {5}, "'5" + kOneUnwanted},
        NumbersCase{FilterKind::UnwantedNumbers, "60,5", {}, ""},
        NumbersCase{FilterKind::UnwantedNumbers, "5,", {5}, "'5" + kOneUnwanted},
        NumbersCase{
            FilterKind::UnwantedNumbers, " 4 , 9,49", {4, 9, 49}, "'4,9,49" + kManyUnwanted},
        NumbersCase{FilterKind::UnwantedNumbers, "2.5,0.6", {1, 2}, "'1,2" + kManyUnwanted},
        NumbersCase{FilterKind::UnwantedNumbers, "", {}, ""},
        NumbersCase{FilterKind::UnwantedNumbers, "abc", {}, ""},
        NumbersCase{FilterKind::UnwantedNumbers, "0", {}, ""},
        NumbersCase{FilterKind::UnwantedNumbers, "99999999999,5", {}, ""},
        NumbersCase{FilterKind::UnwantedNumbers, "ş,5", {}, ""},
        NumbersCase{FilterKind::UnwantedNumbers, "5,ş,7", {5, 7}, "'5,7" + kManyUnwanted},
        NumbersCase{FilterKind::WantedNumbers, "7,21", {7, 21}, "'7,21" + kManyWanted},
        NumbersCase{FilterKind::WantedNumbers, "21", {21}, "'21" + kOneWanted},
        NumbersCase{FilterKind::UnwantedPair, "12-5", {5, 12}, "'5-12" + kPairClosing},
        NumbersCase{FilterKind::UnwantedPair, "5-60-12", {5, 12}, "'5-12" + kPairClosing},
        NumbersCase{FilterKind::UnwantedPair, "5 - 12", {5, 12}, "'5-12" + kPairClosing},
        NumbersCase{FilterKind::UnwantedPair, "5-5", {5}, "'5-5" + kPairClosing},
        NumbersCase{FilterKind::UnwantedPair, "5 -5 ", {5}, "'5 -5 " + kPairClosing},
        NumbersCase{FilterKind::UnwantedPair, "5", {}, ""},
        NumbersCase{FilterKind::UnwantedPair, "5-", {}, ""},
        NumbersCase{FilterKind::UnwantedPair, "5-60", {}, ""},
        NumbersCase{FilterKind::UnwantedPair, "-5-12", {}, ""}),
    answerRow<NumbersCase>);

struct PairsCase {
    std::string answer;
    // Sorted as flaggedPairs returns them. A pair of equal balls appears once, since both
    // directions are the same bit.
    std::vector<std::pair<int, int>> pairs; // both directions; empty: stops without a word
    std::string text;
};

void PrintTo(const PairsCase& c, std::ostream* out) {
    *out << '"' << c.answer << '"';
}

class PairsParsing : public ::testing::TestWithParam<PairsCase> {};

// Besides the flags, this checks that the question names each pair once, smaller ball first and in
// rising order, however it was typed.
TEST_P(PairsParsing, FlagsBothDirectionsAndListsTheDistinctPairs) {
    const PairsCase& c = GetParam();
    const auto rule = core::parseFilter(FilterKind::WantedPairs, c.answer);
    if (c.pairs.empty()) {
        EXPECT_FALSE(rule) << c.answer;
        return;
    }
    ASSERT_TRUE(rule) << c.answer;
    EXPECT_EQ(flaggedPairs(*rule), c.pairs) << c.answer;
    EXPECT_EQ(core::filterQuestion(*rule), "'" + c.text + kPairsClosing) << c.answer;
}

// "1-2,3-60,5-6" shows that a bad pair ends the reading, since 5-6 would be valid. A pair of equal
// balls is flagged but not listed, so "7-7,8-9" reads as 8-9, and an answer made up of such pairs
// alone is refused. The text shown for "3-4,1-2" is itself an answer that gives the same rule.
INSTANTIATE_TEST_SUITE_P(
    Answers, PairsParsing,
    ::testing::Values(PairsCase{"3-4,1-2", {{1, 2}, {2, 1}, {3, 4}, {4, 3}}, "1-2, 3-4"},
                      PairsCase{"1-2, 3-4", {{1, 2}, {2, 1}, {3, 4}, {4, 3}}, "1-2, 3-4"},
                      PairsCase{"1-2,x-3", {{1, 2}, {2, 1}}, "1-2"},
                      PairsCase{"1-2,3", {{1, 2}, {2, 1}}, "1-2"},
                      PairsCase{"1-2,3-60,5-6", {{1, 2}, {2, 1}}, "1-2"},
                      PairsCase{"7-7,8-9", {{7, 7}, {8, 9}, {9, 8}}, "8-9"},
                      PairsCase{"2-1,1-2", {{1, 2}, {2, 1}}, "1-2"}, PairsCase{"12", {}, ""},
                      PairsCase{"-12", {}, ""}, PairsCase{"12-", {}, ""}, PairsCase{"0-12", {}, ""},
                      PairsCase{"", {}, ""}, PairsCase{"7-7", {}, ""},
                      PairsCase{"7-7, 8-8", {}, ""}),
    [](const auto& info) { return rowName(info.param.answer, info.index); });

struct KeepCase {
    FilterKind kind;
    std::string answer;
    testing_support::Balls balls;
    // True when the column stays in the list, false when the filter deletes it.
    bool kept;
};

void PrintTo(const KeepCase& c, std::ostream* out) {
    *out << kindName(c.kind) << " \"" << c.answer << "\" on";
    for (const int ball : c.balls)
        *out << ' ' << ball;
}

class ColumnTests : public ::testing::TestWithParam<KeepCase> {};

TEST_P(ColumnTests, DecideWhetherAColumnStays) {
    const KeepCase& c = GetParam();
    const auto rule = core::parseFilter(c.kind, c.answer);
    ASSERT_TRUE(rule);
    EXPECT_EQ(core::keepsColumn(*rule, column(c.balls)), c.kept) << c.answer;
}

// One matching ball decides for the number filters: 30 alone deletes a column under unwanted
// 5,12,30, and 7 alone saves one under wanted 7,21. Pairs need both balls, but not side by side: 3
// first and 4 last still satisfy 3-4. A single 5 does not make the pair 5-5, nor a single 7 the
// pair 7-7.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnTests,
    ::testing::Values(KeepCase{FilterKind::UnwantedNumbers, "30,5,12", {1, 2, 3, 4, 6, 30}, false},
                      KeepCase{FilterKind::UnwantedNumbers, "30,5,12", {1, 2, 3, 4, 6, 7}, true},
                      KeepCase{FilterKind::WantedNumbers, "7,21", {1, 2, 7, 30, 40, 49}, true},
                      KeepCase{FilterKind::WantedNumbers, "7,21", {1, 2, 8, 30, 40, 49}, false},
                      KeepCase{FilterKind::WantedNumbers, "49", {1, 2, 8, 30, 40, 49}, true},
                      KeepCase{FilterKind::UnwantedPair, "12-5", {5, 8, 12, 30, 40, 49}, false},
                      KeepCase{FilterKind::UnwantedPair, "12-5", {5, 8, 13, 30, 40, 49}, true},
                      KeepCase{FilterKind::UnwantedPair, "5-5", {5, 8, 13, 30, 40, 49}, true},
                      KeepCase{FilterKind::WantedPairs, "3-4,1-2", {1, 2, 10, 20, 30, 40}, true},
                      KeepCase{FilterKind::WantedPairs, "3-4,1-2", {3, 10, 20, 30, 40, 4}, true},
                      KeepCase{FilterKind::WantedPairs, "3-4,1-2", {1, 3, 10, 20, 30, 40}, false},
                      KeepCase{FilterKind::WantedPairs, "7-7,8-9", {7, 8, 10, 20, 30, 40}, false}),
    [](const auto& info) {
        // Several rows share a kind and an answer, so the balls join the name to tell them apart.
        std::string words = kindName(info.param.kind) + " " + info.param.answer + " in";
        for (const int ball : info.param.balls)
            words += " " + std::to_string(ball);
        return rowName(words, info.index);
    });

// The same finding, that nothing matches, has opposite results here: an unwanted filter keeps the
// column and a wanted one deletes it. That is why the expected value depends on the kind.
TEST(ColumnTests, BallsOutsideTheTablesAreNeverFlagged) {
    for (const FilterKind kind : {FilterKind::UnwantedNumbers, FilterKind::WantedPairs}) {
        const auto rule = core::parseFilter(kind, "1-2,3-4");
        ASSERT_TRUE(rule);
        // The values lie around the edges of the tables: -1 before the first row, 50 just past the
        // last of the 50 pair rows, 63 on the top bit of a mask, and both ends of the 16-bit
        // range. Used unchecked as an index or a shift count, most of them would be undefined
        // behaviour.
        const auto damaged = column({-1, 2, 50, 32767, -32768, 63}, 0);
        EXPECT_EQ(core::keepsColumn(*rule, damaged), kind == FilterKind::UnwantedNumbers);
    }
}

} // namespace
