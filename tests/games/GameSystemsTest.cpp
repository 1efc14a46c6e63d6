#include "wheels/GameSystems.h"

#include "Balls.h"

#include <gtest/gtest.h>

namespace games {
namespace {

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
}

TEST(GameSystems, OnNumarasDrawsOfTwentyTwoAllCount) {
    const Game& onNumara = builtInGames()[4];
    Mask pool;
    for (int b = 1; b <= 16; ++b)
        pool |= Mask::ball(b * 5);
    const std::vector<Column> system = {{balls({5, 10, 15, 20, 25, 30, 35, 40, 45, 50})},
                                        {balls({35, 40, 45, 50, 55, 60, 65, 70, 75, 80})}};
    const wheels::GameDistribution got = wheels::gameDrawDistribution(onNumara, pool, system);
    ASSERT_EQ(got.error, "");
    unsigned __int128 total = 0, all = 1;
    for (const auto& n : got.draws)
        total += n;
    for (int i = 1; i <= 22; ++i)
        all = all * static_cast<unsigned>(58 + i) / static_cast<unsigned>(i);
    EXPECT_TRUE(total == all); // C(80, 22), past 64 bits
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
    EXPECT_NE(wheels::gameHoles(g, pool, {}, 3, 6).error.find("Garanti"), std::string::npos);
}

} // namespace
} // namespace games
