/*
 * Checks the counting and searching of wheel systems against slow, plain enumeration. For a small
 * game each draw and each subset of the pool is built from its rank and compared with every
 * column, and the library's tables must give the same numbers. A larger game is checked by its
 * total and by hand-worked counts, and found systems by a recursion written here. Inputs that do
 * not fit are recognised by a fragment of the Turkish message.
 */
#include "wheels/GameSystems.h"

#include "wheels/GameSearch.h"

#include "Balls.h"

#include <gtest/gtest.h>

namespace games {
namespace {

// Small enough to enumerate, with C(12, 5) = 792 draws. Drawn and picks differ, so a mix-up of the
// two shows in the counts.
Game fourOfTwelve() {
    Game g;
    g.name = "Deneme 4/12";
    g.stem = "VKDENEME";
    g.main = {12, 4, 5}; // five drawn against columns of four
    g.prizes = {{4, kAnyExtra, "4"}};
    return g;
}

// Every draw of the game, one by one.
std::vector<Mask> everyDraw(const Game& g) {
    std::vector<Mask> out;
    for (std::uint64_t r = 0; r < choose(g.main.balls, g.main.drawn); ++r)
        out.push_back(columnAt(r, g.main.balls, g.main.drawn));
    return out;
}

TEST(GameSystems, TheDistributionAndTheHolesAgreeWithEveryDrawOneByOne) {
    const Game g = fourOfTwelve();
    const Mask pool = balls({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<Column> system = {
        {balls({1, 2, 3, 4})}, {balls({5, 6, 7, 8})}, {balls({1, 2, 5, 6})}, {balls({3, 4, 7, 8})}};
    // The index is the best hit count of any column, 0 to 4: a column of four limits it, though
    // five are drawn.
    std::vector<unsigned __int128> expected(5, 0);
    for (const Mask& d : everyDraw(g)) {
        int best = 0;
        for (const Column& c : system)
            best = std::max(best, shared(c.main, d));
        ++expected[static_cast<std::size_t>(best)];
    }
    const wheels::GameDistribution got = wheels::gameDrawDistribution(g, pool, system);
    ASSERT_EQ(got.error, "");
    EXPECT_TRUE(got.draws == expected);

    for (auto [t, m] : {std::pair{2, 3}, {2, 2}, {3, 4}, {3, 5}, {4, 5}}) {
        std::uint64_t holes = 0;
        // The pool is exactly the balls 1 to 8, so the subsets ranked among eight balls are the
        // subsets of the pool, C(8, 3) = 56 of them for m = 3.
        for (std::uint64_t r = 0; r < choose(8, m); ++r) {
            const Mask s = columnAt(r, 8, m);
            bool met = false;
            for (const Column& c : system)
                met = met || shared(c.main, s) >= t;
            holes += !met;
        }
        const wheels::GameHoles h = wheels::gameHoles(g, pool, system, t, m);
        ASSERT_EQ(h.error, "");
        EXPECT_EQ(h.holes, holes) << t << " if " << m;
    }

    // The check's strongest t for each m, and the m-subsets that stay at it.
    const wheels::GameCheck check = wheels::gameCheck(g, pool, system);
    ASSERT_EQ(check.error, "");
    ASSERT_EQ(check.rows.size(), 5u); // m = 1..5: the draw holds five
    EXPECT_TRUE(check.draws.draws == expected);
    for (const wheels::GameGuaranteeRow& row : check.rows) {
        int weakest = 99;
        std::uint64_t atWeakest = 0;
        for (std::uint64_t r = 0; r < choose(8, row.m); ++r) {
            const Mask s = columnAt(r, 8, row.m);
            int best = 0;
            for (const Column& c : system)
                best = std::max(best, shared(c.main, s));
            // A new low restarts the count at 1, an equal one adds 1. It has to come before
            // weakest is lowered in the next line, or the count of the old level would be carried
            // on.
            atWeakest = best < weakest ? 1 : atWeakest + (best == weakest);
            weakest = std::min(weakest, best);
        }
        EXPECT_EQ(row.strongest, weakest) << row.m;
        // No subset can share more than min(m, 4) with a column of four. When the weakest reaches
        // that, nothing is missing; otherwise the missing ones are those that stop at the weakest,
        // since they fail the next higher t.
        EXPECT_EQ(row.missing, weakest == std::min(row.m, 4) ? 0 : atWeakest) << row.m;
        EXPECT_EQ(row.firstMissing.size(), std::min<std::uint64_t>(row.missing, 10)) << row.m;
        for (const Mask& hole : row.firstMissing)
            for (const Column& c : system)
                EXPECT_LE(shared(c.main, hole), weakest);
    }
}

TEST(GameSystems, OnNumarasDrawsOfTwentyTwoAllCount) {
    const Game& onNumara = builtInGames()[4];
    Mask pool;
    // The pool is 5, 10 and so on to 80, so it spans numbers on both sides of 64. The two columns
    // share 35 to 50 and have six numbers each to themselves.
    for (int b = 1; b <= 16; ++b)
        pool |= Mask::ball(b * 5);
    const std::vector<Column> system = {{balls({5, 10, 15, 20, 25, 30, 35, 40, 45, 50})},
                                        {balls({35, 40, 45, 50, 55, 60, 65, 70, 75, 80})}};
    const wheels::GameDistribution got = wheels::gameDrawDistribution(onNumara, pool, system);
    ASSERT_EQ(got.error, "");
    unsigned __int128 total = 0, all = 1;
    for (const auto& n : got.draws)
        total += n;
    // Multiplies before dividing: after step i the value is C(58 + i, i), a whole number, so no
    // division loses a remainder.
    for (int i = 1; i <= 22; ++i)
        all = all * static_cast<unsigned>(58 + i) / static_cast<unsigned>(i);
    EXPECT_TRUE(total == all); // C(80, 22), past 64 bits
    // The subset of 16 is the whole pool, which holds both columns in full.
    EXPECT_EQ(wheels::gameHoles(onNumara, pool, system, 10, 16).holes, 0u);
    // Missed: two of the six numbers only the first column holds and two of the second's own six.
    EXPECT_EQ(wheels::gameHoles(onNumara, pool, system, 3, 4).holes, 225u);
}

TEST(GameSystems, SystemsThatDoNotFitTheGameAreNamed) {
    const Game g = fourOfTwelve();
    const Mask pool = balls({1, 2, 3, 4, 5});
    EXPECT_NE(wheels::gameSystemProblem(g, pool, std::vector<Column>{{balls({1, 2, 3, 9})}})
                  .find("havuzun dışında"),
              std::string::npos);
    EXPECT_NE(wheels::gameSystemProblem(g, pool, std::vector<Column>{{balls({1, 2, 3})}})
                  .find("4 sayı olmalı"),
              std::string::npos);
    EXPECT_NE(wheels::gameSystemProblem(builtInGames()[2], Mask::first(65), {}).find("en çok 64"),
              std::string::npos);
    // m = 6 is more than the five numbers that are drawn.
    EXPECT_NE(wheels::gameHoles(g, pool, {}, 3, 6).error.find("Garanti"), std::string::npos);
    // Every draw of 22 against a pool of 40: too many to count, and said so.
    const std::vector<Column> ten = {{Mask::first(10)}};
    EXPECT_NE(wheels::gameDrawDistribution(builtInGames()[4], Mask::first(40), ten)
                  .error.find("sayılamayacak"),
              std::string::npos);
}

// Whether some column meets every m-subset of the pool in t numbers, by plain recursion.
bool guarantees(const std::vector<Column>& system, const std::vector<int>& pool, int t, int m,
                std::size_t from = 0, Mask chosen = {}) {
    if (chosen.count() == m) {
        for (const Column& c : system)
            if (shared(c.main, chosen) >= t)
                return true;
        return false;
    }
    // Going on from i + 1 builds each subset once, in the pool's order, and one unmet subset
    // settles the answer. A branch that runs out of numbers before m are chosen returns true, so a
    // pool smaller than m would pass unchecked.
    for (std::size_t i = from; i < pool.size(); ++i)
        if (!guarantees(system, pool, t, m, i + 1, chosen | Mask::ball(pool[i])))
            return false;
    return true;
}

TEST(GameSearch, FindsASystemOfEachGameThatEveryPoolSubsetConfirms) {
    struct Case {
        std::size_t game; // in builtInGames()
        int first, count; // the pool: count numbers from first
        wheels::Guarantee g;
    };
    // The second and third numbers give the pool: 49 with 12 is 49 to 60. The last case asks for
    // six hits out of eleven numbers while a column has ten.
    const Case cases[] = {
        {0, 1, 10, {3, 4}},   // 6 of 49
        {1, 49, 12, {3, 3}},  // 6 of 60, the pool's top at the drum's end
        {2, 70, 12, {4, 5}},  // 6 of 90: numbers past 64
        {3, 20, 11, {3, 4}},  // 5 of 34 + 1 of 14
        {4, 61, 16, {6, 11}}, // 10 of 80 drawn 22: m beyond a column's size
    };
    for (const Case& c : cases) {
        const Game& game = builtInGames()[c.game];
        SCOPED_TRACE(game.name);
        std::vector<int> numbers;
        Mask pool;
        for (int b = c.first; b < c.first + c.count; ++b) {
            numbers.push_back(b);
            pool |= Mask::ball(b);
        }
        ASSERT_EQ(wheels::gameSearchProblem(game, pool, c.g), "");
        wheels::SearchOptions options;
        options.moves = 20'000;
        const wheels::GameSearchResult found =
            wheels::searchGameSystem(game, pool, c.g, options, {});
        // An empty system would pass the size comparison below, so it is excluded first.
        ASSERT_FALSE(found.columns.empty());
        EXPECT_EQ(wheels::gameSystemProblem(game, pool, found.columns), "");
        EXPECT_TRUE(guarantees(found.columns, numbers, c.g.t, c.g.m));
        // Playing every column of the pool would meet the guarantee trivially, with C(10, 6) = 210
        // in the first case; the search must do better.
        EXPECT_LT(found.columns.size(), choose(c.count, game.main.picks));
    }
}

TEST(GameSearch, SearchesOnlyWhatCanBeSearched) {
    const Game& superLoto = builtInGames()[1];
    const Game& onNumara = builtInGames()[4];
    // The limits come from the pool and the game: five numbers cannot fill a column of six, and m
    // = 7 exceeds the six drawn. The last row keeps within the limits named above it and is
    // refused for its size, with C(64, 8) about 4.4 billion.
    const struct {
        const Game& game;
        Mask pool;
        wheels::Guarantee g;
        const char* says;
    } cases[] = {
        {onNumara, Mask::first(65), {3, 3}, "en çok 64"},
        {superLoto, Mask::first(5), {3, 3}, "en az bir kolonluk"},
        {superLoto, Mask::first(12), {7, 7}, "Garanti geçersiz"},
        {superLoto, Mask::first(12), {3, 7}, "en çok 6"},
        {onNumara, Mask::first(20), {5, 17}, "en çok 16"},
        {onNumara, Mask::first(12), {5, 13}, "13 sayıdan az"},
        {onNumara, Mask::first(64), {4, 8}, "çok büyük"},
    };
    for (const auto& c : cases) {
        const std::string why = wheels::gameSearchProblem(c.game, c.pool, c.g);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.says << ": " << why;
    }
}

TEST(GameSearch, EachColumnIsPlayedWithEachTickedSecondDrumChoice) {
    Game twoOfTwelve = builtInGames()[3];
    twoOfTwelve.second = {12, 2, 2};
    const std::uint64_t ticked = 0b1010'0101; // 1, 3, 6, 8
    EXPECT_EQ(wheels::secondDrumPlays(builtInGames()[3], ticked),
              (std::vector<std::uint64_t>{0b1, 0b100, 0b10'0000, 0b1000'0000}));
    EXPECT_EQ(wheels::secondDrumPlays(twoOfTwelve, ticked).size(), 6u); // C(4, 2)
    // One tick cannot fill a choice of two.
    EXPECT_EQ(wheels::secondDrumPlays(twoOfTwelve, 0b1).size(), 0u);
    EXPECT_EQ(wheels::secondDrumPlays(builtInGames()[1], ticked),
              std::vector<std::uint64_t>{0}); // no second drum: each column once
    // A tick past the drum's balls plays nothing.
    EXPECT_EQ(wheels::secondDrumPlays(builtInGames()[3], std::uint64_t{1} << 20).size(), 0u);

    // Over the 66 second draws of 2 of 12: {1, 2} and {3, 4} in full, 36 meeting one of 1..4, and
    // the C(8, 2) = 28 that meet none.
    const std::vector<Column> pairs = {{balls({1, 2, 3, 4, 5}), 0b11},
                                       {balls({1, 2, 3, 4, 6}), 0b1100}};
    // Indexed by the best number of hits. The 36 are the C(4, 2) - 2 = 4 other pairs within 1 to 4
    // and the 4 x 8 = 32 pairs with one number from there.
    EXPECT_EQ(wheels::secondDrumDistribution(twoOfTwelve, pairs),
              (std::vector<std::uint64_t>{28, 36, 2}));
    EXPECT_TRUE(wheels::secondDrumDistribution(builtInGames()[1], pairs).empty());

    const std::vector<Column> mains = {{balls({1, 2, 3, 4, 5})}, {balls({6, 7, 8, 9, 10})}};
    const std::vector<std::uint64_t> plays = {0b1, 0b100};
    const std::vector<Column> played = wheels::playedColumns(mains, plays);
    // The order counts in this comparison: the plays of the first column, then those of the
    // second.
    EXPECT_EQ(played, (std::vector<Column>{{mains[0].main, 0b1},
                                           {mains[0].main, 0b100},
                                           {mains[1].main, 0b1},
                                           {mains[1].main, 0b100}}));
}

} // namespace
} // namespace games
