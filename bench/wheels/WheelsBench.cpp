// The guarantee systems' engine beside plain references: the verifier's walk against checking
// every draw (or every triple) against every column, and the search against the plain greedy.
// Sizes are reported as counters ("columns"), times as the benchmark's time.
#include "GreedyReference.h"

#include "games/Game.h"
#include "wheels/GameSystems.h"
#include "wheels/Search.h"
#include "wheels/Verifier.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using wheels::Mask;

// 163 random columns over all 49 balls.
const std::vector<Mask>& list163() {
    // The seed is fixed, so every run and both distribution benchmarks work on the same 163
    // columns.
    static const std::vector<Mask> list = [] {
        std::mt19937_64 rng(163);
        std::vector<Mask> columns;
        while (columns.size() < 163) {
            Mask c = 0;
            // A ball drawn twice sets a bit that is already set, so the loop goes on until six
            // different bits stand. Equal columns are not filtered out of the list.
            while (std::popcount(c) < 6)
                c |= Mask{1} << (rng() % 49);
            columns.push_back(c);
        }
        return columns;
    }();
    return list;
}

void DrawDistribution163(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(wheels::drawDistribution(list163(), space::kSayisalLoto));
}
BENCHMARK(DrawDistribution163)->Unit(benchmark::kMillisecond);

void DrawDistribution163Baseline(benchmark::State& state) {
    // All 13,983,816 draws are laid out before the timed loop, about 112 MB at eight bytes a mask,
    // so building them is not part of the figure.
    const auto draws = wheels_bench::subsetsOf(49, 6);
    for (auto _ : state) {
        std::array<std::uint64_t, 7> counts{};
        for (Mask d : draws) {
            int best = 0;
            // A draw counts once, under its best column: sharing 2 balls with one column and 4
            // with another, it adds to counts[4] alone.
            for (Mask c : list163())
                best = std::max(best, std::popcount(c & d));
            ++counts[static_cast<std::size_t>(best)];
        }
        benchmark::DoNotOptimize(counts);
    }
}
// One pass makes 13,983,816 x 163, about 2.28 billion, comparisons, hence the single iteration.
BENCHMARK(DrawDistribution163Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);

wheels::Problem problem(int v, int t, int m) {
    wheels::Problem p;
    // Sets the low v bits, so v = 12 gives 0xFFF; v must stay below the 64 bits of the mask for
    // the shift to be defined.
    p.pool = (Mask{1} << v) - 1;
    p.guarantee = {t, m};
    return p;
}

// A 3-if-3 system on 20 numbers, built once by the plain greedy.
const std::vector<Mask>& system20() {
    static const std::vector<Mask> system = wheels_bench::greedyReference(20, 6, 3, 3);
    return system;
}

void VerifyTriples20(benchmark::State& state) {
    const Mask pool = (Mask{1} << 20) - 1;
    // Taken before the loop so that the greedy construction, which runs at the first call of
    // system20, stays out of the measured time.
    const std::vector<Mask>& system = system20();
    for (auto _ : state)
        benchmark::DoNotOptimize(wheels::holeCount(system, pool, {3, 3}));
    state.counters["columns"] = static_cast<double>(system20().size());
}
BENCHMARK(VerifyTriples20)->Unit(benchmark::kMillisecond);

void VerifyTriples20Baseline(benchmark::State& state) {
    const auto triples = wheels_bench::subsetsOf(20, 3);
    const std::vector<Mask>& system = system20();
    for (auto _ : state) {
        std::uint64_t holes = 0;
        for (Mask s : triples) {
            bool met = false;
            // Once a column meets the triple, the short circuit skips the popcount, but the walk
            // still runs through the rest of the columns.
            for (Mask c : system)
                met = met || std::popcount(c & s) >= 3;
            holes += !met;
        }
        benchmark::DoNotOptimize(holes);
    }
}
BENCHMARK(VerifyTriples20Baseline)->Unit(benchmark::kMillisecond);

// The time to reach the known minimum (15 for 12 numbers 3 if 3, 20 for 10 numbers 4 if 4).
void SearchToMinimum(benchmark::State& state) {
    // The second argument serves as both t and m, so {12, 3, 15} means 12 numbers, 3 if 3, with a
    // goal of 15 columns.
    const auto p = problem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           static_cast<int>(state.range(1)));
    wheels::SearchOptions options;
    options.timeLimit = std::chrono::seconds(20);
    options.goal = static_cast<std::size_t>(state.range(2));
    std::size_t size = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // Each iteration searches from another seed, 1 to 5 with the five iterations registered
        // below, so the mean does not hang on one lucky start. The counter keeps the size of the
        // last search only.
        options.seed = seed++;
        size = wheels::searchSystem(p, options, {}).columns.size();
    }
    state.counters["columns"] = static_cast<double>(size);
}
BENCHMARK(SearchToMinimum)
    ->Args({12, 3, 15})
    ->Args({10, 4, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void SearchToMinimumReference(benchmark::State& state) {
    const int v = static_cast<int>(state.range(0));
    const int t = static_cast<int>(state.range(1));
    std::size_t size = 0;
    // The greedy choice has no randomness, so each pass gives the same size. The third argument is
    // not read here; it keeps the row's arguments equal to those of SearchToMinimum.
    for (auto _ : state)
        size = wheels_bench::greedyReference(v, 6, t, t).size();
    state.counters["columns"] = static_cast<double>(size);
}
BENCHMARK(SearchToMinimumReference)
    ->Args({12, 3, 15})
    ->Args({10, 4, 20})
    ->Unit(benchmark::kMillisecond);

} // namespace

// 100 random columns of 6/90 over a pool of its 40 top numbers, all past 64.
const std::vector<games::Column>& columnsOf6of90() {
    static const std::vector<games::Column> list = [] {
        std::mt19937_64 rng(90);
        std::vector<games::Column> columns;
        while (columns.size() < 100) {
            games::Column c;
            // The remainder runs from 0 to 39, which gives balls 51 to 90, the same forty as
            // kTopForty; the two must change together.
            while (c.main.count() < 6)
                c.main |= games::Mask::ball(51 + static_cast<int>(rng() % 40));
            columns.push_back(c);
        }
        return columns;
    }();
    return list;
}

// The complement drops balls 1 to 50, and the second mask cuts off whatever it sets above 90.
const games::Mask kTopForty = ~games::Mask::first(50) & games::Mask::first(90);

void GameDrawDistribution6of90(benchmark::State& state) {
    const games::Game& game = games::builtInGames()[2];
    for (auto _ : state)
        benchmark::DoNotOptimize(wheels::gameDrawDistribution(game, kTopForty, columnsOf6of90()));
}
BENCHMARK(GameDrawDistribution6of90)->Unit(benchmark::kMillisecond);

// Every j-subset of the pool against every column, each standing for C(50, 6 - j) draws.
void GameDrawDistribution6of90Baseline(benchmark::State& state) {
    for (auto _ : state) {
        std::array<unsigned __int128, 7> counts{};
        for (int j = 0; j <= 6; ++j) {
            // For j = 4 this is C(50, 2) = 1,225 draws for each subset. Over j = 0..6 the products
            // C(40, j) x C(50, 6 - j) add up to the game's 622,614,630 draws.
            const unsigned __int128 ways = games::choose(50, 6 - j);
            for (std::uint64_t r = 0; r < games::choose(40, j); ++r) {
                const games::Mask drawn = games::columnAt(r, 40, j);
                // Moves positions 0..39 up by 50 across the two 64-bit words: positions 0..13 land
                // on bits 50..63 of lo, and 14..39 on bits 0..25 of hi. Position 0 becomes ball 51
                // and position 39 ball 90.
                const games::Mask d{drawn.lo << 50, drawn.lo >> 14};
                int best = 0;
                // Comparing the pool part of a draw is enough, because the columns hold no ball
                // outside the pool.
                for (const games::Column& c : columnsOf6of90())
                    best = std::max(best, games::shared(c.main, d));
                counts[static_cast<std::size_t>(best)] += ways;
            }
        }
        benchmark::DoNotOptimize(counts);
    }
}
// A pass compares 4,598,479 subsets with 100 columns, so it is run once.
BENCHMARK(GameDrawDistribution6of90Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
