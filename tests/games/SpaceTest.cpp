#include "games/Space.h"

#include "Balls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace games {
namespace {

Game smallGame(int n, int k, int drawn) {
    Game g;
    g.name = "Deneme";
    g.stem = "VKDENEME";
    g.main = {n, k, drawn};
    g.prizes = {{k, kAnyExtra, "Hepsi"}};
    return g;
}

// The filters read the plain way, over the column's balls, as a check on the programme.
bool bruteHolds(const Game& g, const Filters& f, const Column& c) {
    const std::vector<int> b = ballsOf(c.main);
    int sum = 0, odd = 0, low = 0, longest = 0, run = 0, pairs = 0, unwanted = 0, wanted = 0;
    std::map<int, int> decades, digits;
    for (std::size_t i = 0; i < b.size(); ++i) {
        sum += b[i];
        odd += b[i] % 2;
        low += b[i] <= g.main.balls / 2;
        run = i > 0 && b[i] == b[i - 1] + 1 ? run + 1 : 1;
        pairs += i > 0 && b[i] == b[i - 1] + 1;
        longest = std::max(longest, run);
        ++decades[b[i] / 10];
        ++digits[b[i] % 10];
        unwanted += f.atMostOne.has(b[i]);
        wanted += f.wantedAny.has(b[i]);
        if (!f.allowed.has(b[i]))
            return false;
    }
    const auto most = [](const std::map<int, int>& m) {
        int top = 0;
        for (auto [key, n] : m)
            top = std::max(top, n);
        return top;
    };
    if (!(f.required & ~c.main).empty() || !f.sum.holds(sum) || !f.odd.holds(odd) ||
        !f.low.holds(low) || most(decades) > f.perDecadeMax || most(digits) > f.perDigitMax ||
        unwanted > 1 || (!f.wantedAny.empty() && wanted == 0))
        return false;
    if ((f.runLimit == RunLimit::Run && longest > f.runMax) ||
        (f.runLimit == RunLimit::Pairs && pairs > f.runMax))
        return false;
    if (!f.wantedPairs.empty() &&
        std::none_of(f.wantedPairs.begin(), f.wantedPairs.end(), [&](std::pair<int, int> p) {
            return p.first >= 1 && p.second >= 1 && c.main.has(p.first) && c.main.has(p.second);
        }))
        return false;
    if (g.hasSecondDrum() &&
        ((c.second & ~f.secondAllowed) != 0 || (f.secondRequired & ~c.second) != 0))
        return false;
    for (const Mask& d : f.draws)
        if (f.sharedWithDraw > 0 && shared(d, c.main) >= f.sharedWithDraw)
            return false;
    return std::find(f.listed.begin(), f.listed.end(), c) == f.listed.end();
}

// Every column of a small game, in no particular order.
std::vector<Column> everyColumn(const Game& g) {
    std::vector<Column> out;
    const std::uint64_t mains = choose(g.main.balls, g.main.picks);
    const int sb = g.hasSecondDrum() ? g.second.balls : 0;
    const std::uint64_t seconds = g.hasSecondDrum() ? choose(sb, g.second.picks) : 1;
    for (std::uint64_t r = 0; r < mains; ++r)
        for (std::uint64_t s = 0; s < seconds; ++s)
            out.push_back({columnAt(r, g.main.balls, g.main.picks),
                           g.hasSecondDrum() ? columnAt(s, sb, g.second.picks).lo : 0});
    return out;
}

struct FilterCase {
    std::string name;
    Filters filters;
};

std::vector<FilterCase> filterCases(const Game& g) {
    std::vector<FilterCase> cases;
    const auto add = [&](std::string name, auto change) {
        Filters f;
        change(f);
        cases.push_back({std::move(name), std::move(f)});
    };
    add("hepsi", [](Filters&) {});
    add("torba ve banko", [](Filters& f) {
        f.allowed = balls({1, 2, 3, 5, 8, 9, 10, 11, 13, 17, 19, 20, 21, 23});
        f.required = balls({3, 11});
    });
    add("toplam", [](Filters& f) { f.sum = {50, 80}; });
    add("tek", [](Filters& f) { f.odd = {2, 3}; });
    add("küçük", [](Filters& f) { f.low = {0, 2}; });
    add("ardışık dizi", [](Filters& f) {
        f.runLimit = RunLimit::Run;
        f.runMax = 2;
    });
    add("ardışık çift", [](Filters& f) {
        f.runLimit = RunLimit::Pairs;
        f.runMax = 1;
    });
    add("onluk", [](Filters& f) { f.perDecadeMax = 2; });
    add("son rakam", [](Filters& f) { f.perDigitMax = 1; });
    add("son rakam ve sayılar", [](Filters& f) {
        f.perDigitMax = 2;
        f.sum = {55, 95};
        f.odd = {2, 4};
        f.low = {1, 3};
        f.required = balls({21});
        f.wantedAny = balls({4, 14});
    });
    // Decades and last digits at once, no runs: the layers made in order, the wanted and
    // unwanted numbers reordering them at their balls.
    add("onluk, son rakam ve sayılar", [](Filters& f) {
        f.perDecadeMax = 3;
        f.perDigitMax = 1;
        f.allowed = ~balls({5});
        f.required = balls({12});
        f.sum = {50, 95};
        f.odd = {2, 4};
        f.low = {1, 4};
        f.atMostOne = balls({1, 11, 21});
        f.wantedAny = balls({3, 17});
    });
    // Decades and last digits with only filters that leave digits alike: by classes of digits.
    add("onluk ve son rakam", [](Filters& f) {
        f.perDecadeMax = 3;
        f.perDigitMax = 2;
    });
    add("onluk, son rakam, torba, banko, toplam, tek ve küçük", [](Filters& f) {
        f.perDecadeMax = 2;
        f.perDigitMax = 2;
        f.allowed = ~balls({8, 23});
        f.required = balls({14});
        f.sum = {50, 90};
        f.odd = {2, 4};
        f.low = {2, 3};
    });
    add("son rakam, onluk ve ardışık dizi", [](Filters& f) {
        f.perDigitMax = 2;
        f.perDecadeMax = 3;
        f.runLimit = RunLimit::Run;
        f.runMax = 2;
        f.sum = {45, 100};
        f.atMostOne = balls({2, 13});
        f.wantedAny = balls({6, 16});
    });
    add("istenmeyen ve istenen", [](Filters& f) {
        f.atMostOne = balls({1, 2, 7});
        f.wantedAny = balls({20, 21, 22});
    });
    // Pairs that overlap, one outside the game, one out of the bag, one of a ball twice.
    add("istenen ikililer", [](Filters& f) {
        f.wantedPairs = {{3, 9}, {9, 15}, {16, 15}, {22, 30}};
    });
    add("istenen ikililer, torba ve son rakam", [](Filters& f) {
        f.allowed = ~balls({4});
        f.wantedPairs = {{4, 5}, {2, 12}, {12, 22}, {7, 7}};
        f.perDigitMax = 2;
        f.sum = {40, 90};
    });
    add("istenen ikililer, onluk, son rakam ve ardışık çift", [](Filters& f) {
        f.wantedPairs = {{3, 9}, {9, 15}, {16, 15}, {7, 7}, {22, 30}};
        f.perDigitMax = 2;
        f.perDecadeMax = 3;
        f.runLimit = RunLimit::Pairs;
        f.runMax = 1;
        f.atMostOne = balls({1, 2});
    });
    add("geçmiş çekilişler", [&](Filters& f) {
        f.draws = {balls({1, 2, 3, 4, 5, 6}), balls({4, 5, 6, 7, 8, 9}),
                   balls({10, 14, 18, 22, 23, 24})};
        f.sharedWithDraw = 3;
    });
    // Near columns judged under the other filters, a ball at a time.
    add("geçmiş çekilişler ve ardışık çiftler", [&](Filters& f) {
        f.draws = {balls({1, 2, 3, 4, 5, 6}), balls({3, 4, 5, 6, 7, 8}),
                   balls({2, 9, 11, 13, 20, 24}), balls({2, 9, 11, 13, 21, 23})};
        f.sharedWithDraw = 4;
        f.runLimit = RunLimit::Pairs;
        f.runMax = 1;
        f.wantedAny = balls({2, 3, 20});
        f.atMostOne = balls({9, 11, 24});
        f.odd = {2, 4};
        f.low = {2, 4};
        f.sum = {45, 100};
        f.perDecadeMax = 3;
        f.perDigitMax = 2;
    });
    add("geçmiş çekilişler, banko ve ikililer", [&](Filters& f) {
        f.draws = {balls({1, 2, 3, 4, 5, 6}), balls({2, 3, 4, 5, 6, 7}),
                   balls({5, 10, 15, 20, 22, 23})};
        f.sharedWithDraw = 4;
        f.required = balls({5});
        f.wantedPairs = {{6, 7}, {20, 23}, {2, 15}, {10, 10}};
        f.runLimit = RunLimit::Run;
        f.runMax = 3;
    });
    add("liste", [&](Filters& f) {
        f.listed = {{balls({1, 2, 3, 4, 5, 6})},
                    {balls({19, 20, 21, 22, 23, 24})},
                    {balls({1, 2, 3, 4, 5, 6})}};
    });
    add("hepsi birden", [&](Filters& f) {
        f.required = balls({12});
        f.sum = {60, 100};
        f.odd = {1, 4};
        f.low = {1, 3};
        f.runLimit = RunLimit::Run;
        f.runMax = 2;
        f.perDecadeMax = 3;
        f.perDigitMax = 1;
        f.atMostOne = balls({13, 14});
        f.wantedPairs = {{1, 24}, {5, 6}, {12, 20}};
        f.draws = {balls({12, 13, 14, 15, 16, 17})};
        f.sharedWithDraw = 3;
        f.listed = {{balls({2, 4, 12, 15, 19, 23})}};
    });
    (void)g;
    return cases;
}

// Every filter, alone and together, against the columns counted one by one.
TEST(Space, CountsAndSumsAgreeWithEveryColumnCountedOneByOne) {
    const Game g = smallGame(24, 6, 6);
    const std::vector<Column> all = everyColumn(g);
    ASSERT_EQ(all.size(), 134'596u);
    for (const FilterCase& c : filterCases(g)) {
        std::uint64_t expected = 0;
        std::map<int, std::uint64_t> sums;
        for (const Column& col : all)
            if (bruteHolds(g, c.filters, col)) {
                ++expected;
                const std::vector<int> b = ballsOf(col.main);
                ++sums[std::accumulate(b.begin(), b.end(), 0)];
            }
        // On one thread a count per last digit goes by the numbers of its digits' counts; on
        // more, by classes of states the threads share.
        for (const unsigned threads : {1u, 4u}) {
            setCountThreads(threads);
            Space space(g, c.filters);
            const SpaceCount got = space.count();
            ASSERT_EQ(got.error, "") << c.name;
            EXPECT_EQ(got.count, expected) << c.name << ", " << threads;
            for (std::size_t s = 0; s < got.sums.size(); ++s)
                ASSERT_EQ(got.sums[s], sums[static_cast<int>(s)])
                    << c.name << " sum " << s << ", " << threads;
        }
        setCountThreads(0);
        for (std::size_t i = 0; i < all.size(); i += 97)
            ASSERT_EQ(passes(g, c.filters, all[i]), bruteHolds(g, c.filters, all[i])) << c.name;
    }
}

TEST(Space, TheSecondDrumMultipliesAndItsOwnBallsFilter) {
    Game g = smallGame(12, 4, 4);
    g.extra = Extra::SecondDrum;
    g.second = {5, 2, 2};
    g.prizes = {{4, 2, "4+2"}};
    const std::vector<Column> all = everyColumn(g);
    Filters f;
    f.sum = {14, 30};
    f.secondAllowed = 0b11101;
    f.secondRequired = 0b00100;
    f.listed = {{balls({1, 2, 3, 12}), 0b00101}, {balls({1, 2, 3, 12}), 0b00011}};
    std::uint64_t expected = 0;
    for (const Column& c : all)
        expected += bruteHolds(g, f, c);
    Space space(g, f);
    EXPECT_EQ(space.count().count, expected);
    EXPECT_EQ(Space(g, {}).count().count, 495u * 10);
}

TEST(Space, BuiltInSpacesAndHandCountedBags) {
    for (const Game& g : builtInGames())
        EXPECT_EQ(Space(g, {}).count().count, g.columns()) << g.name;
    // A bag of ten in 6 of 90 with two banko: the other four from eight.
    Filters bag;
    bag.allowed = balls({5, 14, 23, 32, 41, 50, 59, 68, 77, 86});
    bag.required = balls({5, 86});
    EXPECT_EQ(Space(builtInGames()[2], bag).count().count, 70u);
    // Şans Topu with its second ball fixed: the main drum alone.
    Filters one;
    one.secondRequired = 1u << 6;
    EXPECT_EQ(Space(builtInGames()[3], one).count().count, 278'256u);
    // 10 of 80 with every ball from 1..40: C(40, 10); with ball sums the lowest one alone.
    Filters lowHalf;
    lowHalf.low = {10, 10};
    EXPECT_EQ(Space(builtInGames()[4], lowHalf).count().count, 847'660'528u);
    // A wanted pair in 6 of 90 leaves four of the other 88; two pairs apart overlap in C(86, 2).
    Filters pair;
    pair.wantedPairs = {{1, 90}};
    EXPECT_EQ(Space(builtInGames()[2], pair).count().count, 2'331'890u);
    pair.wantedPairs.push_back({40, 41});
    EXPECT_EQ(Space(builtInGames()[2], pair).count().count, 2u * 2'331'890u - 3'655u);
    // Every pair among 1..12: the columns holding two or more of them.
    Filters clique;
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 12; ++b)
            clique.wantedPairs.push_back({a, b});
    EXPECT_EQ(Space(builtInGames()[2], clique).count().count, 112'429'955u);
    Filters lowest;
    lowest.sum = {55, 55};
    EXPECT_EQ(Space(builtInGames()[4], lowest).count().count, 1u);
}

TEST(Space, PicksAreDistinctColumnsThatPassAndComeUniformly) {
    const Game g = smallGame(24, 6, 6);
    const std::vector<FilterCase> cases = filterCases(g);
    std::mt19937_64 random(20261219);
    for (const FilterCase& c : cases) {
        Space space(g, c.filters);
        std::string error;
        const std::vector<Column> picked = space.pick(300, random, error);
        ASSERT_EQ(error, "") << c.name;
        ASSERT_EQ(picked.size(), 300u);
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
        for (const Column& col : picked) {
            EXPECT_TRUE(bruteHolds(g, c.filters, col)) << c.name;
            EXPECT_TRUE(seen.insert({col.main.lo, col.main.hi}).second) << c.name;
        }
    }
    // Three of 4 of 9 (126 columns), 6,300 times: each column about 150 times.
    const Game nine = smallGame(9, 4, 4);
    Filters f;
    f.draws = {balls({1, 2, 3, 4})};
    f.sharedWithDraw = 4; // leaves 125
    Space space(nine, f);
    std::map<std::uint64_t, int> times;
    std::string error;
    for (int i = 0; i < 2100; ++i)
        for (const Column& col : space.pick(3, random, error))
            ++times[col.main.lo];
    ASSERT_EQ(times.size(), 125u);
    double chi = 0;
    for (auto [column, n] : times)
        chi += (n - 50.4) * (n - 50.4) / 50.4;
    EXPECT_LT(chi, 175.0); // 124 degrees of freedom: above this one time in a thousand
    EXPECT_EQ(space.pick(126, random, error).size(), 0u);
    EXPECT_NE(error.find("Kalan 125 kolondan 126 kolon seçilemez"), std::string::npos);
    // Counted by the sum of the tens (a count per last digit beside the decades): four of the
    // 612 columns of 4 of 14 with no last digit twice and three of a decade at most, 3,000 times.
    Filters tens;
    tens.perDigitMax = 1;
    tens.perDecadeMax = 3;
    Space byTens(smallGame(14, 4, 4), tens);
    ASSERT_EQ(byTens.count().count, 612u);
    std::map<std::uint64_t, int> seen;
    for (int i = 0; i < 3000; ++i)
        for (const Column& col : byTens.pick(4, random, error))
            ++seen[col.main.lo];
    ASSERT_EQ(seen.size(), 612u);
    const double each = 12000.0 / 612;
    double chiTens = 0;
    for (auto [column, n] : seen)
        chiTens += (n - each) * (n - each) / each;
    EXPECT_LT(chiTens, 611 + 3.1 * std::sqrt(2.0 * 611)); // above this about one time in a thousand
}

TEST(Space, PicksReachTheWholeOfTenOfEighty) {
    std::mt19937_64 random(1);
    Filters f;
    f.sum = {300, 500};
    f.perDecadeMax = 3;
    Space space(builtInGames()[4], f);
    std::string error;
    const std::vector<Column> picked = space.pick(200, random, error);
    ASSERT_EQ(picked.size(), 200u) << error;
    Mask reached;
    for (const Column& c : picked) {
        EXPECT_TRUE(passes(builtInGames()[4], f, c));
        reached |= c.main;
    }
    EXPECT_TRUE(reached.has(1) && reached.has(80));
    // Decades and last digits limited at once: too many states to walk back, drawn past.
    f.perDigitMax = 2;
    Space both(builtInGames()[4], f);
    ASSERT_EQ(both.count().error, "");
    const std::vector<Column> limited = both.pick(200, random, error);
    ASSERT_EQ(limited.size(), 200u) << error;
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const Column& c : limited) {
        EXPECT_TRUE(passes(builtInGames()[4], f, c));
        EXPECT_TRUE(seen.insert({c.main.lo, c.main.hi}).second);
    }
}

} // namespace
} // namespace games
