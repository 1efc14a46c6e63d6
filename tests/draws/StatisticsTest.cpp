/*
 * Checks the figures behind the statistics: the fair distributions of sums, odd and low balls, the
 * counts of balls, gaps and pairs, and the chi-square test. The fair side is worked out from a
 * drum alone, the observed side from a list of masks, oldest first, and a Distribution holds both
 * under the same index. The results of draws::frequencies feed draws::chiSquare, whose result
 * feeds the sentence. The expected values are hand counts, binomial coefficients or a full count
 * of a small game. Joker and second-drum balls first pass through draws::extraBalls and are then
 * counted like a main drum.
 */
#include "draws/Statistics.h"

#include "DrawsFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace draws_testing;
using draws::Ways;

const games::Drum game = games::defaultGame().main;

// The start value sets the type that accumulate adds in. A plain 0 would sum in int and overflow,
// while C(80, 22) does not even fit in 64 bits.
Ways sumOf(const std::vector<Ways>& v) {
    return std::accumulate(v.begin(), v.end(), Ways{0});
}

// Draws taking the balls of the drum in turn, `drawn` at a time: every ball as often as it can.
std::vector<games::Mask> inTurn(int draws, const games::Drum& drum) {
    std::vector<games::Mask> out;
    for (int r = 0; r < draws; ++r) {
        games::Mask m;
        // The balls go round the drum: with 6 of 49, draw 8 starts at (48 + 0) % 49 + 1 = 49 and
        // goes on with 1..5.
        for (int i = 0; i < drum.drawn; ++i)
            m |= games::Mask::ball((drum.drawn * r + i) % drum.balls + 1);
        out.push_back(m);
    }
    return out;
}

TEST(Statistics, FairDistributionsCoverEveryDraw) {
    // With no draws the observed counts are all zero, and the outcomes come from the drum alone.
    const std::vector<games::Mask> none;
    const auto sums = draws::sumDistribution(none, game);
    const auto odd = draws::oddDistribution(none, game);
    const auto low = draws::lowDistribution(none, game);
    for (const auto* d : {&sums, &odd, &low}) {
        EXPECT_EQ(sumOf(d->outcomes), 13'983'816u);
        EXPECT_EQ(d->total, 13'983'816u);
    }
    // Index 0 stands for the smallest sum, 1 + ... + 6 = 21, so a sum s is found at s - 21. The
    // largest is 44 + ... + 49 = 279.
    EXPECT_EQ(sums.first, 21);
    EXPECT_EQ(sums.outcomes.size(), 279u - 21u + 1u);
    EXPECT_EQ(sums.outcomes.front(), 1u);                                   // 1..6 alone
    EXPECT_EQ(sums.outcomes[1], 1u);                                        // 1..5 and 7 alone
    EXPECT_EQ(sums.outcomes[2], 2u);                                        // ... 8, or 1..4, 6, 7
    EXPECT_EQ(sums.outcomes[150 - 21], sums.outcomes[279 - 150 + 21 - 21]); // symmetric about 150
    // 25 odd numbers and 24 even ones: six odd numbers in C(25, 6) draws.
    EXPECT_EQ(odd.outcomes[6], 177'100u);
    // Low means the lower half rounded down: 1..24 of 49, which leaves 25 high balls.
    EXPECT_EQ(low.outcomes[6], 134'596u); // C(24, 6)
}

// Each drum of every built-in game: the fair draws add up to all of them, C(80, 22) past 64 bits
// included.
TEST(Statistics, FairDistributionsOfEveryGameAddUpToAllItsDraws) {
    const std::vector<games::Mask> none;
    for (const games::Game& g : games::builtInGames())
        for (const games::Drum& drum : {g.main, draws::extraDrum(g)}) {
            // A game without a Joker or a second drum gives an extra drum of 0 balls, which has
            // nothing to distribute.
            if (drum.balls == 0)
                continue;
            SCOPED_TRACE(g.name + " " + std::to_string(drum.balls));
            const Ways all = draws::ways(drum.balls, drum.drawn);
            for (const auto& d :
                 {draws::sumDistribution(none, drum), draws::oddDistribution(none, drum),
                  draws::lowDistribution(none, drum)}) {
                EXPECT_EQ(d.total, all);
                EXPECT_EQ(sumOf(d.outcomes), all);
                EXPECT_EQ(d.observed.size(), d.outcomes.size());
            }
        }
    // The number is written as a product because 27,088,786,024,742,634,400 is too large for a
    // 64-bit literal.
    EXPECT_EQ(draws::ways(80, 22), Ways{2'708'878'602'474'263'440} * 10);
    EXPECT_EQ(draws::ways(90, 6), 622'614'630u);
    // The drum's three numbers are its balls, the balls of a column and the balls drawn. The sums
    // must follow the 22 drawn; with the 10 of a column they would start at 55.
    const auto sums = draws::sumDistribution(none, {80, 10, 22});
    EXPECT_EQ(sums.first, 253);                        // 1 + ... + 22
    EXPECT_EQ(sums.outcomes.size(), 1529u - 253u + 1); // up to 59 + ... + 80
    EXPECT_EQ(sums.outcomes.front(), 1u);
}

// Every draw of a small game, counted one by one, against the fair distributions: each draw once
// as observed is the fair distribution itself.
TEST(Statistics, FairDistributionsMatchEveryDrawOfASmallGame) {
    for (const games::Drum drum : {games::Drum{12, 4, 4}, games::Drum{14, 5, 5},
                                   games::Drum{13, 3, 3}, games::Drum{9, 1, 1}}) {
        SCOPED_TRACE(std::to_string(drum.drawn) + " of " + std::to_string(drum.balls));
        std::vector<games::Mask> every;
        // Each number below 2^balls is one set of balls, and those with the right count of bits
        // are the draws. For 4 of 12 that is 495 out of 4096, which keeps the full count cheap.
        for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << drum.balls); ++bits)
            if (std::popcount(bits) == drum.drawn)
                every.push_back({bits, 0});
        const auto check = [&](const draws::Distribution& d) {
            EXPECT_EQ(d.total, every.size());
            // The loop reads both lists at the same index, so unequal sizes must stop the check
            // here.
            ASSERT_EQ(d.observed.size(), d.outcomes.size());
            for (std::size_t i = 0; i < d.outcomes.size(); ++i) {
                EXPECT_EQ(static_cast<Ways>(d.observed[i]), d.outcomes[i]) << d.first + int(i);
                // The expected count scales the fair share to a number of draws. With as many
                // draws as there are outcomes it must give back each outcome's own count.
                EXPECT_NEAR(d.expectedCount(i, static_cast<std::int64_t>(every.size())),
                            static_cast<double>(d.observed[i]), 1e-9);
            }
        };
        check(draws::sumDistribution(every, drum));
        check(draws::oddDistribution(every, drum));
        check(draws::lowDistribution(every, drum));
    }
}

TEST(Statistics, CountsFrequenciesGapsPairsAndShapes) {
    // Oldest first.
    const std::vector<games::Mask> drawn = {
        balls({1, 2, 3, 4, 5, 6}), balls({1, 2, 30, 40, 41, 49}), balls({2, 7, 8, 9, 10, 11})};
    const auto f = draws::frequencies(drawn, game);
    EXPECT_EQ(f.count[2], 3);
    EXPECT_EQ(f.count[1], 2);
    EXPECT_EQ(f.count[49], 1);
    EXPECT_EQ(f.count[12], 0);
    // Three draws of 6 balls spread over 49.
    EXPECT_DOUBLE_EQ(f.expected, 18.0 / 49.0);

    // A gap is the number of draws since the ball last came. Ball 2 is in the newest draw (0),
    // ball 3 in the oldest of three (2), and a ball that never came gets the number of draws, 3.
    const auto g = draws::gaps(drawn, game);
    EXPECT_EQ(g[2], 0);
    EXPECT_EQ(g[1], 1);
    EXPECT_EQ(g[3], 2);
    EXPECT_EQ(g[12], 3); // never came

    // The pairs fill a square table of side 50, one more than the balls, so that ball numbers
    // index it directly. Each pair is stored both ways round and the diagonal stays 0.
    const auto p = draws::pairCounts(drawn, game);
    EXPECT_EQ(p[1 * 50 + 2], 2);
    EXPECT_EQ(p[2 * 50 + 1], 2);
    EXPECT_EQ(p[2 * 50 + 2], 0);
    EXPECT_EQ(p[40 * 50 + 49], 1);

    const auto sums = draws::sumDistribution(drawn, game);
    EXPECT_EQ(sums.observed[0], 1);        // 21
    EXPECT_EQ(sums.observed[163 - 21], 1); // 1+2+30+40+41+49
    const auto odd = draws::oddDistribution(drawn, game);
    // Each of the three draws has three odd balls, the second one with 1, 41 and 49.
    EXPECT_EQ(odd.observed[3], 3);
    const auto low = draws::lowDistribution(drawn, game);
    EXPECT_EQ(low.observed[6], 2);
    EXPECT_EQ(low.observed[2], 1);
}

// Balls past 64 live in the mask's second word.
TEST(Statistics, CountsTheBallsOfABigDrum) {
    const games::Drum crazy = builtIn("VKCILGIN").main;
    const std::vector<games::Mask> drawn = {balls({1, 64, 65, 66, 89, 90}),
                                            balls({2, 3, 65, 70, 80, 90})};
    const auto f = draws::frequencies(drawn, crazy);
    // Slot 0 is unused, so 90 balls need 91 slots; the pair table below has the same side.
    ASSERT_EQ(f.count.size(), 91u);
    EXPECT_EQ(f.count[64], 1);
    EXPECT_EQ(f.count[65], 2);
    EXPECT_EQ(f.count[90], 2);
    EXPECT_DOUBLE_EQ(f.expected, 12.0 / 90);
    const auto g = draws::gaps(drawn, crazy);
    EXPECT_EQ(g[64], 1);
    EXPECT_EQ(g[66], 1);
    EXPECT_EQ(g[70], 0);
    // Ball 71 came in neither draw, so its gap is the archive's length, 2.
    EXPECT_EQ(g[71], 2);
    const auto p = draws::pairCounts(drawn, crazy);
    EXPECT_EQ(p[65 * 91 + 90], 2);
    EXPECT_EQ(p[90 * 91 + 1], 1);
    EXPECT_EQ(draws::sumDistribution(drawn, crazy).observed[(1 + 64 + 65 + 66 + 89 + 90) - 21], 1);
    const auto low = draws::lowDistribution(drawn, crazy); // 1..45
    // The first draw has one ball up to 45, the 1, and the second has two, 2 and 3.
    EXPECT_EQ(low.observed[1], 1);
    EXPECT_EQ(low.observed[2], 1);
}

TEST(Statistics, ChiSquareTellsAFairArchiveFromALeaningOne) {
    // The tail is the chance of a statistic at least this large when the draws are fair; 3.841 is
    // the usual 5 per cent point for one degree of freedom.
    EXPECT_NEAR(draws::chiSquareTail(48.0, 48), 0.4735, 1e-3);
    EXPECT_NEAR(draws::chiSquareTail(3.841, 1), 0.05, 1e-3);
    EXPECT_NEAR(draws::chiSquareTail(100.0, 48), 1.3e-5, 1e-5);

    // Every ball six times in 49 draws: nothing to see.
    const auto even = inTurn(49, game);
    // 49 draws of 6 are 294 balls, exactly 6 for each of 49. With no deviation the statistic is 0
    // and its tail is 1.
    const auto flat = draws::chiSquare(draws::frequencies(even, game), 49, game);
    EXPECT_TRUE(flat.enough);
    EXPECT_DOUBLE_EQ(flat.statistic, 0);
    EXPECT_DOUBLE_EQ(flat.pValue, 1);
    EXPECT_NE(draws::chiSquareSentence(flat).find("uyumlu"), std::string::npos);

    // 1..5 in every draw: a machine to check.
    std::vector<games::Mask> leaning;
    // The sixth ball goes round 6..49, so 1..5 come 300 times each where about 36.7 is expected.
    for (int r = 0; r < 300; ++r)
        leaning.push_back(balls({1, 2, 3, 4, 5, 6 + r % 44}));
    const auto lean = draws::chiSquare(draws::frequencies(leaning, game), 300, game);
    EXPECT_LT(lean.pValue, 1e-6);
    EXPECT_NE(draws::chiSquareSentence(lean).find("denetlenmesi"), std::string::npos);

    const auto few = draws::chiSquare(
        draws::frequencies(std::vector<games::Mask>{balls({1, 2, 3, 4, 5, 6})}, game), 1, game);
    // One draw expects 6 / 49 of a time per ball, too little for the test to say anything, and the
    // sentence must tell that instead of a verdict.
    EXPECT_FALSE(few.enough);
    EXPECT_NE(draws::chiSquareSentence(few).find("az"), std::string::npos);
}

// On Numara draws 22 of 80: 22 / 80 of the draws per ball, and the statistic scaled by 79 / 58.
TEST(Statistics, ChiSquareTakesTheDrawSizeOfTheGame) {
    const games::Drum onNumara = builtIn("VKONNUM").main;
    auto drawn = inTurn(40, onNumara);
    // 40 draws of 22 are 880 balls, 11 for each of 80. One more draw of 1..22 lifts those to 12
    // against 11.275 expected, so the plain statistic is 15.95 / 11.275, about 1.41, and the
    // scaled one about 1.93.
    drawn.push_back(games::Mask::first(22));
    const auto f = draws::frequencies(drawn, onNumara);
    EXPECT_DOUBLE_EQ(f.expected, 41.0 * 22 / 80);
    const auto t = draws::chiSquare(f, 41, onNumara);
    EXPECT_EQ(t.degrees, 79);
    double plain = 0;
    for (int b = 1; b <= 80; ++b)
        plain += (f.count[b] - f.expected) * (f.count[b] - f.expected) / f.expected;
    // A ball cannot come twice in one draw, which makes the counts vary less than independent
    // picks would. The factor (80 - 1) / (80 - 22) makes up for it.
    EXPECT_NEAR(t.statistic, plain * 79 / 58, 1e-9);
    EXPECT_NEAR(t.pValue, draws::chiSquareTail(t.statistic, 79), 1e-12);
}

// The second drum of Şans Topu and the Joker of Çılgın Sayısal are drums of their own.
TEST(Statistics, CountsTheSecondDrumAndTheJokerApart) {
    const games::Game& sans = builtIn("VKSANS");
    // A draw is its main balls, its Joker and its second-drum mask, in which bit 13 is ball 14.
    const std::vector<games::Draw> sansDraws = {{balls({1, 2, 3, 4, 5}), 0, 1u << 13},
                                                {balls({1, 2, 3, 4, 6}), 0, 1u << 0},
                                                {balls({1, 2, 3, 4, 7}), 0, 1u << 13}};
    const games::Drum second = draws::extraDrum(sans);
    EXPECT_EQ(second, (games::Drum{14, 1, 1}));
    const auto extra = draws::extraBalls(sansDraws, sans);
    const auto f = draws::frequencies(extra, second);
    ASSERT_EQ(f.count.size(), 15u);
    EXPECT_EQ(f.count[14], 2);
    EXPECT_EQ(f.count[1], 1);
    EXPECT_DOUBLE_EQ(f.expected, 3.0 / 14);
    EXPECT_EQ(draws::chiSquare(f, 3, second).degrees, 13);
    // The gap of ball 1 is counted in the second drum, where it came one draw ago; in the main
    // drum the same number came in all three.
    EXPECT_EQ(draws::gaps(extra, second)[1], 1);
    EXPECT_EQ(draws::frequencies(draws::mainBalls(sansDraws), sans.main).count[1], 3);

    const games::Game& crazy = builtIn("VKCILGIN");
    EXPECT_EQ(draws::extraDrum(crazy), (games::Drum{90, 1, 1}));
    const std::vector<games::Draw> jokerDraws = {{balls({1, 2, 3, 4, 5, 6}), 77, 0},
                                                 {balls({1, 2, 3, 4, 5, 7}), 0, 0}, // none told
                                                 {balls({1, 2, 3, 4, 5, 8}), 77, 0}};
    const auto jokers = draws::extraBalls(jokerDraws, crazy);
    // A draw with Joker 0 adds no entry, so this list can be shorter than the archive. Expected
    // values need the size of this list and not the number of draws.
    ASSERT_EQ(jokers.size(), 2u);
    EXPECT_EQ(draws::frequencies(jokers, draws::extraDrum(crazy)).count[77], 2);

    EXPECT_EQ(draws::extraDrum(games::defaultGame()).balls, 0);
    // The game decides, not the data: these draws carry Jokers, but 6 of 49 has no drum for them.
    EXPECT_TRUE(draws::extraBalls(jokerDraws, games::defaultGame()).empty());
}

} // namespace
