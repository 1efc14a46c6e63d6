/*
 * Pins down the rules of the lottery games and the numbering of their columns. Validation answers
 * with an empty string for a playable game and a Turkish message otherwise, and columns and draws
 * are checked the same way before a prize is looked up. The prize rule for one column is first
 * compared with results worked out by hand, then serves as the yardstick for the bulk check over
 * random columns. The last test walks combinations in order to show that ranking and unranking
 * undo each other.
 */
#include "games/Game.h"

#include "Balls.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <set>

namespace games {
namespace {

// Hands out a reference into the built-in list. An unknown name throws, so a typo in a test table
// fails the test instead of checking another game.
const Game& builtIn(std::string_view name) {
    for (const Game& g : builtInGames())
        if (g.name == name)
            return g;
    throw std::runtime_error("no such game");
}

TEST(Game, BuiltInGamesArePlayableInTheirOrderWithTheirSpaces) {
    // A space is the number of different columns: Şans Topu has C(34, 5) = 278,256 main columns
    // times 14 second balls, 3,895,584. The Joker adds no factor, since it is drawn and not
    // picked, so 6/90 stays at C(90, 6).
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"Sayısal Loto 6/49", 13'983'816},         {"Süper Loto 6/60", 50'063'860},
        {"Çılgın Sayısal Loto 6/90", 622'614'630}, {"Şans Topu 5/34 + 1/14", 3'895'584},
        {"On Numara 10/80", 1'646'492'110'120},
    };
    // The loop indexes both lists with the same i, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(builtInGames().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Game& g = builtInGames()[i];
        EXPECT_EQ(g.name, expected[i].first);
        EXPECT_EQ(g.columns(), expected[i].second) << g.name;
        EXPECT_EQ(validate(g), "") << g.name;
    }
    EXPECT_EQ(defaultGame().stem, "VELOKRAN");
}

TEST(Game, UnplayableDefinitionsAreNamed) {
    // Works on a copy of a playable game, so a case carries just its own change and the built-in
    // game stays as it was.
    const auto with = [](auto change) {
        Game g = builtIn("Süper Loto 6/60");
        g.stem = "VKTEST";
        change(g);
        return validate(g);
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {with([](Game& g) { g.main.picks = 61; }), "bir kolondaki top sayısı (61)"},
        {with([](Game& g) { g.main.drawn = 0; }), "çekilen top sayısı (0)"},
        {with([](Game& g) { g.main.balls = 129; }), "1 ile 128 arasında"},
        {with([](Game& g) {
             g.prizes.push_back({7, kAnyExtra, "7 Bilen"});
         }),
         "'7 Bilen' ikramiyesi bu oyunda olamaz"},
        {with([](Game& g) {
             g.prizes.push_back({4, 1, "4+1"});
         }),
         "'4+1' ikramiyesi bu oyunda"},
        {with([](Game& g) {
             // The name is new, but five hits with any extra is already a class, and one column
             // would then match two prizes.
             g.prizes.push_back({5, kAnyExtra, "Yine 5"});
         }),
         "'Yine 5' ikramiyesi '5 Bilen' ile aynı"},
        {with([](Game& g) { g.prizes.clear(); }), "en az bir ikramiye"},
        {with([](Game& g) { g.stem = "velo"; }), "Dosya adı kökü 'velo'"},
        {with([](Game& g) {
             g.drawDays = {3, 3};
         }),
         "Çekiliş günleri"},
        {with([](Game& g) {
             // C(128, 30) is far above 2^64, so a 64-bit count would overflow. The prizes are
             // replaced too, because the old ones would not suit columns of 30.
             g.main = {128, 30, 30};
             g.prizes = {{30, kAnyExtra, "30"}};
         }),
         "sayılamayacak kadar büyük"},
        {with([](Game& g) {
             // A second-drum choice is one 64-bit word with a bit per ball, so 65 is the first
             // size that does not fit.
             g.extra = Extra::SecondDrum;
             g.second = {65, 1, 1};
         }),
         "İkinci çekilişin top sayısı 1 ile 64"},
        {with([](Game& g) {
             // All six balls are drawn, which leaves none for the Joker.
             g.extra = Extra::Joker;
             g.main = {6, 6, 6};
             g.prizes = {{6, kAnyExtra, "6"}};
         }),
         "Joker için"},
        // 10 of 12 drawn against columns of 6: at least 4 hits, and every miss is the Joker.
        {with([](Game& g) {
             // Two balls stay undrawn, so exactly 4 hits means the column holds both, and one of
             // them is the Joker. Extra 0 asks for 4 hits without it, which cannot occur.
             g.main = {12, 6, 10};
             g.extra = Extra::Joker;
             g.prizes = {{4, 0, "4"}};
         }),
         "'4' ikramiyesi bu oyunda olamaz"},
    };
    // A definition accepted by mistake gives an empty message, which contains none of the
    // fragments and so fails here too.
    for (const auto& [message, fragment] : cases)
        EXPECT_NE(message.find(fragment), std::string::npos) << message << " / " << fragment;
    EXPECT_NE(validatePool(defaultGame(), 65).find("en çok 64"), std::string::npos);
    EXPECT_EQ(validatePool(defaultGame(), 20), "");
}

struct PrizeCase {
    std::string game;
    Column column;
    // In the rows below the joker is a ball number but the second drum is a mask: a 6 in second
    // place is Joker 6, while 1u << 6 in third place is second ball 7.
    Draw draw;
    std::string prize; // empty: none
};

TEST(Game, EveryBuiltInGamePaysItsOwnClasses) {
    const Mask six = balls({1, 2, 3, 4, 5, 6});
    const Mask ten = balls({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const Mask tenOut = balls({61, 62, 63, 64, 65, 66, 67, 68, 69, 70});
    Mask draw22;
    for (int b = 1; b <= 22; ++b)
        draw22 |= Mask::ball(b * 3); // 3, 6, ..., 66: holds 3, 6, 9 of ten
    // The rows sit on the edges between classes. The Joker matters at five hits but not at four or
    // six, one hit in Şans Topu pays only with the second ball, and On Numara pays for no hits at
    // all but not for three.
    const std::vector<PrizeCase> cases = {
        {"Sayısal Loto 6/49", {six}, {balls({1, 2, 3, 4, 5, 6})}, "6 Bilen"},
        {"Sayısal Loto 6/49", {six}, {balls({1, 2, 3, 40, 41, 42})}, "3 Bilen"},
        {"Sayısal Loto 6/49", {six}, {balls({1, 2, 40, 41, 42, 43})}, ""},
        {"Süper Loto 6/60", {six}, {balls({1, 2, 50, 51, 52, 60})}, "2 Bilen"},
        {"Çılgın Sayısal Loto 6/90", {six}, {balls({1, 2, 3, 4, 5, 90}), 6}, "5+Joker Bilen"},
        {"Çılgın Sayısal Loto 6/90", {six}, {balls({1, 2, 3, 4, 5, 90}), 89}, "5 Bilen"},
        {"Çılgın Sayısal Loto 6/90", {six}, {balls({1, 2, 3, 4, 80, 90}), 6}, "4 Bilen"},
        {"Çılgın Sayısal Loto 6/90", {six}, {balls({1, 2, 3, 4, 5, 6}), 7}, "6 Bilen"},
        {"Çılgın Sayısal Loto 6/90", {six}, {balls({1, 70, 71, 72, 73, 90}), 6}, ""},
        {"Şans Topu 5/34 + 1/14",
         {balls({1, 2, 3, 4, 5}), 1u << 6},
         {balls({1, 2, 3, 4, 5}), 0, 1u << 6},
         "5+1 Bilen"},
        {"Şans Topu 5/34 + 1/14",
         {balls({1, 2, 3, 4, 5}), 1u << 6},
         {balls({1, 2, 3, 4, 5}), 0, 1u << 7},
         "5 Bilen"},
        {"Şans Topu 5/34 + 1/14",
         {balls({1, 2, 3, 4, 5}), 1u << 6},
         {balls({1, 30, 31, 32, 33}), 0, 1u << 6},
         "1+1 Bilen"},
        {"Şans Topu 5/34 + 1/14",
         {balls({1, 2, 3, 4, 5}), 1u << 6},
         {balls({1, 2, 31, 32, 33}), 0, 1u << 7},
         ""},
        {"Şans Topu 5/34 + 1/14",
         {balls({1, 2, 3, 4, 5}), 1u << 6},
         {balls({1, 30, 31, 32, 33}), 0, 1u << 7},
         ""},
        {"On Numara 10/80", {ten}, {draw22}, ""},
        {"On Numara 10/80", {tenOut}, {draw22}, ""}, // 63, 66, 69 are drawn
        {"On Numara 10/80",
         {balls({11, 13, 14, 16, 17, 19, 20, 22, 23, 25})},
         {draw22},
         "Hiç Bilmeyen"},
        {"On Numara 10/80", {balls({3, 6, 9, 12, 15, 18, 21, 24, 27, 28})}, {draw22}, "9 Bilen"},
    };
    for (const PrizeCase& c : cases) {
        const Game& g = builtIn(c.game);
        // A row whose column or draw does not fit its game stops here, before it can pass as a row
        // without a prize.
        ASSERT_EQ(columnProblem(g, c.column), "") << c.game;
        ASSERT_EQ(drawProblem(g, c.draw), "") << c.game;
        // The result is an index into the game's prizes, negative when nothing is won, so it must
        // be tested before it is used.
        const int p = prizeOf(g, c.column, c.draw);
        EXPECT_EQ(p < 0 ? "" : g.prizes[static_cast<std::size_t>(p)].name, c.prize) << c.game;
    }
}

TEST(Game, DrawsAndColumnsThatDoNotFitAreNamed) {
    const Game& cilgin = builtIn("Çılgın Sayısal Loto 6/90");
    // The Joker repeats a main ball of the same draw.
    EXPECT_NE(drawProblem(cilgin, {balls({1, 2, 3, 4, 5, 6}), 6}).find("Joker"), std::string::npos);
    EXPECT_NE(drawProblem(cilgin, {balls({1, 2, 3, 4, 5}), 7}).find("6 farklı top"),
              std::string::npos);
    EXPECT_NE(drawProblem(defaultGame(), {balls({1, 2, 3, 4, 5, 50})}).find("1 ile 49"),
              std::string::npos);
    const Game& sans = builtIn("Şans Topu 5/34 + 1/14");
    // Bit 14 stands for ball 15, one past the drum's 14.
    EXPECT_NE(columnProblem(sans, {balls({1, 2, 3, 4, 5}), 1u << 14}).find("1 ile 14"),
              std::string::npos);
    // The value 3 has bits 0 and 1 set, so it picks balls 1 and 2 where one is allowed.
    EXPECT_NE(columnProblem(sans, {balls({1, 2, 3, 4, 5}), 3}).find("1 top"), std::string::npos);
}

// The fast check counts what the one-column rule says, for every game, on random columns.
TEST(Game, CheckingManyColumnsAgreesWithEachColumnsPrize) {
    std::mt19937_64 random(7);
    // Shuffles 1..n and keeps the first k, so the balls are distinct and the mask holds exactly k
    // of them.
    const auto pick = [&](int n, int k) {
        std::vector<int> all(static_cast<std::size_t>(n));
        std::iota(all.begin(), all.end(), 1);
        std::shuffle(all.begin(), all.end(), random);
        Mask m;
        for (int i = 0; i < k; ++i)
            m |= Mask::ball(all[static_cast<std::size_t>(i)]);
        return m;
    };
    for (const Game& g : builtInGames()) {
        // A draw near the columns, so that every class turns up.
        Draw d{pick(g.main.balls, g.main.drawn)};
        // Takes the lowest ball of the game that was not drawn: after 1, 2, 3, 5, 8, 9 the Joker
        // is 4. The complement also sets bits above the game's balls, which the mask of its first
        // balls removes.
        if (g.hasJoker())
            d.joker = (~d.main & Mask::first(g.main.balls)).lowest();
        if (g.hasSecondDrum())
            d.second = pick(g.second.balls, g.second.drawn).lo;
        std::vector<Column> columns;
        std::vector<std::uint64_t> expected(g.prizes.size());
        for (int i = 0; i < 20000; ++i) {
            // Columns come from the low balls only, 1 to 18 in 6/49 where six are drawn; min keeps
            // the range inside the game.
            Column c{pick(std::min(g.main.balls, g.main.drawn + 12), g.main.picks)};
            if (g.hasSecondDrum())
                c.second = pick(g.second.balls, g.second.picks).lo;
            if (const int p = prizeOf(g, c, d); p >= 0)
                ++expected[static_cast<std::size_t>(p)];
            columns.push_back(c);
        }
        std::vector<std::uint64_t> counts(g.prizes.size());
        // The caller sizes counts with one slot per prize. The return value is the number of
        // winning columns, equal to the sum of the slots because a column is paid in one class at
        // most.
        const std::uint64_t won = checkColumns(g, PrizeTable(g), columns, d, counts);
        EXPECT_EQ(counts, expected) << g.name;
        EXPECT_EQ(won, std::accumulate(expected.begin(), expected.end(), std::uint64_t{0}));
    }
}

TEST(Mask, RanksFollowTheLexicographicOrderBothWays) {
    // Every column of 4 of 12 in lexicographic order, and of a game above 64 balls.
    for (auto [n, k] : {std::pair{12, 4}, {70, 2}}) {
        std::uint64_t rank = 0;
        std::vector<int> b(static_cast<std::size_t>(k));
        std::iota(b.begin(), b.end(), 1);
        while (true) {
            Mask m;
            for (int x : b)
                m |= Mask::ball(x);
            ASSERT_EQ(rankOf(m, n, k), rank);
            ASSERT_EQ(columnAt(rank, n, k), m);
            ++rank;
            // Finds the rightmost ball that can still grow; position i can reach n - k + i + 1 at
            // most. For 4 of 12, after 1, 2, 11, 12 it stops at the 2, which becomes 3, and the
            // balls behind it restart at 4, 5.
            int i = k - 1;
            while (i >= 0 && b[static_cast<std::size_t>(i)] == n - k + i + 1)
                --i;
            if (i < 0)
                break;
            ++b[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < k; ++j)
                b[static_cast<std::size_t>(j)] = b[static_cast<std::size_t>(j - 1)] + 1;
        }
        // The walk counted each column once from rank 0, so it ends at the size of the space: 495
        // for 4 of 12.
        EXPECT_EQ(rank, choose(n, k));
    }
    const Mask last = balls({71, 72, 73, 74, 75, 76, 77, 78, 79, 80});
    EXPECT_EQ(rankOf(last, 80, 10), 1'646'492'110'119u);
    EXPECT_EQ(columnAt(1'646'492'110'119u, 80, 10), last);
    EXPECT_EQ(columnAt(0, 128, 3), balls({1, 2, 3}));
    EXPECT_EQ(rankOf(balls({126, 127, 128}), 128, 3), choose(128, 3) - 1);
}

} // namespace
} // namespace games
