/*
 * Checks the step from computed statistics to tables of typed cells, and the sentences that go
 * with them. A small archive of three draws runs through the functions of draws:: for frequencies,
 * gaps, pairs, distributions and chi-square, and each result is then handed to its table builder.
 * Cells keep their value as an integer, a decimal or a text, so the tests can add up columns and
 * compare the sums with the statistics they came from.
 */
#include "draws/StatsTables.h"

#include "DrawsFixture.h"

#include <gtest/gtest.h>

namespace {

using draws::StatsCell;
using draws_testing::balls;

const games::Drum game = games::defaultGame().main;
const std::vector<games::Mask> drawn = {balls({1, 2, 3, 4, 5, 6}), balls({1, 2, 30, 40, 41, 49}),
                                        balls({2, 7, 8, 9, 10, 11})};

TEST(StatsTables, FrequenciesAndGapsOfEveryBall) {
    const auto f = draws::frequencies(drawn, game);
    const auto freq = draws::frequencyTable(f, false);
    EXPECT_EQ(freq.headers, (std::vector<std::string>{"Sayı", "Çıkış", "Beklenen", "Fark"}));
    ASSERT_EQ(freq.rows.size(), 49u);
    // Ball b is in row b - 1. Ball 2 came 3 times against 18 / 49, about 0.37, so the difference
    // is about 2.63.
    EXPECT_EQ(freq.rows[1], (std::vector<StatsCell>{
                                StatsCell::of(std::int64_t{2}), StatsCell::of(std::int64_t{3}),
                                StatsCell::of(18.0 / 49), StatsCell::of(3 - 18.0 / 49)}));
    // The flag says that the counts come from columns and not from draws, and changes the heading.
    EXPECT_EQ(draws::frequencyTable(f, true).headers[1], "Kolon");

    const auto gap = draws::gapTable(draws::gaps(drawn, game), 3, game);
    EXPECT_EQ(gap.rows[0][1], StatsCell::of(std::int64_t{1}));             // ball 1
    EXPECT_EQ(gap.rows[1][1], StatsCell::of(std::int64_t{0}));             // ball 2
    // A gap as long as the archive means the ball never came, and the table says so in words
    // instead of showing 3.
    EXPECT_EQ(gap.rows[11][1], StatsCell::of(std::string("hiç çıkmadı"))); // ball 12
}

TEST(StatsTables, PairsDistributionsAndTheChiSquareShares) {
    const auto pairs = draws::pairTable(draws::pairCounts(drawn, game), game);
    // Each pair has one row, the smaller ball first: 49 × 48 / 2 = 1176 rows out of the mirrored
    // square.
    ASSERT_EQ(pairs.rows.size(), 49u * 48 / 2);
    EXPECT_EQ(pairs.rows[0], (std::vector<StatsCell>{StatsCell::of(std::int64_t{1}),
                                                     StatsCell::of(std::int64_t{2}),
                                                     StatsCell::of(std::int64_t{2})}));

    // The pairs lie at both ends of the ball range and inside it, so an index off by one in
    // pairTableRow shows up.
    for (auto [a, b] : {std::pair{1, 2}, std::pair{1, 49}, std::pair{2, 3}, std::pair{17, 30},
                        std::pair{48, 49}}) {
        const auto& row = pairs.rows[static_cast<std::size_t>(draws::pairTableRow(a, b, game))];
        EXPECT_EQ(row[0].integer, a);
        EXPECT_EQ(row[1].integer, b);
    }

    const auto odd = draws::distributionTable(draws::oddDistribution(drawn, game), 3, "Tek sayı");
    // Six balls can hold 0 to 6 odd ones, which makes seven rows.
    ASSERT_EQ(odd.rows.size(), 7u);
    double share = 0, expected = 0;
    std::int64_t observed = 0;
    for (const auto& row : odd.rows) {
        observed += row[1].integer;
        expected += row[2].decimal;
        share += row[3].decimal;
    }
    EXPECT_EQ(observed, 3);
    EXPECT_NEAR(expected, 3.0, 1e-9);
    EXPECT_NEAR(share, 100.0, 1e-9);
    // A share under one per cent keeps three decimals, so it does not read as nothing.
    EXPECT_EQ(odd.rows[0][3].decimals, 3);

    const auto f = draws::frequencies(drawn, game);
    const auto test = draws::chiSquare(f, 3, game);
    double sum = 0;
    for (const auto& row : draws::chiSquareTable(f, game).rows)
        sum += row[1].decimal;
    // The rows hold the plain shares of the balls; the test's statistic is scaled by (49 - 1) /
    // (49 - 6) on top of them.
    EXPECT_NEAR(sum * 48 / 43, test.statistic, 1e-9);
}

TEST(StatsTables, SaysInOneSentenceWhatTheFrequencyChartShows) {
    auto f = draws::frequencies(drawn, game);
    // Without a test the sentence stops after the counts. Many balls came 0 times, and the lowest
    // of them, 12, is named.
    EXPECT_EQ(draws::frequencySentence(f, nullptr),
              "Sayıların sıklığı: en sık 2 (3 kez), en az 12 (0 kez).");
    // A result left at its defaults counts as one with too few draws.
    draws::ChiSquare few;
    EXPECT_NE(draws::frequencySentence(f, &few).find("çekiliş sayısı az"), std::string::npos);
    draws::ChiSquare fair{40.0, 48, 0.7851, true};
    EXPECT_NE(draws::frequencySentence(f, &fair).find("adil bir çekilişle uyumlu (p = 0,7851)."),
              std::string::npos);
    draws::ChiSquare lean{90.0, 48, 0.0002, true};
    EXPECT_NE(draws::frequencySentence(f, &lean).find("beklenenden çok sapıyor (p = 0,0002)"),
              std::string::npos);
    EXPECT_EQ(draws::decimalComma(24.5, 1), "24,5");
}

} // namespace
