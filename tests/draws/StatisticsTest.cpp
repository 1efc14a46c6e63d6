#include "draws/Statistics.h"

#include "DrawsFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace draws_testing;

const auto game = space::kSayisalLoto;

TEST(Statistics, FairDistributionsCoverEveryDraw) {
    const std::vector<space::Mask> none;
    const auto sums = draws::sumDistribution(none, game);
    const auto odd = draws::oddDistribution(none, game);
    const auto low = draws::lowDistribution(none, game);
    for (const auto* d : {&sums, &odd, &low}) {
        EXPECT_EQ(std::accumulate(d->outcomes.begin(), d->outcomes.end(), std::uint64_t{0}),
                  13'983'816u);
        EXPECT_EQ(d->total, 13'983'816u);
    }
    EXPECT_EQ(sums.first, 21);
    EXPECT_EQ(sums.outcomes.size(), 279u - 21u + 1u);
    EXPECT_EQ(sums.outcomes.front(), 1u);                                   // 1..6 alone
    EXPECT_EQ(sums.outcomes[1], 1u);                                        // 1..5 and 7 alone
    EXPECT_EQ(sums.outcomes[2], 2u);                                        // ... 8, or 1..4, 6, 7
    EXPECT_EQ(sums.outcomes[150 - 21], sums.outcomes[279 - 150 + 21 - 21]); // symmetric about 150
    // 25 odd numbers and 24 even ones: six odd numbers in C(25, 6) draws.
    EXPECT_EQ(odd.outcomes[6], 177'100u);
    EXPECT_EQ(low.outcomes[6], 134'596u); // C(24, 6)
}

TEST(Statistics, CountsFrequenciesGapsPairsAndShapes) {
    // Oldest first.
    const std::vector<space::Mask> drawn = {mask({1, 2, 3, 4, 5, 6}), mask({1, 2, 30, 40, 41, 49}),
                                            mask({2, 7, 8, 9, 10, 11})};
    const auto f = draws::frequencies(drawn, game);
    EXPECT_EQ(f.count[2], 3);
    EXPECT_EQ(f.count[1], 2);
    EXPECT_EQ(f.count[49], 1);
    EXPECT_EQ(f.count[12], 0);
    EXPECT_DOUBLE_EQ(f.expected, 18.0 / 49.0);

    const auto g = draws::gaps(drawn, game);
    EXPECT_EQ(g[2], 0);
    EXPECT_EQ(g[1], 1);
    EXPECT_EQ(g[3], 2);
    EXPECT_EQ(g[12], 3); // never came

    const auto p = draws::pairCounts(drawn, game);
    EXPECT_EQ(p[1 * 50 + 2], 2);
    EXPECT_EQ(p[2 * 50 + 1], 2);
    EXPECT_EQ(p[2 * 50 + 2], 0);
    EXPECT_EQ(p[40 * 50 + 49], 1);

    const auto sums = draws::sumDistribution(drawn, game);
    EXPECT_EQ(sums.observed[0], 1);        // 21
    EXPECT_EQ(sums.observed[163 - 21], 1); // 1+2+30+40+41+49
    const auto odd = draws::oddDistribution(drawn, game);
    EXPECT_EQ(odd.observed[3], 3);
    const auto low = draws::lowDistribution(drawn, game);
    EXPECT_EQ(low.observed[6], 2);
    EXPECT_EQ(low.observed[2], 1);
}

TEST(Statistics, ChiSquareTellsAFairArchiveFromALeaningOne) {
    EXPECT_NEAR(draws::chiSquareTail(48.0, 48), 0.4735, 1e-3);
    EXPECT_NEAR(draws::chiSquareTail(3.841, 1), 0.05, 1e-3);
    EXPECT_NEAR(draws::chiSquareTail(100.0, 48), 1.3e-5, 1e-5);

    // Every ball six times in 49 draws: nothing to see.
    std::vector<space::Mask> even;
    for (int r = 0; r < 49; ++r) {
        space::Mask m = 0;
        for (int i = 0; i < 6; ++i)
            m |= space::ballBit((6 * r + i) % 49 + 1);
        even.push_back(m);
    }
    const auto flat = draws::chiSquare(draws::frequencies(even, game), 49, game);
    EXPECT_TRUE(flat.enough);
    EXPECT_DOUBLE_EQ(flat.statistic, 0);
    EXPECT_DOUBLE_EQ(flat.pValue, 1);
    EXPECT_NE(draws::chiSquareSentence(flat).find("uyumlu"), std::string::npos);

    // 1..5 in every draw: a machine to check.
    std::vector<space::Mask> leaning;
    for (int r = 0; r < 300; ++r)
        leaning.push_back(mask({1, 2, 3, 4, 5}) | space::ballBit(6 + r % 44));
    const auto lean = draws::chiSquare(draws::frequencies(leaning, game), 300, game);
    EXPECT_LT(lean.pValue, 1e-6);
    EXPECT_NE(draws::chiSquareSentence(lean).find("denetlenmesi"), std::string::npos);

    const auto few = draws::chiSquare(
        draws::frequencies(std::vector<space::Mask>{mask({1, 2, 3, 4, 5, 6})}, game), 1, game);
    EXPECT_FALSE(few.enough);
    EXPECT_NE(draws::chiSquareSentence(few).find("az"), std::string::npos);
}

} // namespace
