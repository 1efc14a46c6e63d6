/*
 * These tests check that space::select finds exactly the columns that satisfy a Criteria. On a
 * small game of 22 balls its result is compared with a plain reading of the same conditions, first
 * filter by filter and then for random combinations. On larger games the counts are compared with
 * binomial formulas, and for games of many picks with a formula or a full enumeration. A test
 * starts from criteria that admit the whole game, narrows some fields and reads the selection's
 * count, its columns or its table of sums.
 */
#include "space/Criteria.h"

#include "PlainReading.h"

#include <gtest/gtest.h>

#include <bit>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using plain_reading::ballsMask;
using plain_reading::expectAgreement;
using space::Criteria;
using space::Mask;
using space::Rank;

TEST(Criteria, SelectAgreesWithAPlainReadingOfEveryColumn) {
    const space::GameShape game{22, 6};
    const space::ColumnSpace s(game);
    const Mask full = space::fullMask(game);
    // Entry i holds the partners of ball i + 1, so the pair 3-9 sets ball 9 in entry 2 and ball 3
    // in entry 8.
    std::vector<Mask> partners(22, 0);
    partners[2] |= space::ballBit(9); // 3-9
    partners[8] |= space::ballBit(3);
    partners[14] |= space::ballBit(16); // 15-16
    partners[15] |= space::ballBit(15);
    // Each change is made to fresh criteria that allow all 22 balls, so a failure points to the
    // named filter. The last case combines most of them.
    const std::vector<std::pair<const char*, std::function<void(Criteria&)>>> cases = {
        {"nothing", [](Criteria&) {}},
        {"bag and banko",
         [&](Criteria& c) {
             // The required balls are among the allowed ones. The other eight fill four places,
             // which gives C(8, 4) = 70 columns.
             c.allowed = ballsMask({1, 2, 4, 7, 8, 11, 13, 17, 20, 21});
             c.required = ballsMask({4, 17});
         }},
        {"unwanted and wanted numbers",
         [&](Criteria& c) {
             c.allowed = full & ~ballsMask({5, 6});
             c.wantedAny = ballsMask({10, 20});
         }},
        {"unwanted pair",
         [](Criteria& c) {
             c.atMostOne = ballsMask({2, 3});
         }},
        {"wanted pairs", [&](Criteria& c) { c.partners = partners; }},
        {"sum",
         [](Criteria& c) {
             c.sum = {60, 75};
         }},
        {"odd and low",
         [](Criteria& c) {
             c.odd = {2, 3};
             c.low = {3, 6};
         }},
        {"at most one consecutive pair",
         [](Criteria& c) {
             // runLimit decides what runMax measures: neighbouring pairs here, the length of a run
             // in the next two cases. Forbidding neighbours is therefore runMax 0 under Pairs but
             // 1 under Run.
             c.runLimit = space::RunLimit::Pairs;
             c.runMax = 1;
         }},
        {"no run longer than two",
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Run;
             c.runMax = 2;
         }},
        {"no consecutive numbers",
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Run;
             c.runMax = 1;
         }},
        {"decades and digits",
         [](Criteria& c) {
             c.perDecadeMax = 3;
             c.perDigitMax = 1;
         }},
        {"past draws",
         [](Criteria& c) {
             c.draws = {ballsMask({1, 5, 9, 13, 17, 21}), ballsMask({2, 3, 4, 10, 11, 12})};
             // A column is left out once it shares this many balls with a draw, so sharing two is
             // still allowed.
             c.sharedWithDraw = 3;
         }},
        {"everything at once",
         [&](Criteria& c) {
             c.allowed = full & ~ballsMask({7});
             c.required = ballsMask({3});
             c.wantedAny = ballsMask({9, 10, 11, 12});
             c.atMostOne = ballsMask({1, 2});
             c.sum = {50, 90};
             c.odd = {1, 4};
             c.runLimit = space::RunLimit::Pairs;
             c.runMax = 2;
             c.perDecadeMax = 4;
             c.draws = {ballsMask({3, 9, 14, 18, 19, 22})};
             c.sharedWithDraw = 4;
         }},
    };
    for (const auto& [what, make] : cases) {
        Criteria c;
        c.allowed = full;
        // The change comes after allowed is set, because some cases replace it.
        make(c);
        expectAgreement(s, c, nullptr, what);
    }
}

// Filters on at random, with every threshold of the past draws, against the plain reading.
TEST(Criteria, RandomCombinationsAgreeWithThePlainReading) {
    const space::GameShape game{22, 6};
    const space::ColumnSpace s(game);
    // A fixed seed repeats the same rounds, so the round number in a failure is enough to find it
    // again.
    std::mt19937 random(2026);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    // Both ends are included: pick(1, 6) can give 1 and 6.
    const auto pick = [&](int lo, int hi) {
        return lo + static_cast<int>(random() % (hi - lo + 1));
    };
    // Repeated balls fall together in the mask, so it may hold fewer than were drawn, but at least
    // one.
    const auto someBalls = [&](int most) {
        Mask m = 0;
        for (int i = pick(1, most); i > 0; --i)
            m |= space::ballBit(pick(1, 22));
        return m;
    };
    space::ColumnSet listed(s.size());
    // Repeated ranks are stored once, so the set holds at most 5000 columns.
    for (int i = 0; i < 5000; ++i)
        listed.insert(static_cast<Rank>(random() % s.size()));
    for (int round = 0; round < 60; ++round) {
        Criteria c;
        c.allowed = space::fullMask(game);
        // This comes before the required balls, which are cut down to what is still allowed. A
        // ball is thus never both removed and required, though the required mask may end up empty.
        if (chance(30))
            c.allowed &= ~someBalls(4);
        if (chance(20))
            c.required = someBalls(2) & c.allowed;
        if (chance(30))
            c.wantedAny = someBalls(5);
        if (chance(30))
            c.atMostOne = someBalls(4);
        if (chance(30)) {
            c.partners.assign(22, 0);
            for (int i = pick(1, 4); i > 0; --i) {
                const int a = pick(1, 22), b = pick(1, 22);
                if (a != b) // one way only: the engine must read them both ways
                    c.partners[static_cast<std::size_t>(a - 1)] |= space::ballBit(b);
            }
        }
        if (chance(40)) {
            // 21 is the smallest sum of six balls, 1 + 2 + 3 + 4 + 5 + 6.
            const int lo = pick(21, 110);
            c.sum = {lo, lo + pick(0, 40)};
        }
        // The two bounds are drawn separately, so a crossed range such as {3, 2} can come up; both
        // sides have to read it alike.
        if (chance(30))
            c.odd = {pick(0, 3), pick(2, 6)};
        if (chance(30))
            c.low = {pick(0, 3), pick(2, 6)};
        if (chance(40)) {
            c.runLimit = chance(50) ? space::RunLimit::Pairs : space::RunLimit::Run;
            c.runMax = pick(0, 3);
        }
        if (chance(30))
            c.perDecadeMax = pick(1, 5);
        if (chance(30))
            c.perDigitMax = pick(1, 3);
        if (chance(50)) {
            for (int i = pick(1, 40); i > 0; --i) {
                Mask d = 0;
                // A ball drawn again adds nothing to the mask, so the loop runs until six
                // different ones are in.
                while (space::ballCount(d) < 6)
                    d |= space::ballBit(pick(1, 22));
                c.draws.push_back(d);
            }
            c.sharedWithDraw = pick(1, 6);
        }
        // The text built for the message lives until the call returns, so its c_str() holds for
        // the whole comparison.
        expectAgreement(s, c, chance(20) ? &listed : nullptr,
                        ("round " + std::to_string(round)).c_str());
    }
}

TEST(Criteria, CountsOfTheWholeGameMatchTheirCombinatorics) {
    const space::ColumnSpace s(space::kSayisalLoto);
    const auto count = [&](const Criteria& c) { return space::select(s, c)->count; };
    // C++ has no arrays of length zero, so the empty span is a length of 0 over a one-element
    // array.
    const std::int16_t none[] = {0};
    const std::span<const std::int16_t> empty(none, 0);

    EXPECT_EQ(count(space::selectionCriteria(space::kSayisalLoto, empty, empty)), 13'983'816u);
    // Ten balls chosen, two of them banko: the bag keeps the other eight.
    const std::int16_t bag[] = {4, 8, 15, 16, 23, 30, 41, 47};
    const std::int16_t banko[] = {7, 42};
    EXPECT_EQ(count(space::selectionCriteria(space::kSayisalLoto, bag, banko)), 70u);
    // An empty bag with banko balls: the rest of the 49.
    EXPECT_EQ(count(space::selectionCriteria(space::kSayisalLoto, empty, banko)),
              space::binomial(47, 4));

    Criteria lowest = space::selectionCriteria(space::kSayisalLoto, empty, empty);
    // Both bounds are included, so this range admits the sum 21 alone, and only 1 to 6 add up to
    // it.
    lowest.sum = {21, 21};
    EXPECT_EQ(count(lowest), 1u);

    Criteria all = space::selectionCriteria(space::kSayisalLoto, empty, empty);
    // Plain auto copies the table, so it outlives the temporary selection it came from.
    const auto sums = space::select(s, all)->sums;
    // The table is indexed by the sum of the balls. 279 is 44 + 45 + 46 + 47 + 48 + 49, and 22 is
    // reached only by 1, 2, 3, 4, 5 and 7.
    EXPECT_EQ(sums[21], 1u);
    EXPECT_EQ(sums[279], 1u);
    EXPECT_EQ(sums[22], 1u);
    for (int k = 0; k <= 6; ++k) {
        Criteria odd = all;
        odd.odd = {k, k};
        // From 1 to 49 there are 25 odd and 24 even numbers; k balls come from the first group and
        // 6 - k from the second.
        EXPECT_EQ(count(odd), space::binomial(25, k) * space::binomial(24, 6 - k)) << k;
    }
    Criteria noNeighbours = all;
    noNeighbours.runLimit = space::RunLimit::Pairs;
    noNeighbours.runMax = 0;
    EXPECT_EQ(count(noNeighbours), space::binomial(44, 6)); // C(n - k + 1, k)
}

// The game's shape is a parameter: other games count by the same combinatorics.
TEST(Criteria, OtherGamesCountByTheirCombinatorics) {
    for (const space::GameShape game : {space::GameShape{60, 6}, space::GameShape{35, 5},
                                        space::GameShape{10, 3}, space::GameShape{10, 2}}) {
        const space::ColumnSpace s(game);
        const auto name = std::to_string(game.picks) + "/" + std::to_string(game.balls);
        const auto count = [&](const Criteria& c) { return space::select(s, c)->count; };
        Criteria all;
        all.allowed = space::fullMask(game);
        const auto everything = space::select(s, all);
        EXPECT_EQ(everything->count, space::binomial(game.balls, game.picks)) << name;
        EXPECT_EQ(everything->columns.count(), everything->count) << name;
        // Rounding up counts the extra odd ball of an odd-sized game: 35 balls have 18 odd and 17
        // even ones.
        const int odd = (game.balls + 1) / 2;
        for (int k = 0; k <= game.picks; ++k) {
            Criteria c = all;
            c.odd = {k, k};
            EXPECT_EQ(count(c),
                      space::binomial(odd, k) * space::binomial(game.balls - odd, game.picks - k))
                << name << " odd " << k;
        }
        Criteria banko = all;
        // The lowest and highest balls are required. In the game of two picks they fill the
        // column, so the formula gives C(8, 0) = 1.
        banko.required = space::ballBit(1) | space::ballBit(game.balls);
        EXPECT_EQ(count(banko), space::binomial(game.balls - 2, game.picks - 2)) << name;
        Criteria apart = all; // no two consecutive numbers: C(n - k + 1, k)
        apart.runLimit = space::RunLimit::Pairs;
        apart.runMax = 0;
        EXPECT_EQ(count(apart), space::binomial(game.balls - game.picks + 1, game.picks)) << name;
    }
}

TEST(Criteria, ACancelledSelectionGivesNothing) {
    const space::ColumnSpace s(space::kSayisalLoto);
    // The flag is set before the selection starts, and the caller must get an empty result rather
    // than a partial count.
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(space::select(s, Criteria{}, nullptr, &cancel));
}

TEST(Criteria, ExcludedColumnsAreLeftOutOfSetCountAndSums) {
    const space::ColumnSpace s(space::kSayisalLoto);
    space::ColumnSet excluded(s.size());
    // Ranks 0 and size - 1 are the columns 1 to 6 and 44 to 49.
    excluded.insert(0);
    excluded.insert(s.size() - 1);
    // Default criteria admit the whole 6/49 game, so the two excluded columns are the only ones
    // missing.
    const auto selection = space::select(s, Criteria{}, &excluded);
    EXPECT_EQ(selection->count, s.size() - 2);
    // The only column with the sum 21 is excluded, so its entry drops from 1 to 0.
    EXPECT_EQ(selection->sums[21], 0u);
    EXPECT_FALSE(selection->columns.contains(0));
}

} // namespace

namespace {

// A column of many picks near a few draws meets far more of the draws' subsets at each prefix
// than a 6/49 column does; the count stays exact.
TEST(Criteria, AColumnOfThirteenNearADrawOfThirteenCountsRight) {
    // A prefix of 11 balls meets more of the draw's subsets than the walk keeps room for; those
    // beyond are folded in. Columns sharing at most 6 of the draw's 13: C(13, j) C(11, 13 - j).
    const space::GameShape game{24, 13};
    const space::ColumnSpace s(game);
    Criteria c;
    c.allowed = space::fullMask(game);
    // The low 13 bits are balls 1 to 13, which leaves 11 balls outside the draw.
    c.draws = {(Mask{1} << 13) - 1};
    c.sharedWithDraw = 7;
    Rank expected = 0;
    // A column takes at most 11 balls from outside the draw, so at least 13 - 11 = 2 must come
    // from it. The upper end is one below the limit of 7.
    for (int j = 2; j <= 6; ++j)
        expected += space::binomial(13, j) * space::binomial(11, 13 - j);
    const auto selection = space::select(s, c);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->count, expected);
}

TEST(Criteria, AGameOfManyPicksNearItsDrawsCountsRight) {
    const space::GameShape game{20, 12};
    const space::ColumnSpace s(game);
    Criteria c;
    c.allowed = space::fullMask(game);
    c.draws = {ballsMask({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
               ballsMask({9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
               ballsMask({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 2, 4})};
    // At 5 a column may share only 4 balls with each draw. The first two draws would then force
    // all of 13 to 20 and all of 1 to 8 into it, 16 balls for 12 places, so the expected count is
    // 0.
    for (const int shared : {5, 7, 9}) {
        c.sharedWithDraw = shared;
        Rank expected = 0;
        // Each of the 2^20 subsets of the balls is tried and those without exactly 12 balls are
        // skipped, so the expected count does not depend on the code under test.
        for (Mask m = 0; m < (Mask{1} << game.balls); ++m) {
            if (std::popcount(m) != game.picks)
                continue;
            bool near = false;
            for (const Mask d : c.draws)
                near = near || std::popcount(m & d) >= shared;
            expected += near ? 0 : 1;
        }
        const auto selection = space::select(s, c);
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->count, expected) << shared << " shared";
        // The reported count and the stored set are checked separately, so one cannot drift from
        // the other unnoticed.
        EXPECT_EQ(selection->columns.count(), expected) << shared << " shared";
    }
}

} // namespace
