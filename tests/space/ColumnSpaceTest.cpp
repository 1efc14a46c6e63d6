/*
 * These tests check the numbering of columns, the set that stores columns by number and the random
 * draw from such a set. A column is a bit mask of its balls, and its rank is its place in
 * ascending order, from 0 to one less than the game's size. The first tests turn masks into ranks
 * and back and walk through columns in rank order. The later ones use ranks alone, as members of a
 * ColumnSet and as the input and output of pickRandom.
 */
#include "space/ColumnSet.h"
#include "space/RandomPick.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using space::ColumnSpace;
using space::Mask;
using space::Rank;

Mask col(std::array<int, 6> balls) {
    return space::maskOf(std::span<const int>(balls));
}

TEST(ColumnSpace, RanksRunInAscendingOrderAtTheEdges) {
    const ColumnSpace s(space::kSayisalLoto);
    ASSERT_EQ(s.size(), 13'983'816u);
    struct Case {
        std::array<int, 6> balls;
        Rank rank;
    };
    // With 1 to 5 fixed, the last ball runs from 6 to 49, which takes ranks 0 to 43; moving the
    // fifth ball to 6 therefore gives rank 44. Ball 1 comes first in choose(48, 5) columns, so the
    // first column of ball 2 has exactly that rank.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, 0},
        {{1, 2, 3, 4, 5, 7}, 1},
        {{1, 2, 3, 4, 5, 49}, 43},
        {{1, 2, 3, 4, 6, 7}, 44},
        {{1, 45, 46, 47, 48, 49}, s.choose(48, 5) - 1}, // the last column of first ball 1
        {{2, 3, 4, 5, 6, 7}, s.choose(48, 5)},          // the first of first ball 2
        {{44, 45, 46, 47, 48, 49}, 13'983'815},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.rankOf(col(c.balls)), c.rank) << c.balls[0] << " " << c.balls[5];
        EXPECT_EQ(s.columnAt(c.rank), col(c.balls)) << c.rank;
    }
    // The first and last column of every first ball round-trip and border each other.
    Rank first = 0;
    // 44 is the largest possible first ball, since five higher ones must follow it.
    for (int b = 1; b <= 44; ++b) {
        // Masking off the balls below b leaves the six from b to b + 5; for b = 1 nothing is
        // masked off.
        const Mask lowest = space::fullMask({b + 5, 6}) & ~space::fullMask({b - 1, 6});
        EXPECT_EQ(s.rankOf(lowest), first) << b;
        // The other five balls come from the 49 - b above b, so this moves to the first rank of
        // the next first ball.
        first += s.choose(49 - b, 5);
        const Mask highest =
            space::ballBit(b) | (space::fullMask({49, 6}) & ~space::fullMask({44, 6}));
        EXPECT_EQ(s.rankOf(highest), first - 1) << b;
    }
    EXPECT_EQ(first, s.size());
}

TEST(ColumnSpace, WalkVisitsEveryColumnOnceInRankOrderAndSkipsWhatCannotQualify) {
    // These games are small enough to check each column: C(12, 4) = 495 and C(20, 6) = 38760.
    for (const space::GameShape game : {space::GameShape{12, 4}, space::GameShape{20, 6}}) {
        const ColumnSpace s(game);
        Rank expected = 0;
        Mask previous = 0;
        s.walk(space::fullMask(game), 0, [&](Rank r, Mask m, int sum) {
            EXPECT_EQ(r, expected);
            EXPECT_EQ(s.columnAt(r), m);
            EXPECT_EQ(s.rankOf(m), r);
            int balls = 0;
            // Each round clears the lowest set bit. Ball 1 is bit 0, hence the added 1.
            for (Mask x = m; x; x &= x - 1)
                balls += std::countr_zero(x) + 1;
            EXPECT_EQ(sum, balls);
            if (r > 0) {
                EXPECT_EQ(space::nextColumn(game, previous), m);
            }
            previous = m;
            ++expected;
            // A false return ends the walk, so one wrong column does not repeat its failure for
            // thousands of others.
            return !::testing::Test::HasFailure();
        });
        EXPECT_EQ(expected, s.size());
    }
    // A bag of 8 with banko 3 and 17: C(8, 4) columns, each holding both banko balls.
    const ColumnSpace s(space::kSayisalLoto);
    const Mask banko = space::ballBit(3) | space::ballBit(17);
    const Mask bag = col({5, 9, 22, 30, 31, 40}) | space::ballBit(44) | space::ballBit(49);
    Rank visited = 0;
    Rank last = 0;
    s.walk(bag | banko, banko, [&](Rank r, Mask m, int) {
        EXPECT_EQ(m & banko, banko);
        EXPECT_EQ(m & ~(bag | banko), 0u);
        EXPECT_EQ(s.rankOf(m), r);
        // Ranks are no longer consecutive with a restricted bag, but they must still rise.
        EXPECT_TRUE(visited == 0 || r > last);
        last = r;
        ++visited;
        return true;
    });
    EXPECT_EQ(visited, 70u);
}

TEST(ColumnSet, CountsAndIteratesInRankOrder) {
    space::ColumnSet set(13'983'816);
    // The ranks go in out of order and 64 goes in twice, yet it counts once, which leaves four
    // members.
    for (Rank r : {Rank{13'983'815}, Rank{0}, Rank{64}, Rank{63}, Rank{64}})
        set.insert(r);
    set.insert(13'983'816); // past the end: ignored
    EXPECT_EQ(set.count(), 4u);
    std::vector<Rank> seen;
    set.forEach([&](Rank r) {
        seen.push_back(r);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<Rank>{0, 63, 64, 13'983'815}));
    space::ColumnSet other(13'983'816);
    other.insert(63);
    set.subtract(other);
    EXPECT_FALSE(set.contains(63));
    EXPECT_EQ(set.count(), 3u);
    other.insert(64);
    other.insert(5);
    set.unite(other);
    // The set holds 0, 64 and the last rank, the other 5, 63 and 64; with 64 in common the union
    // has five.
    EXPECT_EQ(set.count(), 5u);
    EXPECT_TRUE(set.contains(63) && set.contains(5) && set.contains(64));
}

TEST(RandomPick, NeverRepeatsAndIsUniform) {
    // 40 members; draws of 3 and of 30 (the complement path), counted per member.
    space::ColumnSet from(1000);
    for (Rank r = 0; r < 1000; r += 25)
        from.insert(r);
    // The fixed seed makes the draws, and so the statistic below, the same for a given library on
    // each run.
    std::mt19937_64 random(20261218);
    for (const Rank k : {Rank{3}, Rank{30}}) {
        std::vector<int> hits(1000, 0);
        constexpr int kRuns = 20000;
        for (int run = 0; run < kRuns; ++run) {
            const space::ColumnSet picked = space::pickRandom(from, k, random);
            ASSERT_EQ(picked.count(), k);
            picked.forEach([&](Rank r) {
                EXPECT_TRUE(from.contains(r));
                ++hits[r];
                return true;
            });
        }
        // Each member is due 20000 * 3 / 40 = 1500 hits for draws of 3, and 15000 for draws of 30.
        const double expected = kRuns * static_cast<double>(k) / 40.0;
        double chi2 = 0;
        for (Rank r = 0; r < 1000; r += 25)
            chi2 += (hits[r] - expected) * (hits[r] - expected) / expected;
        // 39 degrees of freedom: 72.1 is the 0.1 % point.
        EXPECT_LT(chi2, 72.1) << "k = " << k;
    }
    EXPECT_EQ(space::pickRandom(from, 50, random).count(), 40u); // at most the count
    EXPECT_EQ(space::pickRandom(from, 0, random).count(), 0u);
}

} // namespace
