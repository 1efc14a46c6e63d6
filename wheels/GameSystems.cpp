/*
 * Measures what a given system guarantees and how its best column does over all draws. The
 * functions that take a pool validate the system first, then pack it into words over positions,
 * where hits are a popcount. Subset sizes within budget are counted together by the verifier's
 * histogram; otherwise subsets are tried one by one, again under fixed limits, and what exceeds
 * those is left unknown or reported as an error. gameCheck joins the guarantee rows with the draw
 * distribution, and the second drum is counted apart from both.
 */
#include "wheels/GameSystems.h"

#include "wheels/GameSearch.h"
#include "wheels/Verifier.h"

#include <algorithm>
#include <bit>

namespace wheels {
namespace {

using games::Column;

// The pool's numbers as bits 0..v-1, so that a column of the pool is one word.
struct Compact {
    std::vector<int> numbers;
    std::vector<std::uint64_t> columns;

    // Numbers outside the pool would vanish here without notice, so gameSystemProblem has to pass
    // first; it is also what makes one word enough. With a pool of 4, 7 and 9, a column holding 4
    // and 9 becomes 0b101.
    Compact(games::Mask pool, std::span<const Column> cs) : numbers(games::ballsOf(pool)) {
        for (const Column& c : cs) {
            std::uint64_t w = 0;
            for (std::size_t i = 0; i < numbers.size(); ++i)
                if (c.main.has(numbers[i]))
                    w |= std::uint64_t{1} << i;
            columns.push_back(w);
        }
    }
    // The most hits one column has among the drawn positions, or 0 when there are no columns.
    int best(std::uint64_t drawn) const {
        int top = 0;
        for (std::uint64_t c : columns)
            top = std::max(top, std::popcount(c & drawn));
        return top;
    }
};

// Calls f(subset) for every subset of j of the lowest v bits, in Gosper's order.
template <class F> void forEachSubset(int v, int j, F&& f) {
    if (j > v)
        return;
    if (j == 0) {
        f(std::uint64_t{0});
        return;
    }
    std::uint64_t s = j == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << j) - 1;
    while (true) {
        f(s);
        // The next larger word with as many ones: adding the lowest one carries through its run,
        // and the ones lost are put back at the bottom. From 0b0110, low is 0b0010 and ripple
        // 0b1000; ripple ^ s is 0b1110, which shifted and divided leaves 0b0001, so s becomes
        // 0b1001.
        const std::uint64_t low = s & (~s + 1);
        const std::uint64_t ripple = s + low;
        if (ripple == 0) // s held the top j bits of the word
            return;
        s = ripple | (((ripple ^ s) >> 2) / low);
        // A bit at v or above means the subsets are used up. For v = 64 that shift would be
        // undefined, and the wrap of ripple to 0 ends the loop instead.
        if (v < 64 && (s >> v) != 0)
            return;
    }
}

constexpr std::uint64_t kMaxSubsets = 50'000'000;

// The pool's positions 0..v-1.
constexpr std::uint64_t positions(int v) {
    return v >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << v) - 1;
}

// C(a, b) in 128 bits, and 0 when b is outside 0..a.
unsigned __int128 chooseWide(int a, int b) {
    if (b < 0 || b > a)
        return 0;
    unsigned __int128 r = 1;
    // After step i, r is C(a - b + i, i), so the division leaves no remainder as long as the
    // product comes first: C(5, 2) goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    for (int i = 1; i <= b; ++i)
        r = r * static_cast<unsigned>(a - b + i) / static_cast<unsigned>(i);
    return r;
}

// Subsets times columns a check tries: about a second.
constexpr std::uint64_t kMaxCheckWork = 2'000'000'000;

// The largest size up to `top` whose subsets of v the verifier's walk counts within the budget:
// it visits the subsets one smaller, each adding a hit to the columns that hold its newest
// number, and counts the last level by popcounts.
int walkableSize(int v, int top, std::size_t columns, int picks) {
    // One for the subset itself plus the average number of columns holding a given number: 100
    // columns of 6 over 20 numbers give 1 + 600 / 20 = 31.
    const std::uint64_t perSubset =
        1 + columns * static_cast<std::size_t>(picks) / static_cast<std::size_t>(std::max(1, v));
    std::uint64_t walked = 0;
    int size = 0;
    for (int j = 1; j <= std::min(top, kMaxGameDrawn); ++j) {
        // The total runs over all levels, C(v, 0) up to C(v, j - 1), since one walk serves every
        // size up to j. The sizes accepted are therefore an unbroken run from 1, and 0 means that
        // not even the first fits.
        walked += games::choose(v, j - 1);
        if (walked > kMaxSubsets || walked * perSubset > kMaxCheckWork)
            break;
        size = j;
    }
    return size;
}

} // namespace

std::string gameSystemProblem(const games::Game& game, games::Mask pool,
                              std::span<const Column> columns) {
    if (std::string p = games::validatePool(game, pool.count()); !p.empty())
        return p;
    if (!(pool & ~games::Mask::first(game.main.balls)).empty())
        return "Havuzda 1 ile " + std::to_string(game.main.balls) + " dışında sayı var.";
    // An empty list passes; the counts that follow then see a best of 0 hits everywhere.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].main.count() != game.main.picks)
            return std::to_string(i + 1) + ". kolonda " + std::to_string(game.main.picks) +
                   " sayı olmalı.";
        if (!(columns[i].main & ~pool).empty())
            return std::to_string(i + 1) + ". kolonda havuzun dışında sayı var.";
    }
    return {};
}

GameHoles gameHoles(const games::Game& game, games::Mask pool, std::span<const Column> columns,
                    int t, int m) {
    GameHoles out;
    if (std::string p = gameSystemProblem(game, pool, columns); !p.empty()) {
        out.error = p;
        return out;
    }
    const int v = pool.count();
    if (m < 1 || m > std::min(v, game.main.drawn) || t < 1 || t > std::min(m, game.main.picks)) {
        out.error = "Garanti 1 <= t <= m olmalı; m havuzdan ve çekilen top sayısından, t kolondan "
                    "büyük olamaz.";
        return out;
    }
    if (games::choose(v, m) > kMaxSubsets) {
        out.error = "Havuzun " + std::to_string(m) + "'li alt kümeleri denenemeyecek kadar çok.";
        return out;
    }
    const Compact c(pool, columns);
    // The first column with t hits settles a subset, and the return leaves just this call, so the
    // walk goes on. A subset that gets past all columns is a hole.
    forEachSubset(v, m, [&](std::uint64_t s) {
        for (std::uint64_t col : c.columns)
            if (std::popcount(col & s) >= t)
                return;
        ++out.holes;
    });
    return out;
}

GameDistribution gameDrawDistribution(const games::Game& game, games::Mask pool,
                                      std::span<const Column> columns) {
    GameDistribution out;
    if (std::string p = gameSystemProblem(game, pool, columns); !p.empty()) {
        out.error = p;
        return out;
    }
    const int n = game.main.balls;
    const int d = game.main.drawn;
    const int v = pool.count();
    // Only n - v balls lie outside the pool, so the rest of the draw must fall inside: 6 drawn of
    // 49 with a pool of 46 leave at least 3 in it.
    const int lo = std::max(0, d - (n - v));
    const int hi = std::min(v, d);
    // A draw meets the pool in some j of its numbers; the other d - j fall outside it, in
    // C(n - v, d - j) ways, and do not touch the columns.
    const Compact c(pool, columns);
    out.draws.assign(static_cast<std::size_t>(game.main.picks) + 1, 0);
    // The histogram serves only when it reaches every size up to hi; a partial one is not mixed
    // with the slower count below.
    if (hi <= kMaxGameDrawn && walkableSize(v, hi, columns.size(), game.main.picks) == hi) {
        const SubsetHistogram hist = subsetHistogram(c.columns, positions(v), hi);
        for (int j = lo; j <= hi; ++j) {
            const unsigned __int128 ways = chooseWide(n - v, d - j);
            const auto& row = hist.counts[static_cast<std::size_t>(j)];
            // row[h] counts the j-subsets whose best column has h hits, and each of them extends
            // to `ways` full draws.
            for (std::size_t h = 0; h < out.draws.size() && h < row.size(); ++h)
                out.draws[h] += ways * row[h];
        }
        return out;
    }
    std::uint64_t subsets = 0;
    for (int j = lo; j <= hi; ++j)
        subsets += games::choose(v, j);
    if (subsets > kMaxSubsets ||
        subsets * std::max<std::size_t>(1, columns.size()) > kMaxCheckWork) {
        // Cleared so that the zeros set up above are not taken for real counts.
        out.draws.clear();
        out.error = "Bu havuzun bütün çekilişleri sayılamayacak kadar çok; havuzu küçültün.";
        return out;
    }
    for (int j = lo; j <= hi; ++j) {
        const unsigned __int128 ways = chooseWide(n - v, d - j);
        // best cannot pass game.main.picks, as validation gave each column exactly that many
        // numbers, so the index stays inside draws.
        forEachSubset(
            v, j, [&](std::uint64_t s) { out.draws[static_cast<std::size_t>(c.best(s))] += ways; });
    }
    return out;
}

GameCheck gameCheck(const games::Game& game, games::Mask pool, std::span<const Column> columns,
                    std::size_t holesShown) {
    GameCheck out;
    if (std::string p = gameSystemProblem(game, pool, columns); !p.empty()) {
        out.error = p;
        return out;
    }
    const int v = pool.count();
    const Compact c(pool, columns);
    const auto toGame = [&](std::uint64_t s) {
        games::Mask m;
        for (; s != 0; s &= s - 1)
            m |= games::Mask::ball(c.numbers[static_cast<std::size_t>(std::countr_zero(s))]);
        return m;
    };
    const int top = std::min(v, game.main.drawn);
    const int walked = walkableSize(v, top, columns.size(), game.main.picks);
    // With walked = 0 the empty histogram is not read, since no m then passes the m <= walked
    // test.
    const SubsetHistogram hist =
        walked > 0 ? subsetHistogram(c.columns, positions(v), walked) : SubsetHistogram{};
    for (int m = 1; m <= top; ++m) {
        GameGuaranteeRow row{m, -1, 0, {}};
        if (m <= walked) {
            const auto& counts = hist.counts[static_cast<std::size_t>(m)];
            row.strongest = 0;
            // The lowest hit count that occurs is what every m-subset reaches: counts of 0, 0, 5,
            // 30 give a strongest of 2, with 5 subsets missing 3. Because m <= v, some subset was
            // counted and the loop ends.
            while (counts[static_cast<std::size_t>(row.strongest)] == 0)
                ++row.strongest;
            if (row.strongest < std::min(m, game.main.picks)) {
                row.missing = counts[static_cast<std::size_t>(row.strongest)];
                for (std::uint64_t hole :
                     firstHoles(c.columns, positions(v), {row.strongest + 1, m}, holesShown))
                    row.firstMissing.push_back(toGame(hole));
            }
            out.rows.push_back(std::move(row));
            continue;
        }
        // Beyond the walk's sizes each m-subset is tried in turn.
        const std::uint64_t subsets = games::choose(v, m);
        if (subsets <= kMaxSubsets &&
            subsets * std::max<std::size_t>(1, columns.size()) <= kMaxCheckWork) {
            // Starts at the highest t possible and falls. A lower best makes the earlier finds
            // worthless, so count and list start again: bests of 4, 3, 4, 3 with a ceiling of 4
            // end at strongest 3 and missing 2.
            row.strongest = std::min(m, game.main.picks);
            forEachSubset(v, m, [&](std::uint64_t s) {
                const int best = c.best(s);
                if (best < row.strongest) {
                    row.strongest = best;
                    row.missing = 0;
                    row.firstMissing.clear();
                }
                if (best == row.strongest) {
                    ++row.missing;
                    if (row.firstMissing.size() < holesShown)
                        row.firstMissing.push_back(toGame(s));
                }
            });
            // If it never fell, the subsets collected are those that reach the ceiling, not
            // misses, so they are thrown away.
            if (row.strongest == std::min(m, game.main.picks)) {
                row.missing = 0;
                row.firstMissing.clear();
            }
        }
        // A row over the limits goes out with strongest still -1.
        out.rows.push_back(std::move(row));
    }
    // When the draws are too many to count, the error stays inside out.draws and the rows above
    // remain usable.
    out.draws = gameDrawDistribution(game, pool, columns);
    return out;
}

std::vector<std::uint64_t> secondDrumDistribution(const games::Game& game,
                                                  std::span<const Column> columns) {
    if (!game.hasSecondDrum())
        return {};
    const int balls = game.second.balls;
    const int drawn = game.second.drawn;
    const std::uint64_t draws = games::choose(balls, drawn);
    if (draws > kMaxSubsets || draws * std::max<std::size_t>(1, columns.size()) > kMaxCheckWork)
        return {};
    std::vector<std::uint64_t> seconds;
    for (const Column& c : columns)
        seconds.push_back(c.second);
    std::sort(seconds.begin(), seconds.end());
    // Columns often share a second-drum set, and repeats cannot change the best hit, so the walk
    // below tries distinct sets only.
    seconds.erase(std::unique(seconds.begin(), seconds.end()), seconds.end());
    std::vector<std::uint64_t> out(static_cast<std::size_t>(std::min(game.second.picks, drawn)) + 1,
                                   0);
    forEachSubset(balls, drawn, [&](std::uint64_t d) {
        int best = 0;
        for (std::uint64_t s : seconds)
            best = std::max(best, std::popcount(s & d));
        // A set larger than the drum's picks would be counted in the last slot and not index past
        // the end.
        ++out[std::min(static_cast<std::size_t>(best), out.size() - 1)];
    });
    return out;
}

} // namespace wheels
