#include "wheels/Search.h"
#include "wheels/Verifier.h"

#include "WheelFixtures.h"

#include <gtest/gtest.h>

#include <thread>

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

// One run on this thread, ended by its moves and not by the clock.
SearchOptions movesOf(std::uint64_t moves, std::uint64_t seed) {
    SearchOptions options;
    options.moves = moves;
    options.seed = seed;
    return options;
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
        const SearchResult result =
            searchSystem(p, movesOf(2'000, static_cast<std::uint64_t>(c.v * 10 + c.g.t)), {});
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
    SearchOptions options = movesOf(1'000'000, 1);
    options.goal = 15;
    EXPECT_EQ(searchSystem(twelve, options, {}).columns.size(), 15u);
}

// The clock has no say in a search of moves: a deadline long past and one far off, other
// threads and another search running beside it change nothing.
TEST(Search, TheSameSeedAndMovesGiveTheSameSystem) {
    const Problem p = problemOf({20, {3, 3}, 0});
    SearchOptions hurried = movesOf(20'000, 7);
    hurried.timeLimit = 1ms;
    hurried.threads = 1;
    const SearchResult first = searchSystem(p, hurried, {});
    ASSERT_FALSE(first.columns.empty());
    EXPECT_EQ(holeCount(first.columns, p.pool, p.guarantee), 0u);

    SearchOptions patient = movesOf(20'000, 7);
    patient.timeLimit = 1h;
    patient.threads = 64;
    std::vector<Mask> again, beside;
    {
        std::jthread other([&] { beside = searchSystem(p, patient, {}).columns; });
        again = searchSystem(p, patient, {}).columns;
    }
    EXPECT_EQ(again, first.columns);
    EXPECT_EQ(beside, first.columns);

    // More moves of the same seed go on from where the fewer ended, so they never find worse.
    EXPECT_LE(searchSystem(p, movesOf(80'000, 7), {}).columns.size(), first.columns.size());
}

// On the window's threads and on this one: a cancel keeps the best system found, at once.
TEST(Search, ACancelKeepsTheBestSystemFound) {
    const Problem p = problemOf({18, {3, 6}, 0});
    SearchOptions threaded;
    threaded.timeLimit = 60s;
    for (const SearchOptions& options : {threaded, movesOf(~std::uint64_t{0} / 2, 3)}) {
        SCOPED_TRACE(options.moves > 0 ? "moves" : "clock");
        // Stopped when the annealing first betters the greedy start, so inside the runs.
        std::stop_source stop;
        std::size_t first = 0, seen = 0;
        const SearchResult result =
            searchSystem(p, options, stop.get_token(), [&](const SearchProgress& at) {
                seen = at.bestSize;
                if (first == 0)
                    first = at.bestSize;
                else if (at.bestSize < first)
                    stop.request_stop();
            });
        EXPECT_TRUE(result.cancelled);
        EXPECT_LT(result.elapsed, 10s);
        ASSERT_FALSE(result.columns.empty());
        EXPECT_LE(result.columns.size(), seen);
        EXPECT_LT(result.columns.size(), first);
        EXPECT_EQ(holeCount(result.columns, p.pool, p.guarantee), 0u);

        // Stopped before anything was found: no system, and no wait.
        std::stop_source early;
        early.request_stop();
        EXPECT_TRUE(searchSystem(p, options, early.get_token()).columns.empty());
    }
}

// Weighing every ball of the greedy start over the 1,344,904 sextets of 34 numbers takes some
// ten seconds; a search of 0.3 s must not wait for it.
TEST(Search, KeepsToItsTimeWhenTheGreedyStartWouldTakeLonger) {
    const Problem p = problemOf({34, {3, 6}, 0});
    SearchOptions options;
    options.timeLimit = 300ms;
    options.threads = 1;
    const SearchResult result = searchSystem(p, options, {});
    EXPECT_LT(result.elapsed, 5s);
    ASSERT_FALSE(result.columns.empty());
    expectWellFormed(p, result.columns);
    EXPECT_EQ(holeCount(result.columns, p.pool, p.guarantee), 0u);
}

} // namespace
