/*
 * Defines the built-in lotto games, tells whether a game, pool, column or draw is well formed, and
 * finds the prize classes that columns win. The checkers return an empty string when all is well
 * and otherwise a Turkish message for the first fault they meet. PrizeTable turns a game's prize
 * list into a grid of main hits by extra hits; prizeOf reads one cell of it, and checkColumns
 * tallies many columns through a shifted copy. The table code checks nothing itself, so games,
 * columns and draws have to pass the checkers first, or an index could leave the grid.
 */
#include "games/Game.h"

#include <algorithm>
#include <bit>

namespace games {
namespace {

std::string num(std::int64_t v) {
    return std::to_string(v);
}

// Makes classes that ignore the extra ball, in the order given, which becomes the prize order.
// hits({6, 0}) gives "6 Bilen" and "Hiç Bilmeyen".
std::vector<PrizeClass> hits(std::initializer_list<int> mains) {
    std::vector<PrizeClass> out;
    for (int h : mains)
        out.push_back({h, kAnyExtra, h == 0 ? "Hiç Bilmeyen" : num(h) + " Bilen"});
    return out;
}

// The order matters: defaultGame() takes the first entry, and isSixOfFortyNine() compares with
// that entry's stem. A drum reads balls, picks, drawn, so {80, 10, 22} is a column of 10 against a
// draw of 22.
std::vector<Game> makeBuiltIns() {
    std::vector<Game> g;
    g.push_back({.name = "Sayısal Loto 6/49",
                 .stem = "VELOKRAN",
                 .main = {49, 6, 6},
                 .extra = Extra::None,
                 .second = {},
                 .prizes = hits({6, 5, 4, 3}),
                 .drawDays = {3, 6},
                 .priceKurus = 1000});
    g.push_back({.name = "Süper Loto 6/60",
                 .stem = "VKSUPER",
                 .main = {60, 6, 6},
                 .extra = Extra::None,
                 .second = {},
                 .prizes = hits({6, 5, 4, 3, 2}),
                 .drawDays = {2, 4, 7},
                 .priceKurus = 1500});
    // The list names 5 twice to make room for two classes, which the next two lines tell apart:
    // index 1 needs the Joker, index 2 needs its absence. Left at kAnyExtra, either would overlap
    // the other and validate() would refuse the game.
    std::vector<PrizeClass> joker = hits({6, 5, 5, 4, 3, 2});
    joker[1] = {5, 1, "5+Joker Bilen"};
    joker[2].extra = 0;
    g.push_back({.name = "Çılgın Sayısal Loto 6/90",
                 .stem = "VKCILGIN",
                 .main = {90, 6, 6},
                 .extra = Extra::Joker,
                 .second = {},
                 .prizes = joker,
                 .drawDays = {3, 6},
                 .priceKurus = 2000});
    std::vector<PrizeClass> sans;
    // The first element spells out std::pair so the list has a type; the others convert to it.
    // Pairs not listed, such as 2 hits without the second drum's ball, win nothing.
    for (auto [m, e] : {std::pair{5, 1}, {5, 0}, {4, 1}, {4, 0}, {3, 1}, {3, 0}, {2, 1}, {1, 1}})
        sans.push_back({m, e, num(m) + (e != 0 ? "+1" : "") + " Bilen"});
    g.push_back({.name = "Şans Topu 5/34 + 1/14",
                 .stem = "VKSANS",
                 .main = {34, 5, 5},
                 .extra = Extra::SecondDrum,
                 .second = {14, 1, 1},
                 .prizes = sans,
                 .drawDays = {3, 7},
                 .priceKurus = 1000});
    // Zero hits is a prize here, and it can happen: 80 balls leave 58 undrawn, enough for a column
    // of 10.
    g.push_back({.name = "On Numara 10/80",
                 .stem = "VKONNUM",
                 .main = {80, 10, 22},
                 .extra = Extra::None,
                 .second = {},
                 .prizes = hits({10, 9, 8, 7, 6, 0}),
                 .drawDays = {1, 4},
                 .priceKurus = 1000});
    return g;
}

bool validStem(const std::string& stem) {
    // The empty test comes first because stem[0] is read after it.
    if (stem.empty() || stem.size() > 8 || stem[0] < 'A' || stem[0] > 'Z')
        return false;
    return std::all_of(stem.begin(), stem.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The ball count is checked first, since it is the upper limit for the two checks that follow.
std::string drumProblem(const Drum& d, const char* which, int maxBalls) {
    const std::string w = which;
    if (d.balls < 1 || d.balls > maxBalls)
        return w + " top sayısı 1 ile " + num(maxBalls) + " arasında olmalı (" + num(d.balls) +
               " verildi).";
    if (d.picks < 1 || d.picks > d.balls)
        return w + " bir kolondaki top sayısı (" + num(d.picks) + ") 1 ile top sayısı (" +
               num(d.balls) + ") arasında olmalı.";
    if (d.drawn < 1 || d.drawn > d.balls)
        return w + " çekilen top sayısı (" + num(d.drawn) + ") 1 ile top sayısı (" + num(d.balls) +
               ") arasında olmalı.";
    return {};
}

// Hits a column of the drum can have: from what must fall in the draw to all it can.
std::pair<int, int> hitRange(const Drum& d) {
    // When few balls stay undrawn, some hits are forced. With 10 balls, 6 picks and 6 drawn, only
    // 4 balls lie outside the draw, so a column has 2 to 6 hits. For 6 of 49 the sum is negative
    // and the range is 0 to 6.
    return {std::max(0, d.picks + d.drawn - d.balls), std::min(d.picks, d.drawn)};
}

bool canOccur(const Game& g, const PrizeClass& p) {
    const auto [lo, hi] = hitRange(g.main);
    if (p.main < lo || p.main > hi)
        return false;
    switch (g.extra) {
    case Extra::None:
        // Without an extra ball even an explicit 0 is refused; the class must say that extras do
        // not matter.
        return p.extra == kAnyExtra;
    case Extra::SecondDrum: {
        const auto [elo, ehi] = hitRange(g.second);
        return p.extra == kAnyExtra || (p.extra >= elo && p.extra <= ehi);
    }
    case Extra::Joker: {
        // The column's balls outside the draw: one of them is the Joker, or none.
        const int misses = g.main.picks - p.main;
        // For the 90-ball game this is 90 - 6 - 1 = 83.
        const int others = g.main.balls - g.main.drawn - 1; // neither drawn nor the Joker
        // The Joker must be one of the column's misses. Six hits out of six leave no miss, so a
        // class of 6 with the Joker cannot occur, while 5 leaves exactly one.
        if (p.extra == 1)
            return misses >= 1;
        // Without the Joker all misses must fit among the other undrawn balls. With 10 balls, 6
        // picks and 6 drawn there are 3 of them, so 2 hits, which leave 4 misses, force the Joker
        // into the column.
        if (p.extra == 0)
            return misses <= others;
        return p.extra == kAnyExtra;
    }
    }
    return false;
}

} // namespace

std::uint64_t Game::columns() const {
    const std::uint64_t m = choose(main.balls, main.picks);
    if (!hasSecondDrum())
        return m;
    const std::uint64_t s = choose(second.balls, second.picks);
    // Dividing first finds an overflow before the product is made; the test for 0 guards the
    // division. For 5 of 34 with 1 of 14 it is 278256 * 14 = 3895584.
    return s != 0 && m > kTooMany / s ? kTooMany : m * s;
}

const std::vector<Game>& builtInGames() {
    // Built on the first call and kept until the program ends, so references to its games stay
    // valid.
    static const std::vector<Game> games = makeBuiltIns();
    return games;
}

bool isSixOfFortyNine(const Game& game) {
    return game.stem == defaultGame().stem;
}

const Game& defaultGame() {
    return builtInGames().front();
}

// The checks build on each other: the drums are proved sound before columns are counted or hit
// ranges worked out from them.
std::string validate(const Game& g) {
    if (g.name.empty())
        return "Oyunun adı boş olamaz.";
    // The name is written as one line of the games file, so a line break in it would split the
    // entry.
    if (g.name.find_first_of("\r\n=") != std::string::npos)
        return "Oyunun adında satır sonu ya da '=' olamaz.";
    // The limit is in bytes: in UTF-8 a letter such as Ç or ı takes two.
    if (g.name.size() > kMaxNameBytes)
        return "Oyunun adı en çok " + num(kMaxNameBytes) + " bayt olabilir.";
    if (!validStem(g.stem))
        return "Dosya adı kökü '" + g.stem +
               "' olamaz: bir harfle başlayan en çok 8 büyük harf ya da rakam olmalı.";
    if (std::string p = drumProblem(g.main, "Ana çekilişin", kMaxBalls); !p.empty())
        return p;
    // 64 is the limit because the second drum's balls are bits of one 64-bit word.
    if (g.hasSecondDrum())
        if (std::string p = drumProblem(g.second, "İkinci çekilişin", 64); !p.empty())
            return p;
    if (g.hasJoker() && g.main.drawn >= g.main.balls)
        return "Joker için ana çekilişten sonra torbada top kalmalı.";
    // Every count over the space, the partial ones included, must fit 64 bits.
    if (choose(g.main.balls, std::min(g.main.picks, g.main.balls / 2)) == kTooMany ||
        g.columns() == kTooMany)
        return "Oyunun kolon sayısı sayılamayacak kadar büyük.";
    if (g.prizes.empty())
        return "Oyunun en az bir ikramiye sınıfı olmalı.";
    for (std::size_t i = 0; i < g.prizes.size(); ++i) {
        const PrizeClass& p = g.prizes[i];
        if (p.name.empty() || p.name.find_first_of("\r\n=;") != std::string::npos)
            return "İkramiye sınıfının adı boş olamaz, satır sonu, '=' ya da ';' içeremez.";
        if (!canOccur(g, p))
            return "'" + p.name + "' ikramiyesi bu oyunda olamaz: hiçbir kolon onu kazanamaz.";
        // Each pair is compared once. Equal main hits clash when the extras are equal or either
        // one is kAnyExtra: {5, 1} and {5, 0} may stand together, {5, 1} and {5, kAnyExtra} may
        // not. A valid game therefore has at most one class for each cell of PrizeTable.
        for (std::size_t j = 0; j < i; ++j) {
            const PrizeClass& q = g.prizes[j];
            if (q.main == p.main &&
                (q.extra == p.extra || q.extra == kAnyExtra || p.extra == kAnyExtra))
                return "'" + p.name + "' ikramiyesi '" + q.name + "' ile aynı kolonlara düşer.";
        }
    }
    // Sorts a copy, so the game keeps its own order of days. Repeats then stand side by side and
    // the ends show the range; an empty list passes.
    std::vector<int> days = g.drawDays;
    std::sort(days.begin(), days.end());
    if (std::adjacent_find(days.begin(), days.end()) != days.end() ||
        (!days.empty() && (days.front() < 1 || days.back() > 7)))
        return "Çekiliş günleri 1 (Pazartesi) ile 7 (Pazar) arasında ve birer kez olmalı.";
    if (g.priceKurus < 0)
        return "Kolon fiyatı eksi olamaz.";
    return {};
}

std::string validatePool(const Game& g, int poolSize) {
    if (poolSize > 64)
        return "Bir sistemin havuzu en çok 64 top tutar (" + num(poolSize) + " verildi).";
    if (poolSize < g.main.picks)
        return "Havuzda en az bir kolonluk (" + num(g.main.picks) + ") top olmalı.";
    if (poolSize > g.main.balls)
        return "Havuz oyunun top sayısından (" + num(g.main.balls) + ") büyük olamaz.";
    return {};
}

std::string columnProblem(const Game& g, const Column& c) {
    if (!(c.main & ~Mask::first(g.main.balls)).empty())
        return "Kolonda 1 ile " + num(g.main.balls) + " dışında top var.";
    if (c.main.count() != g.main.picks)
        return "Kolonda " + num(g.main.picks) + " farklı top olmalı, " + num(c.main.count()) +
               " var.";
    // With no second drum sb is 0, so a single bit in second is already a fault. At 64 balls each
    // bit is a ball, and the shift is skipped because shifting a 64-bit word by 64 is undefined.
    const int sb = g.hasSecondDrum() ? g.second.balls : 0;
    if (sb < 64 && (c.second >> sb) != 0)
        return "Kolonun ikinci çekiliş topu 1 ile " + num(sb) + " dışında.";
    if (g.hasSecondDrum() && std::popcount(c.second) != g.second.picks)
        return "Kolonda ikinci çekilişten " + num(g.second.picks) + " top olmalı.";
    return {};
}

std::string drawProblem(const Game& g, const Draw& d) {
    if (!(d.main & ~Mask::first(g.main.balls)).empty())
        return "Çekilişte 1 ile " + num(g.main.balls) + " dışında top var.";
    // A draw is measured by drawn, not picks: On Numara needs 22 balls here against 10 in a
    // column.
    if (d.main.count() != g.main.drawn)
        return "Çekilişte " + num(g.main.drawn) + " farklı top olmalı, " + num(d.main.count()) +
               " var.";
    // The range is tested before has(), so the mask is asked only about balls of the game.
    if (g.hasJoker() && (d.joker < 1 || d.joker > g.main.balls || d.main.has(d.joker)))
        return "Joker 1 ile " + num(g.main.balls) + " arasında ve çekilen toplardan başka olmalı.";
    if (!g.hasJoker() && d.joker != 0)
        return "Bu oyunda Joker yok.";
    const int sb = g.hasSecondDrum() ? g.second.balls : 0;
    if (sb < 64 && (d.second >> sb) != 0)
        return "İkinci çekilişin topu 1 ile " + num(sb) + " dışında.";
    if (g.hasSecondDrum() && std::popcount(d.second) != g.second.drawn)
        return "İkinci çekilişte " + num(g.second.drawn) + " top olmalı.";
    return {};
}

PrizeTable::PrizeTable(const Game& g) {
    // Extra hits run from 0 to the second drum's picks, or are 0 and 1 for the Joker; without an
    // extra there is a single column of cells.
    width_ = g.hasSecondDrum() ? g.second.picks + 1 : g.hasJoker() ? 2 : 1;
    table_.assign(static_cast<std::size_t>((g.main.picks + 1) * width_), -1);
    for (int h = 0; h <= g.main.picks; ++h)
        for (int e = 0; e < width_; ++e)
            for (std::size_t c = 0; c < g.prizes.size(); ++c) {
                const PrizeClass& p = g.prizes[c];
                if (p.main == h && (p.extra == kAnyExtra || p.extra == e)) {
                    // In the Joker game, width 2, cell 5 * 2 + 1 = 11 gets class 1 and cell 10
                    // gets class 2. The break keeps the first class that matches.
                    table_[static_cast<std::size_t>(h * width_ + e)] = static_cast<int>(c);
                    break;
                }
            }
}

int prizeOf(const Game& g, const Column& c, const Draw& d) {
    const int e = g.hasSecondDrum() ? std::popcount(c.second & d.second)
                  : g.hasJoker()    ? (c.main.has(d.joker) ? 1 : 0)
                                    : 0;
    // Builds the whole table for one lookup; for many columns, make one PrizeTable and use
    // checkColumns().
    return PrizeTable(g).at(shared(c.main, d.main), e);
}

std::uint64_t checkColumns(const Game& g, const PrizeTable& table, std::span<const Column> columns,
                           const Draw& d, std::span<std::uint64_t> counts) {
    // One slot before the classes takes the columns that win nothing, so the loop has no branch.
    std::vector<std::uint64_t> slots(counts.size() + 1, 0);
    const int w = table.width();
    std::vector<int> at(static_cast<std::size_t>((g.main.picks + 1) * w));
    // Shifts each class up by one, so -1 for no prize becomes slot 0 and class c becomes slot c +
    // 1.
    for (int h = 0; h <= g.main.picks; ++h)
        for (int e = 0; e < w; ++e)
            at[static_cast<std::size_t>(h * w + e)] = table.at(h, e) + 1;
    // The kind of game is settled once, outside the loops, so each loop computes its index in one
    // fixed way.
    if (g.hasSecondDrum()) {
        for (const Column& c : columns)
            ++slots[static_cast<std::size_t>(at[static_cast<std::size_t>(
                shared(c.main, d.main) * w + std::popcount(c.second & d.second))])];
    } else if (g.hasJoker()) {
        // A mask of one ball makes the Joker hit a count of shared balls, 0 or 1; the factor 2 is
        // the table's width for such a game.
        const Mask joker = Mask::ball(d.joker);
        for (const Column& c : columns)
            ++slots[static_cast<std::size_t>(
                at[static_cast<std::size_t>(shared(c.main, d.main) * 2 + shared(c.main, joker))])];
    } else {
        for (const Column& c : columns)
            ++slots[static_cast<std::size_t>(at[static_cast<std::size_t>(shared(c.main, d.main))])];
    }
    // Adds to what counts already holds, so a caller can pass columns in batches and must zero it
    // before the first. The return value covers this call only: 100 columns with 97 in slot 0 give
    // 3.
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] += slots[i + 1];
    return columns.size() - slots[0];
}

} // namespace games
