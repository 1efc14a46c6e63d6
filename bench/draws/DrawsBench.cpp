// The draw tools, each beside a plain reference doing the same work: checking columns with masks
// against a loop over the records counting shared balls through a 49-entry table (and a game's
// columns against a loop over their ball lists), the statistics
// against plain loops over ball arrays, the import against sscanf, and the windows against a
// plain window with one table of the same draws.
#include "core/ColumnFile.h"
#include "draws/Archive.h"
#include "draws/CheckReport.h"
#include "draws/Checker.h"
#include "draws/Import.h"
#include "draws/Statistics.h"
#include "draws/ui/CheckWindow.h"
#include "draws/ui/ColumnSource.h"
#include "draws/ui/DrawsWindow.h"
#include "draws/ui/StatsWindow.h"

#include "BenchForms.h"
#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <random>
#include <unistd.h>

namespace {

using Balls = std::array<std::int16_t, 6>;

// The seed fixes the result, so a benchmark and its reference that pass the same size and seed
// work on the same columns. The balls of a column are distinct but stay in the order drawn, not
// sorted.
std::vector<Balls> randomColumns(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<Balls> out(n);
    std::array<std::int16_t, 49> pool{};
    for (int i = 0; i < 49; ++i)
        pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
    for (Balls& c : out) {
        // Step i swaps in a ball from positions i to 48; at i = 5 that is one of the 44 not yet
        // taken. The pool remains a permutation of 1..49, so the next column can start from it as
        // it is.
        for (std::size_t i = 0; i < 6; ++i)
            std::swap(pool[i], pool[i + gen() % (49 - i)]);
        std::copy_n(pool.begin(), 6, c.begin());
    }
    return out;
}

std::vector<space::Mask> masksOf(const std::vector<Balls>& columns) {
    std::vector<space::Mask> out;
    out.reserve(columns.size());
    for (const Balls& c : columns)
        out.push_back(space::maskOf(std::span<const std::int16_t>(c)));
    return out;
}

// Builds in memory the same 16 bytes per column that a list file holds, so the references can work
// on records while the measured code works on masks.
std::vector<core::RecordBytes> recordsOf(const std::vector<Balls>& columns) {
    std::vector<core::RecordBytes> out;
    out.reserve(columns.size());
    for (const Balls& c : columns) {
        core::ColumnRecord r;
        r.Mark = core::kKeptMark;
        // Balls is filled from index 1, as its slots 1 to 6 hold the column.
        std::copy(c.begin(), c.end(), r.Balls.begin() + 1);
        out.push_back(core::encode(r));
    }
    return out;
}

// The plain way: the drawn balls marked in a table, each record's six balls looked up in it.
draws::ClassCounts countByTable(const std::vector<core::RecordBytes>& records, const Balls& draw) {
    // Fifty entries let a ball number from 1 to 49 be the index itself; entry 0 stays unmarked.
    std::array<std::uint8_t, 50> drawn{};
    for (auto b : draw)
        drawn[static_cast<std::size_t>(b)] = 1;
    draws::ClassCounts counts{};
    for (const auto& rec : records) {
        int shared = 0;
        for (std::size_t k = 0; k < 6; ++k) {
            // The balls follow the four bytes of the mark, two bytes apiece: k = 0 reads bytes 4
            // and 5, k = 5 reads bytes 14 and 15.
            const auto ball =
                static_cast<std::size_t>(rt::getI16(std::span(rec).subspan(4 + 2 * k, 2)));
            // A value of 50 or more counts as not shared instead of indexing past the table.
            shared += ball < 50 ? drawn[ball] : 0;
        }
        // The class is the number of shared balls, 0 to 6, so a column with none is counted too.
        ++counts[static_cast<std::size_t>(shared)];
    }
    return counts;
}

void CheckColumns(benchmark::State& state) {
    // The masks are made before the loop, so the conversion from ball lists is left out of the
    // time. Seeds 1 and 2 are those of the reference.
    const auto masks = masksOf(randomColumns(static_cast<std::size_t>(state.range(0)), 1));
    const space::Mask draw = masksOf(randomColumns(1, 2))[0];
    for (auto _ : state)
        benchmark::DoNotOptimize(draws::countShared(masks, draw));
}
BENCHMARK(CheckColumns)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void CheckColumnsReference(benchmark::State& state) {
    const auto records = recordsOf(randomColumns(static_cast<std::size_t>(state.range(0)), 1));
    const Balls draw = randomColumns(1, 2)[0];
    for (auto _ : state)
        benchmark::DoNotOptimize(countByTable(records, draw));
}
BENCHMARK(CheckColumnsReference)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A million columns of a built-in game (the argument: its place in the menu) and one draw of it,
// at random.
struct GameColumns {
    // A reference, so the entry of builtInGames() it was bound to has to outlive this struct.
    const games::Game& game;
    std::vector<games::Column> columns;
    draws::Draw draw;
};

// Columns are drawn by rank: a random number below choose(balls, picks) is turned into a column by
// columnAt. The fixed seed gives the check and its reference the same columns and the same draw.
GameColumns gameColumns(std::size_t game, std::size_t n) {
    const games::Game& g = games::builtInGames()[game];
    std::mt19937_64 gen(7);
    const auto pickSecond = [&](int picks) {
        std::uint64_t m = 0;
        // A ball hit twice sets the same bit and leaves the count unchanged, so the loop runs
        // until enough different ones are in: for two picks, 3, 3, 7 ends with bits 3 and 7. It
        // needs picks no larger than the drum and a drum of at most 64 balls.
        while (std::popcount(m) < picks)
            m |= std::uint64_t{1} << (gen() % static_cast<std::uint64_t>(g.second.balls));
        return m;
    };
    GameColumns out{g, {}, {}};
    out.columns.reserve(n);
    const std::uint64_t all = games::choose(g.main.balls, g.main.picks);
    for (std::size_t i = 0; i < n; ++i)
        out.columns.push_back({games::columnAt(gen() % all, g.main.balls, g.main.picks),
                               g.hasSecondDrum() ? pickSecond(g.second.picks) : 0});
    // The draw takes main.drawn balls, not main.picks: a game may draw more balls than a column
    // holds.
    out.draw.balls = games::columnAt(gen() % games::choose(g.main.balls, g.main.drawn),
                                     g.main.balls, g.main.drawn);
    // The joker is the lowest ball of the drum that was not drawn, so it cannot be one of the
    // drawn balls: after 1, 2 and 4 it is 3. The mask keeps the complement's bits beyond the drum
    // out.
    if (g.hasJoker())
        out.draw.joker = (~out.draw.balls & games::Mask::first(g.main.balls)).lowest();
    if (g.hasSecondDrum())
        out.draw.second = pickSecond(g.second.drawn);
    return out;
}

// The game's check as the windows run it: the count of each prize class and the winners.
void CheckGameColumns(benchmark::State& state) {
    const GameColumns c = gameColumns(static_cast<std::size_t>(state.range(0)), 1'000'000);
    // Both vectors are kept outside the loop and handed in again on each pass, so they need not be
    // constructed anew for it.
    std::vector<std::uint64_t> counts;
    std::vector<draws::GameWinner> winners;
    for (auto _ : state) {
        draws::checkGameColumns(c.game, c.columns, c.draw, counts, winners);
        benchmark::DoNotOptimize(winners.data());
    }
}
// The arguments 1 to 4 are indexes into builtInGames(), so that list must have at least five
// entries. The reference takes the same range, which pairs the results by argument.
BENCHMARK(CheckGameColumns)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The plain way: each column's balls looked up in a table of the drawn ones, its class found
// among the game's classes.
void CheckGameColumnsReference(benchmark::State& state) {
    const GameColumns c = gameColumns(static_cast<std::size_t>(state.range(0)), 1'000'000);
    const games::Game& g = c.game;
    // The masks are unpacked into ball lists ahead of the loop, so that the reference pays for
    // looking the balls up and not for unpacking them.
    std::vector<std::vector<int>> lists;
    lists.reserve(c.columns.size());
    for (const games::Column& col : c.columns)
        lists.push_back(games::ballsOf(col.main));
    // Indexed by ball number, with room for balls up to 128.
    std::array<bool, 129> drawn{};
    for (int b : games::ballsOf(c.draw.balls))
        drawn[static_cast<std::size_t>(b)] = true;
    for (auto _ : state) {
        std::vector<std::int64_t> counts(g.prizes.size());
        std::vector<std::size_t> won;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            // h counts the column's balls among the drawn ones; e is the extra match, the joker or
            // the second drum, that tells apart classes with the same h.
            int h = 0, e = 0;
            for (int b : lists[i]) {
                h += drawn[static_cast<std::size_t>(b)];
                e += g.hasJoker() && b == c.draw.joker;
            }
            // With a second drum the extra is the number of its balls in common, and it replaces
            // what the loop above counted: 0110 and 0011 share one bit, so e becomes 1.
            if (g.hasSecondDrum())
                e = std::popcount(c.columns[i].second & c.draw.second);
            // The first class that fits takes the column and ends the search, so a column is
            // counted once at most and the order of the prizes matters where two classes fit. A
            // column that fits none leaves no trace in counts or won.
            for (std::size_t p = 0; p < g.prizes.size(); ++p)
                if (g.prizes[p].main == h &&
                    (g.prizes[p].extra == games::kAnyExtra || g.prizes[p].extra == e)) {
                    ++counts[p];
                    won.push_back(i);
                    break;
                }
        }
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(won);
    }
}
BENCHMARK(CheckGameColumnsReference)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void CheckAgainstAllDraws(benchmark::State& state) {
    // With 2000 draws one iteration compares 32,767 x 2000, about 65.5 million pairs of masks.
    const auto masks = masksOf(randomColumns(32767, 3));
    const auto drawMasks = masksOf(randomColumns(static_cast<std::size_t>(state.range(0)), 4));
    for (auto _ : state)
        benchmark::DoNotOptimize(draws::countAgainstAll(masks, drawMasks));
}
BENCHMARK(CheckAgainstAllDraws)->Arg(2000)->Unit(benchmark::kMillisecond);

void CheckAgainstAllDrawsReference(benchmark::State& state) {
    // Same seeds as the mask version, but here the records are gone through once more for each
    // draw.
    const auto records = recordsOf(randomColumns(32767, 3));
    const auto drawn = randomColumns(static_cast<std::size_t>(state.range(0)), 4);
    for (auto _ : state)
        for (const Balls& d : drawn)
            benchmark::DoNotOptimize(countByTable(records, d));
}
BENCHMARK(CheckAgainstAllDrawsReference)->Arg(2000)->Unit(benchmark::kMillisecond);

// The folder is made on the first call and shared from then on by the list, the archive and the
// window benchmarks.
std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("velokran-draws-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

// The check as a user runs it: the list read from its file, then counted.
void ReadAndCheckList(benchmark::State& state) {
    const auto columns = randomColumns(static_cast<std::size_t>(state.range(0)), 5);
    rt::DiskFileSystem files(benchDir());
    {
        // Written once and closed before the timing starts, so the loop finds a complete file. A
        // million columns make 16,000,000 bytes.
        auto file = files.create("VELOKRAN.LST");
        const auto records = recordsOf(columns);
        file->write(0, std::as_bytes(std::span(records)));
        file->close();
    }
    const space::Mask draw = masksOf(randomColumns(1, 2))[0];
    for (auto _ : state) {
        // As "Kolon Kontrolü" runs it against one draw: the source read, then counted with its
        // winners in one pass.
        const auto read = draws::readColumnSource(files, draws::ColumnSource::CombinationList, {},
                                                  space::kSayisalLoto, {}, [](double) {});
        benchmark::DoNotOptimize(draws::checkDraw(read.set.masks, draw, draws::kLowestPrize));
    }
}
BENCHMARK(ReadAndCheckList)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The plain way from the file: 1 MB blocks into one buffer, each record's six balls made a mask
// and counted with the processor's popcount, nothing kept.
__attribute__((target_clones("popcnt", "default"))) void
countBlock(const core::RecordBytes* records, std::size_t n, space::Mask draw,
           draws::ClassCounts& counts) {
    for (std::size_t i = 0; i < n; ++i) {
        // Skips the record's four-byte mark; at[0] is the low byte of the first ball.
        const auto* at = reinterpret_cast<const unsigned char*>(records[i].data()) + 4;
        space::Mask m = 0;
        // The two bytes are joined low byte first and ball b sets bit b - 1, the layout the draw's
        // mask must share: bytes 12 and 0 give ball 12, bit 11. The shift holds for balls 1 to 64;
        // the records passed in here have 1 to 49.
        for (int k = 0; k < 6; ++k)
            m |= space::Mask{1} << ((at[2 * k] | at[2 * k + 1] << 8) - 1);
        ++counts[static_cast<std::size_t>(__builtin_popcountll(m & draw))];
    }
}

void ReadAndCheckListReference(benchmark::State& state) {
    // Seed 5 as in ReadAndCheckList, so the same columns, but under a file name of its own.
    const auto records = recordsOf(randomColumns(static_cast<std::size_t>(state.range(0)), 5));
    const auto path = benchDir() / "VELOKRAN.REF";
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(records.data(), sizeof(core::RecordBytes), records.size(), out);
        std::fclose(out);
    }
    const space::Mask draw = masksOf(randomColumns(1, 2))[0];
    // 65,536 records of 16 bytes are the 1 MB block. It is allocated once and reused by all the
    // iterations.
    std::vector<core::RecordBytes> block(65536);
    for (auto _ : state) {
        draws::ClassCounts counts{};
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::size_t n = 0;
        // fread counts whole records, so the last, shorter block is handled by n alone: a million
        // records are 15 full blocks and one of 16,960. The zero at the end of the file stops the
        // loop.
        while ((n = std::fread(block.data(), sizeof(core::RecordBytes), block.size(), f)) > 0)
            countBlock(block.data(), n, draw, counts);
        std::fclose(f);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(ReadAndCheckListReference)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void AllStatistics(benchmark::State& state) {
    std::vector<games::Mask> drawn;
    // A column of 49 balls fits in the first of the two words, so the second is zero.
    for (space::Mask m : masksOf(randomColumns(static_cast<std::size_t>(state.range(0)), 6)))
        drawn.push_back({m, 0});
    // The drum has to match the random columns, which hold six balls of 1 to 49.
    const games::Drum game = games::defaultGame().main;
    for (auto _ : state) {
        const auto f = draws::frequencies(drawn, game);
        // The test works on the frequencies just counted and needs the number of draws beside
        // them.
        benchmark::DoNotOptimize(draws::chiSquare(f, state.range(0), game));
        benchmark::DoNotOptimize(draws::gaps(drawn, game));
        benchmark::DoNotOptimize(draws::pairCounts(drawn, game));
        benchmark::DoNotOptimize(draws::sumDistribution(drawn, game));
        benchmark::DoNotOptimize(draws::oddDistribution(drawn, game));
        benchmark::DoNotOptimize(draws::lowDistribution(drawn, game));
    }
}
BENCHMARK(AllStatistics)->Arg(5000)->Unit(benchmark::kMillisecond);

// The observed counts the same, by plain loops over the balls (no fair distributions).
void AllStatisticsReference(benchmark::State& state) {
    const auto drawn = randomColumns(static_cast<std::size_t>(state.range(0)), 6);
    for (auto _ : state) {
        std::array<long, 50> freq{}, last{};
        // -1 stands for a ball not drawn yet, since 0 is the index of the first draw.
        last.fill(-1);
        // A 50 by 50 table laid flat, pair (a, b) at a * 50 + b. Both orders are counted: 5 and 12
        // go to 262 and to 605, so one draw adds 30 entries.
        std::vector<long> pairs(50 * 50);
        // The largest sum, 44 + 45 + 46 + 47 + 48 + 49 = 279, stays inside the table.
        std::array<long, 300> sums{};
        std::array<long, 7> odd{}, low{};
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            int sum = 0, o = 0, l = 0;
            for (auto a : drawn[i]) {
                ++freq[static_cast<std::size_t>(a)];
                last[static_cast<std::size_t>(a)] = static_cast<long>(i);
                sum += a;
                o += a % 2;
                // Balls 1 to 24 are the low ones, 25 to 49 the high ones.
                l += a <= 24;
                for (auto b : drawn[i])
                    if (a != b)
                        ++pairs[static_cast<std::size_t>(a * 50 + b)];
            }
            ++sums[static_cast<std::size_t>(sum)];
            ++odd[static_cast<std::size_t>(o)];
            ++low[static_cast<std::size_t>(l)];
        }
        benchmark::DoNotOptimize(freq);
        benchmark::DoNotOptimize(last);
        benchmark::DoNotOptimize(pairs.data());
        benchmark::DoNotOptimize(sums);
    }
}
BENCHMARK(AllStatisticsReference)->Arg(5000)->Unit(benchmark::kMillisecond);

// The fair sum, odd and low distributions of a game's draw (On Numara: 22 of 80, past 64 bits).
void FairDistributions(benchmark::State& state) {
    const games::Drum drum{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           static_cast<int>(state.range(1))};
    // With no draws to count, what remains to be timed is the fair side of the three
    // distributions.
    const std::vector<games::Mask> none;
    for (auto _ : state) {
        benchmark::DoNotOptimize(draws::sumDistribution(none, drum));
        benchmark::DoNotOptimize(draws::oddDistribution(none, drum));
        benchmark::DoNotOptimize(draws::lowDistribution(none, drum));
    }
}
BENCHMARK(FairDistributions)->Args({80, 22})->Args({90, 6})->Unit(benchmark::kMillisecond);

// The sums the plain way: every count of balls and every sum at each ball, with the binomials of
// the odd and low counts from Pascal's rule.
void FairDistributionsReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // A simple upper bound for the table's width: 22 of 80 gives 1760, while the 22 highest
        // balls add up to 1529.
        const int top = k * n;
        // ways[j][s] is the number of ways to choose j different balls with the sum s. The 128
        // bits are needed because the choices of 22 from 80 number about 2.7e19, more than 64 bits
        // hold.
        std::vector<std::vector<unsigned __int128>> ways(
            static_cast<std::size_t>(k + 1),
            std::vector<unsigned __int128>(static_cast<std::size_t>(top + 1), 0));
        // Choosing no ball gives the sum 0 in one way; the other counts grow from this entry.
        ways[0][0] = 1;
        // j runs downwards so that row j - 1 does not yet include ball b when row j reads it. At b
        // = 2, ways[2][3] takes its 1 from ways[1][1] before ways[1][2] is set. Upwards,
        // ways[2][4] would count ball 2 twice.
        for (int b = 1; b <= n; ++b)
            for (int j = k; j >= 1; --j)
                for (int s = top; s >= b; --s)
                    ways[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)] +=
                        ways[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(s - b)];
        std::vector<std::vector<unsigned __int128>> pascal(
            static_cast<std::size_t>(n + 1),
            std::vector<unsigned __int128>(static_cast<std::size_t>(n + 1), 0));
        // Row 0 skips the inner loop, so no row before it is read. At j = i the term above is
        // still the zero it was made with: pascal[2][2] = pascal[1][1] + pascal[1][2] = 1 + 0.
        for (std::size_t i = 0; i <= static_cast<std::size_t>(n); ++i) {
            pascal[i][0] = 1;
            for (std::size_t j = 1; j <= i; ++j)
                pascal[i][j] = pascal[i - 1][j - 1] + pascal[i - 1][j];
        }
        benchmark::DoNotOptimize(ways[static_cast<std::size_t>(k)].data());
        benchmark::DoNotOptimize(pascal.back().data());
    }
}
BENCHMARK(FairDistributionsReference)->Args({80, 22})->Args({90, 6})->Unit(benchmark::kMillisecond);

// Makes a header line and then one dated line per draw, in rising date order and ended by CR LF.
// The fixed seed gives the importer and the sscanf reference the same text.
std::string importText(std::size_t lines) {
    std::string text = "Tarih;Top1;Top2;Top3;Top4;Top5;Top6\r\n";
    int day = 1, month = 1, year = 1995;
    for (const Balls& c : randomColumns(lines, 7)) {
        char line[96];
        std::snprintf(line, sizeof line, "%02d.%02d.%04d;%d;%d;%d;%d;%d;%d\r\n", day, month, year,
                      c[0], c[1], c[2], c[3], c[4], c[5]);
        text += line;
        // Days stop at 28, so the date exists in any month, February included. A year takes 12 x
        // 28 = 336 lines, so 10,000 lines run from 01.01.1995 to 04.10.2024, before the date
        // handed to importDraws.
        if (++day > 28) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return text;
}

void ImportLines(benchmark::State& state) {
    const std::string text = importText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // A fresh archive for each pass, so the lines do not meet the draws of the pass before.
        draws::Archive archive;
        benchmark::DoNotOptimize(draws::importDraws(text, archive, {2026, 12, 18}));
    }
}
BENCHMARK(ImportLines)->Arg(10'000)->Unit(benchmark::kMillisecond);

void ImportLinesReference(benchmark::State& state) {
    const std::string text = importText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::array<int, 9>> rows;
        const char* p = text.c_str();
        // The text ends with a newline, so after the last line strchr finds nothing and the loop
        // stops. The header line has no number at its start, gives fewer than nine fields and is
        // left out.
        while (const char* end = std::strchr(p, '\n')) {
            std::array<int, 9> r{};
            if (std::sscanf(p, "%d.%d.%d;%d;%d;%d;%d;%d;%d", &r[0], &r[1], &r[2], &r[3], &r[4],
                            &r[5], &r[6], &r[7], &r[8]) == 9)
                rows.push_back(r);
            p = end + 1;
        }
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(ImportLinesReference)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Goes through the importer and saves to the benchmark folder, where the windows and the baseline
// look for their draws. It has to be called before the timed loop.
void writeArchive(std::size_t draws) {
    draws::Archive archive;
    draws::importDraws(importText(draws), archive, {2026, 12, 18});
    rt::DiskFileSystem files(benchDir());
    draws::saveArchive(files, archive);
}

// The time covers a window's whole life: construction, showing, the events waiting after that,
// closing, and the destructor at the end of the pass.
template <class W> void OpenWindow(benchmark::State& state) {
    writeArchive(5000);
    bench_support::BenchForms forms(benchDir());
    for (auto _ : state) {
        W window(forms);
        window.show();
        // show() leaves work in the event queue; handling it here brings it into the time before
        // the window closes.
        QCoreApplication::processEvents();
        window.close();
    }
}

// A plain window with one table of the same draws.
void OpenWindowBaseline(benchmark::State& state) {
    writeArchive(5000);
    rt::DiskFileSystem files(benchDir());
    for (auto _ : state) {
        // Loaded anew on each pass, so reading the archive's file is part of the baseline's time.
        const auto archive = draws::loadArchive(files).archive;
        QMainWindow window;
        // The window is the parent of the model, so both go at the end of the pass. Of the eight
        // columns, 0 holds the draw's number and 2 to 7 its six balls; 1 stays empty.
        auto* model = new QStandardItemModel(static_cast<int>(archive.draws().size()), 8, &window);
        int row = 0;
        for (const draws::Draw& d : archive.draws()) {
            model->setItem(row, 0, new QStandardItem(QString::number(d.number)));
            int column = 2;
            for (int b : draws::ballList(d.balls))
                model->setItem(row, column++, new QStandardItem(QString::number(b)));
            ++row;
        }
        auto* view = new QTableView(&window);
        view->setModel(model);
        window.setCentralWidget(view);
        window.show();
        QCoreApplication::processEvents();
        window.close();
    }
}

// The statistics window showing a whole archive of `draws` draws of a game, random balls: for
// On Numara a sum chart of 1,277 bars and 3,160 pairs, beside 6 of 49's 259 and 1,176.
void ShowStatistics(benchmark::State& state, const games::Game& game) {
    std::mt19937 gen(7);
    draws::Archive archive(game);
    std::vector<draws::Draw> fresh;
    for (int n = 1; n <= 2000; ++n) {
        // The drum is shuffled whole and the draw takes the balls from the front, so they are
        // distinct whatever the game's size.
        std::vector<int> balls(static_cast<std::size_t>(game.main.balls));
        std::iota(balls.begin(), balls.end(), 1);
        std::shuffle(balls.begin(), balls.end(), gen);
        draws::Draw d{n, {}, {}, 0, 0};
        for (int i = 0; i < game.main.drawn; ++i)
            d.balls |= games::Mask::ball(balls[static_cast<std::size_t>(i)]);
        // The ball right after the drawn ones: with six drawn at indexes 0 to 5 the joker is at 6,
        // so it differs from them all. The drum must hold more balls than are drawn.
        if (game.hasJoker())
            d.joker = balls[static_cast<std::size_t>(game.main.drawn)];
        // One ball of the second drum, going round with the draw's number: in a drum of ten, draw
        // 13 sets bit 3.
        if (game.hasSecondDrum())
            d.second = std::uint64_t{1} << (n % game.second.balls);
        fresh.push_back(d);
    }
    archive.merge(std::move(fresh));
    rt::DiskFileSystem files(benchDir());
    // The archive is saved and read back before timing, so that a window with missing draws is not
    // measured as a full one. saveArchive answers with an empty result on success, and 2000 must
    // stay equal to the loop's upper bound.
    if (!draws::saveArchive(files, archive).empty() ||
        draws::loadArchive(files, game).archive.draws().size() != 2000) {
        state.SkipWithError("the archive was not kept");
        return;
    }
    bench_support::BenchForms forms(benchDir());
    for (auto _ : state) {
        draws::StatsWindow window(forms, game);
        // Called directly, before show(), so its work falls inside the measured time.
        window.Form_Load();
        window.show();
        QCoreApplication::processEvents();
        window.close();
    }
}

} // namespace

// These benchmarks are registered by hand because they are template instances or need an argument
// or a name of their own. That has to happen before runWindowBenchmarks, which receives the folder
// as well.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("OpenDrawsWindow", OpenWindow<draws::DrawsWindow>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenCheckWindow", OpenWindow<draws::CheckWindow>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenStatsWindow", OpenWindow<draws::StatsWindow>)
        ->Unit(benchmark::kMillisecond);
    // One benchmark per built-in game, named by its stem; the game is passed on as the second
    // argument of ShowStatistics.
    for (const games::Game& game : games::builtInGames())
        benchmark::RegisterBenchmark(("ShowStatistics/" + game.stem).c_str(), ShowStatistics, game)
            ->Unit(benchmark::kMillisecond);
    // One function under three names, so that each window has a baseline whose name matches its
    // own.
    for (const char* name :
         {"OpenDrawsWindowBaseline", "OpenCheckWindowBaseline", "OpenStatsWindowBaseline"})
        benchmark::RegisterBenchmark(name, OpenWindowBaseline)->Unit(benchmark::kMillisecond);
    return bench_support::runWindowBenchmarks(argc, argv, benchDir());
}
