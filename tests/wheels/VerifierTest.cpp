/*
 * Holds the verifier and the lower bounds against answers found another way: slow counting over
 * every subset, binomial formulas and small systems with known sizes. A guarantee is written {t,
 * m}: whenever m of the pool's numbers are drawn, some column has at least t of them. A hole is an
 * m-subset for which no column does. The verifier tests compare counts, named holes and draw
 * distributions with bestHits over eachSubset, and the bounds tests work from tables of problems.
 */
#include "wheels/Verifier.h"
#include "wheels/Problem.h"

#include "WheelFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace wheels;
using namespace wheels_test;

// The full system of a pool. A pool of fewer than six balls gives an empty list.
std::vector<Mask> allColumnsOf(Mask pool) {
    std::vector<Mask> columns;
    eachSubset(pool, 6, 0, [&](Mask c) { columns.push_back(c); });
    return columns;
}

TEST(Verifier, TheFullSystemMeetsEveryGuarantee) {
    const Mask pool = firstBalls(8);
    const auto full = allColumnsOf(pool);
    // C(8, 6) = 28.
    ASSERT_EQ(full.size(), 28u);
    // Any m balls of the pool, up to six, lie together in some column of the full system, so the
    // best guarantee for each m is m itself.
    const auto strongest = strongestGuarantees(full, pool, 6);
    for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(strongest[static_cast<std::size_t>(m)], m) << "m = " << m;
    EXPECT_TRUE(firstHoles(full, pool, {6, 6}, 5).empty());
}

TEST(Verifier, EveryColumnOfAMinimalSystemIsNeeded) {
    const auto system = fifteenOfTwelve();
    const Mask pool = firstBalls(12);
    ASSERT_EQ(holeCount(system, pool, {3, 3}), 0u);
    for (std::size_t drop = 0; drop < system.size(); ++drop) {
        SCOPED_TRACE(drop);
        auto fewer = system;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(drop));
        const std::uint64_t holes = holeCount(fewer, pool, {3, 3});
        // The limit of 100 cannot cut the list short: a dropped column has only C(6, 3) = 20
        // triples, and the other columns hold the rest.
        const auto named = firstHoles(fewer, pool, {3, 3}, 100);
        ASSERT_GT(holes, 0u);
        EXPECT_EQ(named.size(), holes);
        for (Mask hole : named) {
            EXPECT_EQ(std::popcount(hole), 3);
            EXPECT_EQ((hole & system[drop]), hole) << "only the dropped column held it";
            EXPECT_LT(bestHits(fewer, hole), 3);
        }
    }
}

// The walk against a plain count over every subset, for random lists on small pools.
TEST(Verifier, HistogramAndHolesMatchAPlainCount) {
    // The fixed seed gives the same lists on every run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    for (int round = 0; round < 12; ++round) {
        const int v = 7 + round;
        const Mask pool = firstBalls(v);
        std::vector<Mask> columns;
        for (int c = 0; c < 3 + round; ++c) {
            Mask col = 0;
            // A ball drawn twice leaves the mask as it was, so the loop goes on until six
            // different balls are set.
            while (std::popcount(col) < 6)
                col |= space::ballBit(static_cast<int>(rng() % 49) + 1); // may leave the pool
            columns.push_back(col);
        }
        const SubsetHistogram hist = subsetHistogram(columns, pool, 6);
        for (int j = 0; j <= 6; ++j) {
            // One slot for each best result from 0 to 6 hits. For j = 0 the empty subset is the
            // only one, so slot 0 holds 1.
            std::vector<std::uint64_t> plain(7, 0);
            std::vector<Mask> order;
            eachSubset(pool, j, 0, [&](Mask s) {
                ++plain[static_cast<std::size_t>(bestHits(columns, s))];
                order.push_back(s);
            });
            EXPECT_EQ(hist.counts[static_cast<std::size_t>(j)], plain) << "v " << v << " j " << j;
            for (int t = 1; t <= j; ++t) {
                std::vector<Mask> holes;
                for (Mask s : order)
                    if (bestHits(columns, s) < t && holes.size() < 10)
                        holes.push_back(s);
                // The holes must come in the order eachSubset visits them, and the first ten must
                // be the same ten, not just as many.
                EXPECT_EQ(firstHoles(columns, pool, {t, j}, 10), holes) << "t " << t;
            }
        }
    }
}

TEST(Verifier, DrawDistributionCountsEveryDraw) {
    // One column: h hits in C(6, h) C(43, 6 - h) draws.
    const auto one = columnsOf({{3, 11, 19, 27, 35, 43}});
    // For h = 3 this is C(6, 3) * C(43, 3) = 20 * 12,341 = 246,820 draws.
    const DrawDistribution single = drawDistribution(one, space::kSayisalLoto);
    for (int h = 0; h <= 6; ++h)
        EXPECT_EQ(single.draws[static_cast<std::size_t>(h)],
                  space::binomial(6, h) * space::binomial(43, 6 - h));

    // A list over all 49 balls, against every draw checked plainly.
    std::mt19937_64 rng(11);
    std::vector<Mask> list;
    for (int c = 0; c < 12; ++c) {
        Mask col = 0;
        while (std::popcount(col) < 6)
            col |= space::ballBit(static_cast<int>(rng() % 49) + 1);
        list.push_back(col);
    }
    const DrawDistribution dist = drawDistribution(list, space::kSayisalLoto);
    // C(49, 6), the number of possible draws; each must be counted once, under its best column.
    EXPECT_EQ(dist.total(), 13'983'816u);
    std::vector<std::uint64_t> plain(7, 0);
    // Nearly 14 million draws against 12 columns, about 168 million comparisons, which makes this
    // the slow part of the test.
    eachSubset(firstBalls(49), 6, 0,
               [&](Mask draw) { ++plain[static_cast<std::size_t>(bestHits(list, draw))]; });
    EXPECT_EQ(dist.draws, plain);
}

TEST(Verifier, AnEmptyListMeetsNothing) {
    const Mask pool = firstBalls(10);
    // Zero means that not even one hit is guaranteed. Likewise each of the ten single balls is a
    // hole for {1, 1}.
    EXPECT_EQ(strongestGuarantees({}, pool, 6)[3], 0);
    EXPECT_EQ(holeCount({}, pool, {1, 1}), 10u);
    const DrawDistribution dist = drawDistribution({}, space::kSayisalLoto);
    EXPECT_EQ(dist.draws[0], 13'983'816u);
}

struct BoundCase {
    // The pool is balls 1 to v, and banko is how many fixed balls every column carries besides.
    int v, t, m, banko;
    std::uint64_t bound, full;
};

TEST(Bounds, SchoenheimForCoveringsAndCountingOtherwise) {
    // The first bound, for triples of 12, is worked from the inside out: 10/4 rounds up to 3, 11 *
    // 3 / 5 to 7, and 12 * 7 / 6 is 14. In the last row one column meets 400 + 225 + 36 + 1 = 662
    // of the 924 draws in three or more balls, so at least two columns are needed.
    const BoundCase cases[] = {
        {12, 3, 3, 0, 14, 924}, // the minimum is 15
        {10, 4, 4, 0, 19, 210}, // the minimum is 20
        {7, 3, 3, 0, 4, 7},
        {6, 6, 6, 0, 1, 1},
        {49, 6, 6, 0, 13'983'816, 13'983'816},
        // 10 pool numbers and one banko ball: five of the pool in each column
        {10, 3, 3, 1, 14, 252},
        // t < m: m-subsets over those one column meets in t balls
        {12, 3, 6, 0, 2, 924},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.v << " " << c.t << " if " << c.m << " banko " << c.banko);
        Problem p;
        p.pool = firstBalls(c.v);
        // Banko balls are taken from 49 downwards, which keeps them clear of the pool of 1 to 10.
        for (int b = 0; b < c.banko; ++b)
            p.banko |= space::ballBit(49 - b);
        p.guarantee = {c.t, c.m};
        EXPECT_FALSE(refusalOf(p).has_value());
        EXPECT_EQ(lowerBound(p), c.bound);
        EXPECT_EQ(fullSystemSize(p), c.full);
    }
}

TEST(Bounds, RefusesWhatCannotBeMet) {
    struct Case {
        Mask pool, banko;
        Guarantee g;
        Refusal why;
    };
    // Banko balls fill places in a column: with one at 49, a pool of four cannot fill the other
    // five. In the third row balls 1 and 2 are in both sets, which leaves four pool numbers,
    // enough for the four open places but fewer than m = 5. With three banko balls only three
    // places are open, so four hits from the pool are out of reach.
    const Case cases[] = {
        {firstBalls(5), 0, {3, 3}, Refusal::PoolTooSmall},
        {firstBalls(4), maskOfBalls({49}), {3, 3}, Refusal::PoolTooSmall},
        {firstBalls(6), maskOfBalls({1, 2}), {3, 5}, Refusal::PoolBelowDrawn},
        {firstBalls(20), firstBalls(6), {1, 1}, Refusal::NoRoom},
        {firstBalls(12), 0, {4, 3}, Refusal::BadGuarantee},
        {firstBalls(12), 0, {3, 7}, Refusal::BadGuarantee},
        {firstBalls(12), 0, {0, 3}, Refusal::BadGuarantee},
        {firstBalls(12), firstBalls(3), {4, 4}, Refusal::TooManyHits},
        {firstBalls(50), 0, {3, 3}, Refusal::PoolOutsideGame},
    };
    for (const Case& c : cases) {
        Problem p;
        p.pool = c.pool;
        p.banko = c.banko;
        p.guarantee = c.g;
        EXPECT_EQ(refusalOf(p), c.why) << c.g.t << " if " << c.g.m;
    }
}

} // namespace
