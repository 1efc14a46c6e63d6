#include "wheels/Search.h"
#include "wheels/Verifier.h"

#include "WheelFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace wheels;
using namespace wheels_test;
using namespace std::chrono_literals;

struct SearchCase {
    int v;
    Guarantee g;
    Mask banko;
};

Problem problemOf(const SearchCase& c) {
    Problem p;
    p.pool = firstBalls(c.v) << 3 | c.banko; // the pool need not start at ball 1
    p.banko = c.banko;
    p.guarantee = c.g;
    return p;
}

// Only whole columns of six distinct balls, the banko balls in each.
void expectWellFormed(const Problem& p, const std::vector<Mask>& columns) {
    for (Mask c : columns) {
        EXPECT_EQ(std::popcount(c), 6);
        EXPECT_EQ(c & p.banko, p.banko);
        EXPECT_EQ(c & ~p.pool, 0u);
    }
}

TEST(Search, EverySystemItOffersMeetsItsGuarantee) {
    const SearchCase cases[] = {
        {7, {3, 3}, 0},
        {9, {3, 3}, 0},
        {12, {3, 3}, 0},
        {10, {4, 4}, 0},
        {14, {3, 6}, 0},
        {11, {4, 5}, 0},
        {16, {5, 6}, 0},
        {20, {3, 3}, 0},
        {8, {2, 2}, maskOfBalls({49})},
        {13, {3, 4}, maskOfBalls({48, 49})},
        {6, {6, 6}, 0},
        {22, {2, 6}, 0},
    };
    for (const SearchCase& c : cases) {
        const Problem p = problemOf(c);
        SCOPED_TRACE(testing::Message() << c.v << " numbers, " << c.g.t << " if " << c.g.m
                                        << ", banko " << std::popcount(c.banko));
        ASSERT_FALSE(refusalOf(p).has_value());
        SearchOptions options;
        options.timeLimit = 200ms;
        options.seed = static_cast<std::uint64_t>(c.v * 10 + c.g.t);
        const SearchResult result = searchSystem(p, options, {});
        ASSERT_FALSE(result.columns.empty());
        expectWellFormed(p, result.columns);
        EXPECT_EQ(holeCount(result.columns, p.pool & ~p.banko, c.g), 0u);
        EXPECT_GE(result.columns.size(), lowerBound(p));
        EXPECT_LE(result.columns.size(), greedySystem(p).size());
        EXPECT_EQ(result.reachedBound, result.columns.size() == lowerBound(p));
    }
}

TEST(Search, FindsTheProvenMinimum) {
    Problem twelve = problemOf({12, {3, 3}, 0});
    SearchOptions options;
    options.timeLimit = 30s;
    options.goal = 15;
    EXPECT_EQ(searchSystem(twelve, options, {}).columns.size(), 15u);
}

TEST(Search, ACancelKeepsTheBestSystemFound) {
    const Problem p = problemOf({18, {3, 6}, 0});
    std::stop_source stop;
    std::size_t seen = 0;
    SearchOptions options;
    options.timeLimit = 60s;
    const SearchResult result =
        searchSystem(p, options, stop.get_token(), [&](const SearchProgress& at) {
            seen = at.bestSize;
            if (at.bestSize > 0)
                stop.request_stop();
        });
    EXPECT_TRUE(result.cancelled);
    EXPECT_LT(result.elapsed, 10s);
    ASSERT_FALSE(result.columns.empty());
    EXPECT_LE(result.columns.size(), seen);
    EXPECT_EQ(holeCount(result.columns, p.pool, p.guarantee), 0u);

    // Stopped before anything was found: no system, and no wait.
    std::stop_source early;
    early.request_stop();
    EXPECT_TRUE(searchSystem(p, options, early.get_token()).columns.empty());
}

} // namespace
