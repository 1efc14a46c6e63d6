// The games' engine over the whole space of each built-in game, each figure beside a plain
// reference: nested loops over the balls for the counts, random columns tried against the filters
// until enough pass for the pick, and a loop over the balls of each column for the check. Where
// the plain way cannot finish (10 of 80 has 1.6 × 10^12 columns, past draws against every column
// of 6 of 90), the reference walks only the columns that start with a few fixed balls and says
// so in its name (Prefix2: the columns that start with two given balls).
#include "games/Space.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <random>
#include <set>
#include <span>
#include <vector>

namespace {

using games::Column;
using games::Filters;
using games::Game;
using games::Mask;

const Game& game(std::size_t i) {
    return games::builtInGames()[i];
}

Mask balls(std::initializer_list<int> list) {
    Mask m;
    for (int b : list)
        m |= Mask::ball(b);
    return m;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Every filter that counts by the balls, as a user would combine them, scaled to the game.
Filters mix(const Game& g) {
    const int n = g.main.balls;
    const int k = g.main.picks;
    Filters f;
    f.allowed = Mask::first(n) & ~balls({13, 26});
    f.wantedAny = balls({7, 14, 21, 28, 35, 42, 49});
    f.atMostOne = balls({1, 2});
    const int mid = k * (n + 1) / 2;
    f.sum = {mid - n, mid + n};
    f.odd = {k / 3, k - k / 3};
    f.low = {k / 3, k - k / 3};
    f.runLimit = games::RunLimit::Pairs;
    f.runMax = 1;
    f.perDecadeMax = k / 2 - (k >= 10 ? 1 : 0);
    return f;
}

// The same with at most one ball of each last digit: a limit across the decades, which the
// programme follows digit by digit and so costs the most.
Filters mixWithDigits(const Game& g) {
    Filters f = mix(g);
    f.perDigitMax = 1;
    return f;
}

// Every filter but the past draws: the digits, wanted pairs and no run longer than two.
Filters everything(const Game& g) {
    Filters f = mixWithDigits(g);
    f.runLimit = games::RunLimit::Run;
    f.runMax = 2;
    f.wantedPairs = {{3, 9}, {15, 16}, {11, 30}, {4, 27}, {20, 33}};
    return f;
}

// The combinatorial filters of 10 of 80: numbers, sums, odd, low, decades.
Filters combinatorial() {
    Filters f;
    f.allowed = Mask::first(80) & ~balls({13, 26, 39, 52, 65, 78});
    f.required = balls({7});
    f.sum = {330, 480};
    f.odd = {3, 7};
    f.low = {3, 7};
    f.perDecadeMax = 3;
    return f;
}

// The same with the last digits limited in place of the decades: the programme then takes the
// balls digit by digit.
Filters combinatorialDigits() {
    Filters f = combinatorial();
    f.perDecadeMax = INT_MAX;
    f.perDigitMax = 2;
    return f;
}

// Both limits at once: the programme keeps a count per digit, the most states of all.
Filters combinatorialBoth() {
    Filters f = combinatorial();
    f.perDigitMax = 2;
    return f;
}

std::vector<Mask> pastDraws(const Game& g, int count) {
    std::mt19937_64 random(49);
    std::vector<Mask> out;
    std::vector<int> all(static_cast<std::size_t>(g.main.balls));
    std::iota(all.begin(), all.end(), 1);
    for (int i = 0; i < count; ++i) {
        std::shuffle(all.begin(), all.end(), random);
        Mask d;
        for (int j = 0; j < g.main.drawn; ++j)
            d |= Mask::ball(all[static_cast<std::size_t>(j)]);
        out.push_back(d);
    }
    return out;
}

// The count on one core (threads 1), as the figures for 6 of 90, 6 of 60 and 5/34 + 1/14 are
// asked for, or on the machine's threads (0), as the program counts.
void count(benchmark::State& state, const Game& g, const Filters& f, unsigned threads = 1) {
    games::setCountThreads(threads);
    const unsigned used = games::countThreads();
    std::uint64_t n = 0;
    bool refused = false;
    for (auto _ : state) {
        games::Space space(g, f);
        const games::SpaceCount c = space.count();
        n = c.count;
        refused = !c.error.empty();
        benchmark::DoNotOptimize(n);
    }
    games::setCountThreads(0);
    if (refused)
        state.SetLabel("refused");
    state.counters["columns"] = static_cast<double>(n);
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["threads"] = used;
}

// The filters judged plainly over a column's balls in ascending order (the first picks of b).
bool plainHolds(const Game& g, const Filters& f, std::span<const int> b) {
    const int n = g.main.balls;
    const int k = g.main.picks;
    Mask c;
    for (int i = 0; i < k; ++i)
        c |= Mask::ball(b[static_cast<std::size_t>(i)]);
    int sum = 0, odd = 0, low = 0, pairs = 0;
    std::array<int, 13> decades{};
    std::array<int, 10> digits{};
    for (int i = 0; i < k; ++i) {
        const int x = b[static_cast<std::size_t>(i)];
        sum += x;
        odd += x & 1;
        low += x <= n / 2;
        pairs += i > 0 && x == b[static_cast<std::size_t>(i - 1)] + 1;
        if (++decades[static_cast<std::size_t>(x / 10)] > f.perDecadeMax ||
            ++digits[static_cast<std::size_t>(x % 10)] > f.perDigitMax)
            return false;
    }
    if (!(c & ~f.allowed).empty() || !(f.required & ~c).empty() || !f.sum.holds(sum) ||
        !f.odd.holds(odd) || !f.low.holds(low) ||
        (f.runLimit == games::RunLimit::Pairs && pairs > f.runMax) ||
        (c & f.atMostOne).count() > 1 || (!f.wantedAny.empty() && (c & f.wantedAny).empty()))
        return false;
    if (f.runLimit == games::RunLimit::Run)
        for (int i = 0, run = 1; i + 1 < k; ++i) {
            run = b[static_cast<std::size_t>(i + 1)] == b[static_cast<std::size_t>(i)] + 1 ? run + 1
                                                                                           : 1;
            if (run > f.runMax)
                return false;
        }
    if (!f.wantedPairs.empty() &&
        std::none_of(f.wantedPairs.begin(), f.wantedPairs.end(),
                     [&](std::pair<int, int> p) { return c.has(p.first) && c.has(p.second); }))
        return false;
    for (const Mask& d : f.draws)
        if (games::shared(c, d) >= f.sharedWithDraw)
            return false;
    return true;
}

// The plain way: every column by nested loops, each judged by games::passes' own rules written
// out over its balls; only the columns that start with the balls of prefix, when given.
std::uint64_t plainCount(const Game& g, const Filters& f, const std::vector<int>& prefix = {}) {
    const int n = g.main.balls;
    const int k = g.main.picks;
    std::array<int, 16> b{};
    std::uint64_t found = 0;
    const auto judge = [&] { found += plainHolds(g, f, b); };
    const auto loop = [&](auto& self, int level, int from) -> void {
        if (level == k) {
            judge();
            return;
        }
        if (static_cast<std::size_t>(level) < prefix.size()) {
            const int x = prefix[static_cast<std::size_t>(level)];
            b[static_cast<std::size_t>(level)] = x;
            self(self, level + 1, x + 1);
            return;
        }
        for (int x = from; x <= n - (k - level - 1); ++x) {
            b[static_cast<std::size_t>(level)] = x;
            self(self, level + 1, x + 1);
        }
    };
    loop(loop, 0, 1);
    return found;
}

void plain(benchmark::State& state, const Game& g, const Filters& f,
           const std::vector<int>& prefix = {}) {
    std::uint64_t n = 0;
    for (auto _ : state) {
        n = plainCount(g, f, prefix);
        benchmark::DoNotOptimize(n);
    }
    state.counters["columns"] = static_cast<double>(n);
}

Filters withPast(const Game& g, int draws, int shared) {
    Filters f = mix(g);
    f.draws = pastDraws(g, draws);
    f.sharedWithDraw = shared;
    return f;
}

void BM_Count_6of90_Filters(benchmark::State& s) {
    count(s, game(2), mix(game(2)));
}
void BM_Plain_6of90_Filters(benchmark::State& s) {
    plain(s, game(2), mix(game(2)));
}
void BM_Count_6of90_Filters_1000Draws4Shared(benchmark::State& s) {
    count(s, game(2), withPast(game(2), 1000, 4));
}
void BM_Count_6of90_1000Draws4Shared(benchmark::State& s) {
    Filters f;
    f.draws = pastDraws(game(2), 1000);
    f.sharedWithDraw = 4;
    count(s, game(2), f);
}
void BM_Plain_6of90_Filters_1000Draws4Shared_Prefix2(benchmark::State& s) {
    plain(s, game(2), withPast(game(2), 1000, 4), {3, 14});
}
void BM_Count_6of90_FiltersWithDigits(benchmark::State& s) {
    count(s, game(2), mixWithDigits(game(2)));
}
void BM_Plain_6of90_FiltersWithDigits(benchmark::State& s) {
    plain(s, game(2), mixWithDigits(game(2)));
}
// The programme's hardest shape for 6 of 90: up to two of each last digit, so its per-digit
// counts take the most values, and runs of at most runMax.
Filters twoPerDigit(std::int64_t runMax) {
    Filters f = mix(game(2));
    f.perDigitMax = 2;
    f.runLimit = games::RunLimit::Run;
    f.runMax = static_cast<int>(runMax);
    return f;
}
void BM_Count_6of90_FiltersWithDigits2(benchmark::State& s) {
    count(s, game(2), twoPerDigit(s.range(0)));
}
void BM_Count_6of90_Everything(benchmark::State& s) {
    count(s, game(2), everything(game(2)));
}
void BM_Plain_6of90_Everything(benchmark::State& s) {
    plain(s, game(2), everything(game(2)));
}
void BM_Count_6of60_Everything(benchmark::State& s) {
    count(s, game(1), everything(game(1)));
}
void BM_Plain_6of60_Everything(benchmark::State& s) {
    plain(s, game(1), everything(game(1)));
}
// Şans Topu with 13 of its second drum's balls allowed; the plain way multiplies by them.
void countWithSecond(benchmark::State& s, Filters f) {
    f.secondAllowed = 0b11111111111110;
    count(s, game(3), f);
}
void plainWithSecond(benchmark::State& s, const Filters& f) {
    std::uint64_t n = 0;
    for (auto _ : s) {
        n = plainCount(game(3), f) * 13;
        benchmark::DoNotOptimize(n);
    }
    s.counters["columns"] = static_cast<double>(n);
}
void BM_Count_5of34_1of14_Everything(benchmark::State& s) {
    countWithSecond(s, everything(game(3)));
}
void BM_Plain_5of34_1of14_Everything(benchmark::State& s) {
    plainWithSecond(s, everything(game(3)));
}
void BM_Count_6of60_Filters(benchmark::State& s) {
    count(s, game(1), mix(game(1)));
}
void BM_Plain_6of60_Filters(benchmark::State& s) {
    plain(s, game(1), mix(game(1)));
}
void BM_Count_5of34_1of14_Filters(benchmark::State& s) {
    countWithSecond(s, mix(game(3)));
}
void BM_Plain_5of34_1of14_Filters(benchmark::State& s) {
    plainWithSecond(s, mix(game(3)));
}
void BM_Count_10of80_Combinatorial(benchmark::State& s) {
    count(s, game(4), combinatorial(), 0);
}
void BM_Plain_10of80_Combinatorial_Prefix4(benchmark::State& s) {
    plain(s, game(4), combinatorial(), {3, 7, 18, 29});
}

void BM_Count_10of80_CombinatorialDigits(benchmark::State& s) {
    count(s, game(4), combinatorialDigits(), 0);
}
void BM_Plain_10of80_CombinatorialDigits_Prefix4(benchmark::State& s) {
    plain(s, game(4), combinatorialDigits(), {3, 7, 18, 29});
}

// The program's count shares the classes of a count per last digit among the machine's threads.
void BM_Count_10of80_CombinatorialBoth(benchmark::State& s) {
    count(s, game(4), combinatorialBoth(), 0);
}
void BM_Count_10of80_CombinatorialBoth_OneCore(benchmark::State& s) {
    count(s, game(4), combinatorialBoth());
}
// Two per last digit, three per decade and at most one pair of neighbours, nothing else: no
// sum range to narrow the rows, the hardest of the combinations tried for 6 of 90.
Filters digitsDecadesPairs() {
    Filters f;
    f.perDigitMax = 2;
    f.perDecadeMax = 3;
    f.runLimit = games::RunLimit::Pairs;
    f.runMax = 1;
    return f;
}
void BM_Count_6of90_DigitsDecadesPairs(benchmark::State& s) {
    count(s, game(2), digitsDecadesPairs());
}
void BM_Count_6of90_DigitsDecadesPairs_Threads(benchmark::State& s) {
    count(s, game(2), digitsDecadesPairs(), 0);
}
// Decades and last digits limited and nothing else, which leaves the digits 1-9 alike: three
// per decade and two per last digit, or four and three.
Filters decadesAndDigits(int perDecade, int perDigit) {
    Filters f;
    f.perDecadeMax = perDecade;
    f.perDigitMax = perDigit;
    return f;
}
void BM_Count_10of80_DecadesAndDigitsAlone(benchmark::State& s) {
    count(s, game(4), decadesAndDigits(static_cast<int>(s.range(0)), static_cast<int>(s.range(1))),
          0);
}
void BM_Plain_10of80_DecadesAndDigitsAlone_Prefix4(benchmark::State& s) {
    plain(s, game(4), decadesAndDigits(3, 2), {3, 7, 18, 29});
}
void BM_Count_6of90_DecadesAndDigitsAlone(benchmark::State& s) {
    count(s, game(2), decadesAndDigits(3, 2));
}
void BM_Plain_6of90_DecadesAndDigitsAlone(benchmark::State& s) {
    plain(s, game(2), decadesAndDigits(3, 2));
}
// Mixes of the last-digit limit with decades, runs and numbers that cost a count per digit
// the most states, found by trying: each on one core, for 6 of 90 and 6 of 60.
Filters hardMix(std::int64_t which) {
    Filters f;
    f.perDigitMax = 2;
    f.perDecadeMax = 3;
    switch (which) {
    case 0: // runs of at most 2, wanted and unwanted numbers, a bag
        f.runLimit = games::RunLimit::Run;
        f.runMax = 2;
        f.wantedAny = balls({7, 14, 21, 28});
        f.atMostOne = balls({1, 2, 3});
        f.allowed = ~balls({13, 26});
        break;
    case 1: // three per digit, four per decade, two pairs of neighbours
        f.perDigitMax = 3;
        f.perDecadeMax = 4;
        f.runLimit = games::RunLimit::Pairs;
        f.runMax = 2;
        break;
    case 2: // two per decade, one pair, odd and low
        f.perDecadeMax = 2;
        f.runLimit = games::RunLimit::Pairs;
        f.runMax = 1;
        f.odd = {2, 4};
        f.low = {2, 4};
        break;
    case 3: // one pair, no decade limit
        f.perDecadeMax = INT_MAX;
        f.runLimit = games::RunLimit::Pairs;
        f.runMax = 1;
        break;
    case 4: // three per digit, runs of at most 3, wanted and unwanted numbers
        f.perDigitMax = 3;
        f.runLimit = games::RunLimit::Run;
        f.runMax = 3;
        f.wantedAny = balls({5, 50});
        f.atMostOne = balls({10, 20, 30});
        break;
    default: // five per decade, two pairs, unwanted numbers
        f.perDecadeMax = 5;
        f.runLimit = games::RunLimit::Pairs;
        f.runMax = 2;
        f.atMostOne = balls({10, 20, 30});
        break;
    }
    return f;
}
void BM_Count_6of90_HardMix(benchmark::State& s) {
    count(s, game(2), hardMix(s.range(0)));
}
void BM_Count_6of60_HardMix(benchmark::State& s) {
    count(s, game(1), hardMix(s.range(0)));
}
// The same with seven wanted pairs, two of them overlapping the decades' ends.
void BM_Count_6of90_HardMixWithPairs(benchmark::State& s) {
    Filters f = hardMix(s.range(0));
    f.wantedPairs = {{3, 9}, {15, 16}, {11, 30}, {4, 27}, {20, 33}, {41, 77}, {50, 88}};
    count(s, game(2), f);
}
void BM_Plain_6of90_FiltersWithDigits2(benchmark::State& s) {
    plain(s, game(2), twoPerDigit(s.range(0)));
}
void BM_Count_6of90_FiltersWithDigits2_Threads(benchmark::State& s) {
    count(s, game(2), twoPerDigit(s.range(0)), 0);
}
void BM_Plain_10of80_CombinatorialBoth_Prefix4(benchmark::State& s) {
    plain(s, game(4), combinatorialBoth(), {3, 7, 18, 29});
}

// The plain pick: random columns tried against the filters until 1,000 distinct ones pass.
void plainPick(benchmark::State& s, const Filters& f) {
    std::mt19937_64 random(7);
    std::vector<int> all(80);
    std::iota(all.begin(), all.end(), 1);
    for (auto _ : s) {
        std::set<std::pair<std::uint64_t, std::uint64_t>> picked;
        while (picked.size() < 1000) {
            std::shuffle(all.begin(), all.end(), random);
            Column c;
            for (int j = 0; j < 10; ++j)
                c.main |= Mask::ball(all[static_cast<std::size_t>(j)]);
            std::sort(all.begin(), all.begin() + 10);
            if (plainHolds(game(4), f, all))
                picked.insert({c.main.lo, c.main.hi});
        }
        benchmark::DoNotOptimize(picked);
    }
}
void pick(benchmark::State& s, const Filters& f) {
    games::Space space(game(4), f);
    space.count();
    std::mt19937_64 random(7);
    for (auto _ : s) {
        std::string error;
        benchmark::DoNotOptimize(space.pick(1000, random, error));
    }
    s.counters["peak_MB"] = peakMegabytes();
}
void BM_Pick1000_10of80_Combinatorial(benchmark::State& s) {
    pick(s, combinatorial());
}
void BM_Pick1000_10of80_CombinatorialBoth(benchmark::State& s) {
    pick(s, combinatorialBoth());
}
// What the user waits for with decades and last digits alone: the count, then a pick of 1,000,
// which measures the programme it walks on its first pick.
void BM_CountAndPick1000_10of80_DecadesAndDigitsAlone(benchmark::State& s) {
    std::mt19937_64 random(7);
    for (auto _ : s) {
        games::Space space(game(4), decadesAndDigits(3, 2));
        space.count();
        std::string error;
        benchmark::DoNotOptimize(space.pick(1000, random, error));
        if (!error.empty())
            s.SetLabel("refused");
    }
}
void BM_PlainPick1000_10of80_CombinatorialBoth(benchmark::State& s) {
    plainPick(s, combinatorialBoth());
}
void BM_PlainPick1000_10of80_Combinatorial(benchmark::State& s) {
    plainPick(s, combinatorial());
}

std::vector<Column> randomColumns(const Game& g, std::size_t n) {
    std::mt19937_64 random(3);
    std::vector<int> all(static_cast<std::size_t>(g.main.balls));
    std::iota(all.begin(), all.end(), 1);
    std::vector<Column> out(n);
    for (Column& c : out) {
        std::shuffle(all.begin(), all.end(), random);
        for (int j = 0; j < g.main.picks; ++j)
            c.main |= Mask::ball(all[static_cast<std::size_t>(j)]);
        if (g.hasSecondDrum())
            c.second = std::uint64_t{1} << (random() % 14);
    }
    return out;
}

games::Draw drawOf(const Game& g) {
    games::Draw d{pastDraws(g, 1)[0]};
    if (g.hasJoker())
        d.joker = (~d.main & Mask::first(g.main.balls)).lowest();
    if (g.hasSecondDrum())
        d.second = 1;
    return d;
}

void BM_Check1M(benchmark::State& s) {
    const Game& g = game(static_cast<std::size_t>(s.range(0)));
    const std::vector<Column> columns = randomColumns(g, 1'000'000);
    const games::PrizeTable table(g);
    const games::Draw d = drawOf(g);
    std::vector<std::uint64_t> counts(g.prizes.size());
    for (auto _ : s)
        benchmark::DoNotOptimize(games::checkColumns(g, table, columns, d, counts));
    s.SetLabel(g.name);
}
// The plain way: the columns as their balls, each ball looked up in the draw.
void BM_PlainCheck1M(benchmark::State& s) {
    const Game& g = game(static_cast<std::size_t>(s.range(0)));
    const std::vector<Column> columns = randomColumns(g, 1'000'000);
    const int k = g.main.picks;
    std::vector<std::uint8_t> flat;
    for (const Column& c : columns)
        for (int b : games::ballsOf(c.main))
            flat.push_back(static_cast<std::uint8_t>(b));
    const games::Draw d = drawOf(g);
    std::array<bool, 129> drawn{};
    for (int b : games::ballsOf(d.main))
        drawn[static_cast<std::size_t>(b)] = true;
    std::array<std::uint64_t, 16> hits{};
    for (auto _ : s) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            int h = 0;
            for (int j = 0; j < k; ++j)
                h += drawn[flat[i * static_cast<std::size_t>(k) + static_cast<std::size_t>(j)]];
            ++hits[static_cast<std::size_t>(h)];
        }
        benchmark::DoNotOptimize(hits);
    }
    s.SetLabel(g.name);
}

} // namespace

BENCHMARK(BM_Count_6of90_Filters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_6of90_Filters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Count_6of90_Filters_1000Draws4Shared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of90_1000Draws4Shared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of90_FiltersWithDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_6of90_FiltersWithDigits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Plain_6of90_Filters_1000Draws4Shared_Prefix2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Count_6of90_FiltersWithDigits2)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of90_DigitsDecadesPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of90_DigitsDecadesPairs_Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_10of80_DecadesAndDigitsAlone)
    ->Args({3, 2})
    ->Args({4, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_10of80_DecadesAndDigitsAlone_Prefix4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Count_6of90_DecadesAndDigitsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_6of90_DecadesAndDigitsAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Plain_6of90_FiltersWithDigits2)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Count_6of90_FiltersWithDigits2_Threads)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of90_HardMix)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of60_HardMix)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of90_HardMixWithPairs)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of90_Everything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_6of90_Everything)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Count_6of60_Everything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_6of60_Everything)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Count_5of34_1of14_Everything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_5of34_1of14_Everything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_6of60_Filters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_6of60_Filters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Count_5of34_1of14_Filters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_5of34_1of14_Filters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_10of80_Combinatorial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_10of80_Combinatorial_Prefix4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Count_10of80_CombinatorialDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_10of80_CombinatorialDigits_Prefix4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Count_10of80_CombinatorialBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count_10of80_CombinatorialBoth_OneCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_10of80_CombinatorialBoth_Prefix4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pick1000_10of80_Combinatorial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPick1000_10of80_Combinatorial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pick1000_10of80_CombinatorialBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPick1000_10of80_CombinatorialBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAndPick1000_10of80_DecadesAndDigitsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check1M)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCheck1M)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
