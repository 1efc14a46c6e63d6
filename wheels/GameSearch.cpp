/*
 * Searches a system for an arbitrary game by turning the pool into positions, solving there, and
 * turning the columns found back into the game's numbers. A caller needs an empty answer from
 * gameSearchProblem first, because searchGameSystem does not ask it again. The result carries main
 * numbers; secondDrumPlays and playedColumns then pair them with the ticked numbers of a second
 * drum.
 */
#include "wheels/GameSearch.h"

#include "wheels/Problem.h"

#include <algorithm>
#include <bit>

namespace wheels {

std::vector<Guarantee> offeredGuarantees(const games::Game& game) {
    std::vector<Guarantee> out;
    const int drawn = std::min(game.main.drawn, kMaxGameDrawn);
    // With 6 picks and 6 drawn, t = 2 is offered with m = 2 to 6, and t = 6 with m = 6 alone.
    for (int t = 2; t <= std::min(game.main.picks, drawn); ++t)
        for (int m = t; m <= std::min(drawn, t + 4); ++m)
            out.push_back({t, m});
    return out;
}

std::string gameSearchProblem(const games::Game& game, games::Mask pool, Guarantee g) {
    const int v = pool.count();
    if (std::string p = games::validatePool(game, v); !p.empty())
        return p;
    if (!(pool & ~games::Mask::first(game.main.balls)).empty())
        return "Havuzun sayıları 1 ile " + std::to_string(game.main.balls) + " arasında olmalı.";
    const int drawn = std::min(game.main.drawn, kMaxGameDrawn);
    if (g.t < 1 || g.t > g.m || g.t > game.main.picks || g.m > drawn)
        return "Garanti geçersiz: 1 <= t <= m olmalı; t kolonun " +
               std::to_string(game.main.picks) + " sayısını, m en çok " + std::to_string(drawn) +
               " sayıyı geçemez.";
    if (g.m > v)
        return "Havuzda " + std::to_string(g.m) + " sayıdan az sayı var: havuzdan " +
               std::to_string(g.m) + " sayı hiç çıkamaz.";
    // The search keeps one counter per m-subset of the pool, so their number has to stay within
    // kMaxTargets.
    if (games::choose(v, g.m) > kMaxTargets)
        return "Havuz bu garanti için çok büyük: daha az sayı seçin.";
    return {};
}

Problem positionsProblem(const games::Game& game, games::Mask pool, Guarantee g) {
    const int v = pool.count();
    Problem p;
    p.game = {v, game.main.picks};
    p.pool = space::fullMask(p.game);
    p.guarantee = g;
    // The game's real draw goes along, since m may be larger than a column when more balls are
    // drawn than picked.
    p.drawn = game.main.drawn;
    return p;
}

GameSearchResult searchGameSystem(const games::Game& game, games::Mask pool, Guarantee g,
                                  const SearchOptions& options, std::stop_token stop,
                                  const SearchProgressFn& progress) {
    const SearchResult found =
        searchSystem(positionsProblem(game, pool, g), options, std::move(stop), progress);
    const std::vector<int> numbers = games::ballsOf(pool);
    GameSearchResult out{{}, found.cancelled, found.reachedBound, found.elapsed};
    out.columns.reserve(found.columns.size());
    for (Mask c : found.columns) {
        games::Column column;
        // Bit i stands for numbers[i]: with a pool of 5, 9 and 20, the column 0b101 becomes 5 and
        // 20.
        for (; c != 0; c &= c - 1)
            column.main |=
                games::Mask::ball(numbers[static_cast<std::size_t>(std::countr_zero(c))]);
        out.columns.push_back(column);
    }
    return out;
}

std::vector<std::uint64_t> secondDrumPlays(const games::Game& game, std::uint64_t ticked) {
    // One empty set and not an empty list, because playedColumns pairs the two lists and would
    // return nothing for an empty one.
    if (!game.hasSecondDrum())
        return {0};
    const int drum = game.second.balls;
    // Ticks beyond the drum are dropped. Shifting a 64-bit word by 64 is undefined, hence the
    // separate case.
    ticked &= drum >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << drum) - 1;
    std::vector<std::uint64_t> plays;
    // Every subset of the ticked numbers with the drum's picks, ascending.
    const auto take = [&](auto& self, std::uint64_t rest, std::uint64_t chosen, int left) -> void {
        if (left == 0) {
            plays.push_back(chosen);
            return;
        }
        // Takes the lowest number left and recurses with the higher ones, so no set comes twice;
        // it stops when too few remain to fill the set. Ticks 1, 2 and 4 with two picks give
        // {1,2}, {1,4} and {2,4}, while a single tick gives no play.
        for (; std::popcount(rest) >= left; rest &= rest - 1)
            self(self, rest & (rest - 1), chosen | (rest & (~rest + 1)), left - 1);
    };
    take(take, ticked, 0, game.second.picks);
    return plays;
}

std::vector<games::Column> playedColumns(std::span<const games::Column> mains,
                                         std::span<const std::uint64_t> plays) {
    std::vector<games::Column> out;
    out.reserve(mains.size() * plays.size());
    for (const games::Column& c : mains)
        for (std::uint64_t s : plays)
            out.push_back({c.main, s});
    return out;
}

} // namespace wheels
