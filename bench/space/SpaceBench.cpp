// The column space's work over the whole 6/49 game, each beside a plain reference written for
// the comparison: filters by six nested loops over ball numbers, the list written with one
// buffered stdio stream, repeats removed by sorting the ranks.
#include "space/Criteria.h"
#include "space/ListFiles.h"

#include "core/ColumnFile.h"

#include "PlainSteps.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

// Times selection, list writing and repeat removal on one 6/49 column space, with hand-written
// loops as the yardstick for several of them. The space is built once, on the first call to
// game(), and the files go to one directory per process from benchDir(). Draws and lists come from
// fixed seeds, so a benchmark and its reference see the same input. The references keep their
// results as a bitmap with one bit per rank, which ties them to visiting columns in rank order.
// WriteAllBaseline and RemoveRepeatsReference share the names PLAIN.LST and PLAIN.TMP, so they
// must not run at the same time.
const space::ColumnSpace& game() {
    static const space::ColumnSpace s(space::kSayisalLoto);
    return s;
}

std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        // The process id in the name keeps two runs started together from writing over each
        // other's lists.
        auto path = std::filesystem::temp_directory_path() /
                    ("velokran-space-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

// ORs one bit per ball, ball b at bit b - 1, so a ball given twice changes nothing: {1, 2} gives
// binary 11, and an empty list gives 0.
space::Mask ballsMask(std::initializer_list<int> balls) {
    space::Mask m = 0;
    for (int b : balls)
        m |= space::ballBit(b);
    return m;
}

// Every kind of filter on at once, as a user would combine them.
space::Criteria everyFilter() {
    space::Criteria c;
    // Without 13 and 26, 47 balls remain, so this filter alone leaves 10,737,573 of the 13,983,816
    // columns.
    c.allowed = space::fullMask(space::kSayisalLoto) & ~ballsMask({13, 26});
    c.wantedAny = ballsMask({7, 14, 21, 28, 35, 42, 49});
    c.atMostOne = ballsMask({1, 2});
    // One mask per ball, at index ball - 1. The reference looks up every ball of a column here, so
    // all 49 entries must exist even where no partner is set.
    c.partners.assign(49, 0);
    // Pairs 1 with 21 up to 20 with 40, entered in both directions: for a = 1, index 0 gets ball
    // 21 and index 20 gets ball 1. Balls 41 to 49 keep an empty mask. A column passes the
    // reference when it holds at least one whole pair.
    for (int a = 1; a <= 20; ++a) {
        c.partners[static_cast<std::size_t>(a - 1)] |= space::ballBit(a + 20);
        c.partners[static_cast<std::size_t>(a + 19)] |= space::ballBit(a);
    }
    c.sum = {100, 200};
    c.odd = {2, 4};
    c.low = {2, 4};
    // The reference counts neighbours that differ by one: 5, 6 is one pair and passes, while 5, 6,
    // 7 makes two and goes.
    c.runLimit = space::RunLimit::Pairs;
    c.runMax = 1;
    // Decades are x / 10, so 1 to 9 form the first and 40 to 49 the last; digits below are x % 10.
    c.perDecadeMax = 3;
    c.perDigitMax = 2;
    std::mt19937 random(7);
    for (int d = 0; d < 10; ++d) {
        space::Mask m = 0;
        // A ball drawn again sets a bit already set, so the loop runs until six different balls
        // are in.
        while (space::ballCount(m) < 6)
            m |= space::ballBit(static_cast<int>(random() % 49) + 1);
        c.draws.push_back(m);
    }
    // A column sharing four or more balls with one of the ten draws is dropped; three are still
    // allowed.
    c.sharedWithDraw = 4;
    return c;
}

// No field of the criteria is set, so this is the time of a selection with the defaults. Passing
// the count to DoNotOptimize keeps the compiler from dropping the call.
void SelectAll(benchmark::State& state) {
    const space::Criteria c;
    for (auto _ : state)
        benchmark::DoNotOptimize(space::select(game(), c)->count);
}
BENCHMARK(SelectAll)->Unit(benchmark::kMillisecond);

void SelectEveryFilter(benchmark::State& state) {
    const space::Criteria c = everyFilter();
    for (auto _ : state)
        benchmark::DoNotOptimize(space::select(game(), c)->count);
}
BENCHMARK(SelectEveryFilter)->Unit(benchmark::kMillisecond);

// One filter at a time, as each part of the walk costs alone.
const std::vector<std::pair<const char*, space::Criteria>>& oneFilterEach() {
    static const auto filters = [] {
        std::vector<std::pair<const char*, space::Criteria>> out;
        // Each entry starts from a fresh Criteria, so no setting leaks from one filter into the
        // next.
        const auto with = [&](const char* name, auto&& make) {
            space::Criteria c;
            make(c);
            out.emplace_back(name, c);
        };
        with("banko", [](space::Criteria& c) { c.required = ballsMask({7, 42}); });
        with("sum", [](space::Criteria& c) { c.sum = {100, 200}; });
        with("odd", [](space::Criteria& c) { c.odd = {2, 4}; });
        with("low", [](space::Criteria& c) { c.low = {2, 4}; });
        with("wantedNumbers", [](space::Criteria& c) {
            c.wantedAny = ballsMask({7, 14, 21, 28, 35, 42, 49});
        });
        with("unwantedPair", [](space::Criteria& c) { c.atMostOne = ballsMask({1, 2}); });
        with("neighbourPairs", [](space::Criteria& c) {
            c.runLimit = space::RunLimit::Pairs;
            c.runMax = 1;
        });
        with("longestRun", [](space::Criteria& c) {
            c.runLimit = space::RunLimit::Run;
            c.runMax = 2;
        });
        with("decades", [](space::Criteria& c) { c.perDecadeMax = 2; });
        with("digits", [](space::Criteria& c) { c.perDigitMax = 1; });
        return out;
    }();
    return filters;
}

void SelectOneFilter(benchmark::State& state) {
    // The benchmark argument is an index into the filter table, and the label puts the filter's
    // name beside that number in the results. The references stay valid because the table is
    // static.
    const auto& [name, c] = oneFilterEach()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(space::select(game(), c)->count);
}
// The range covers the ten entries of oneFilterEach(), 0 to 9. It has to change with the table: an
// index past the end would read outside the vector.
BENCHMARK(SelectOneFilter)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// Only the past draws: columns sharing k or more numbers (the second argument) with any of the
// last N draws (the first) go.
void SelectPastDraws(benchmark::State& state) {
    space::Criteria c;
    // With the seed fixed, a shorter run of draws is the beginning of a longer one: the 10 draws
    // of the first case are also the first 10 of the 1000.
    std::mt19937 random(9);
    for (int d = 0; d < state.range(0); ++d) {
        space::Mask m = 0;
        while (space::ballCount(m) < 6)
            m |= space::ballBit(static_cast<int>(random() % 49) + 1);
        c.draws.push_back(m);
    }
    c.sharedWithDraw = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(space::select(game(), c)->count);
}
// Four cases vary the number of draws or keep it at 1000 with threshold 4, the rest vary the
// threshold at 1000 draws. At 6 only columns equal to a draw go, at most 1000 of them.
BENCHMARK(SelectPastDraws)
    ->Args({10, 4})
    ->Args({100, 4})
    ->Args({1000, 4})
    ->Args({1000, 2})
    ->Args({1000, 3})
    ->Args({1000, 5})
    ->Args({1000, 6})
    ->Unit(benchmark::kMillisecond);

// The past-draws filter alone read plainly: every column against each of the draws, one AND
// and one popcount per draw, for the arguments of SelectPastDraws.
void SelectPastDrawsReference(benchmark::State& state) {
    // Same seed and same drawing loop as SelectPastDraws; changing one without the other would
    // compare different draws.
    std::mt19937 random(9);
    std::vector<space::Mask> draws;
    for (int d = 0; d < state.range(0); ++d) {
        space::Mask m = 0;
        while (space::ballCount(m) < 6)
            m |= space::ballBit(static_cast<int>(random() % 49) + 1);
        draws.push_back(m);
    }
    const int shared = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // One bit per column, rounded up to whole words: 13,983,816 columns need 218,498 words,
        // the last using only 8 of its bits.
        std::vector<std::uint64_t> bits((13'983'816 + 63) / 64, 0);
        std::uint64_t rank = 0, kept = 0;
        game().walk(space::fullMask(space::kSayisalLoto), 0, [&](space::Rank, space::Mask m, int) {
            bool keep = true;
            // Stops at the first draw that shares too many balls, so a dropped column costs fewer
            // than all the draws.
            for (std::size_t d = 0; d < draws.size() && keep; ++d)
                keep = space::sharedBalls(m, draws[d]) < shared;
            if (keep) {
                // The upper part of the rank picks the word and the low six bits the place in it:
                // rank 130 goes to word 2, bit 2.
                bits[rank >> 6] |= std::uint64_t{1} << (rank & 63);
                ++kept;
            }
            // Counted for dropped columns too, otherwise every later column would land on the
            // wrong bit.
            ++rank;
            return true;
        });
        benchmark::DoNotOptimize(kept);
        benchmark::DoNotOptimize(bits.data());
    }
}
BENCHMARK(SelectPastDrawsReference)->Args({100, 4})->Unit(benchmark::kMillisecond);

// Wanted pairs by the hundred: every pair of 1..20 and each of 21..49 with its neighbour.
void SelectManyWantedPairs(benchmark::State& state) {
    space::Criteria c;
    c.partners.assign(49, 0);
    // Enters the pair under both balls, so it can be found from either one.
    const auto pair = [&](int a, int b) {
        c.partners[static_cast<std::size_t>(a - 1)] |= space::ballBit(b);
        c.partners[static_cast<std::size_t>(b - 1)] |= space::ballBit(a);
    };
    // Gives 190 pairs among 1 to 20; the loop after it adds 28, from 21-22 to 48-49, for 218 in
    // all.
    for (int a = 1; a <= 20; ++a)
        for (int b = a + 1; b <= 20; ++b)
            pair(a, b);
    for (int a = 21; a < 49; ++a)
        pair(a, a + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(space::select(game(), c)->count);
}
BENCHMARK(SelectManyWantedPairs)->Unit(benchmark::kMillisecond);

// The same filters read from the six ball numbers of every column.
void SelectEveryFilterReference(benchmark::State& state) {
    const space::Criteria c = everyFilter();
    for (auto _ : state) {
        std::vector<std::uint64_t> bits((13'983'816 + 63) / 64, 0);
        std::uint64_t rank = 0, kept = 0;
        std::array<int, 6> b{};
        // Each upper bound leaves room for the higher balls still to come, so every column appears
        // once, in ascending order. The rank advances in the innermost loop header, whether or not
        // the column is kept.
        for (b[0] = 1; b[0] <= 44; ++b[0])
            for (b[1] = b[0] + 1; b[1] <= 45; ++b[1])
                for (b[2] = b[1] + 1; b[2] <= 46; ++b[2])
                    for (b[3] = b[2] + 1; b[3] <= 47; ++b[3])
                        for (b[4] = b[3] + 1; b[4] <= 48; ++b[4])
                            for (b[5] = b[4] + 1; b[5] <= 49; ++b[5], ++rank) {
                                int sum = 0, odd = 0, low = 0, pairs = 0, wanted = 0,
                                    unwantedPair = 0;
                                bool ok = true, paired = false;
                                std::array<int, 5> decade{};
                                std::array<int, 10> digit{};
                                for (int i = 0; i < 6 && ok; ++i) {
                                    const int x = b[static_cast<std::size_t>(i)];
                                    // Assigning rather than combining is enough, because the loop
                                    // ends as soon as ok turns false.
                                    ok = (c.allowed >> (x - 1) & 1) != 0;
                                    sum += x;
                                    odd += x & 1;
                                    low += x <= 24;
                                    wanted += (c.wantedAny >> (x - 1) & 1) != 0;
                                    unwantedPair += (c.atMostOne >> (x - 1) & 1) != 0;
                                    pairs += i > 0 && x == b[static_cast<std::size_t>(i - 1)] + 1;
                                    // The counters are raised and tested in one step. When the
                                    // decade is already over its limit the digit is not counted,
                                    // which does not matter since the column is out.
                                    ok = ok &&
                                         ++decade[static_cast<std::size_t>(x / 10)] <=
                                             c.perDecadeMax &&
                                         ++digit[static_cast<std::size_t>(x % 10)] <= c.perDigitMax;
                                    // The balls ascend, so looking only at later positions meets
                                    // each pair once, from its lower ball.
                                    for (int j = i + 1; j < 6; ++j)
                                        paired = paired ||
                                                 (c.partners[static_cast<std::size_t>(x - 1)] >>
                                                      (b[static_cast<std::size_t>(j)] - 1) &
                                                  1) != 0;
                                }
                                // The totals are complete only when all six balls were read; a
                                // column that failed earlier has partial ones, and the leading ok
                                // keeps them from being used.
                                ok = ok && c.sum.holds(sum) && c.odd.holds(odd) &&
                                     c.low.holds(low) && wanted > 0 && unwantedPair < 2 &&
                                     pairs <= c.runMax && paired;
                                // The draws come last because they cost the most, up to 60 bit
                                // tests for ten draws, and only columns that passed everything
                                // else get here.
                                for (std::size_t d = 0; d < c.draws.size() && ok; ++d) {
                                    int shared = 0;
                                    for (int x : b)
                                        shared += (c.draws[d] >> (x - 1) & 1) != 0;
                                    ok = shared < c.sharedWithDraw;
                                }
                                if (ok) {
                                    bits[rank >> 6] |= std::uint64_t{1} << (rank & 63);
                                    ++kept;
                                }
                            }
        benchmark::DoNotOptimize(kept);
        benchmark::DoNotOptimize(bits.data());
    }
}
BENCHMARK(SelectEveryFilterReference)->Unit(benchmark::kMillisecond);

// Every column of the game written as the list, 224 MB.
void WriteAll(benchmark::State& state) {
    rt::DiskFileSystem files(benchDir());
    space::ColumnSet all(game().size());
    for (auto& w : all.words())
        w = ~std::uint64_t{0};
    // Clears the bits past the last column: the size leaves 8 over 64, so the last word becomes
    // 255. A size divisible by 64 would make this mask 0 and lose the whole last word.
    all.words().back() &= (std::uint64_t{1} << (game().size() % 64)) - 1;
    for (auto _ : state) {
        // The previous pass's list is removed off the clock, so each pass starts without one.
        state.PauseTiming();
        files.remove(core::kListFile);
        state.ResumeTiming();
        benchmark::DoNotOptimize(space::writeList(files, game(), all, {}).records);
    }
    files.remove(core::kListFile);
}
BENCHMARK(WriteAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same records from six nested loops, through one buffered stdio stream into a work file
// that is flushed and renamed over the list, as the program replaces a list.
void WriteAllBaseline(benchmark::State& state) {
    const std::string path = (benchDir() / "PLAIN.LST").string();
    const std::string work = (benchDir() / "PLAIN.TMP").string();
    for (auto _ : state) {
        std::FILE* f = std::fopen(work.c_str(), "wb");
        // The stream uses this memory until it is closed, so the buffer must outlive the close
        // below, and setvbuf must come before the first write.
        std::vector<char> buffer(1 << 16);
        std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
        std::int32_t n = 0;
        core::ColumnRecord r;
        // The loop counters are the record's own balls, at indexes 1 to 6, so the record is ready
        // to encode without copying.
        auto& b = r.Balls;
        for (b[1] = 1; b[1] <= 44; ++b[1])
            for (b[2] = static_cast<std::int16_t>(b[1] + 1); b[2] <= 45; ++b[2])
                for (b[3] = static_cast<std::int16_t>(b[2] + 1); b[3] <= 46; ++b[3])
                    for (b[4] = static_cast<std::int16_t>(b[3] + 1); b[4] <= 47; ++b[4])
                        for (b[5] = static_cast<std::int16_t>(b[4] + 1); b[5] <= 48; ++b[5])
                            for (b[6] = static_cast<std::int16_t>(b[5] + 1); b[6] <= 49; ++b[6]) {
                                // Numbers the records from 1, reaching 13,983,816 at the last
                                // column, well within 32 bits.
                                r.Mark = ++n;
                                const auto bytes = core::encode(r);
                                std::fwrite(bytes.data(), 1, bytes.size(), f);
                            }
        plain::closeFlushed(f);
        plain::renameFlushed(work, path);
        benchmark::DoNotOptimize(n);
    }
    std::filesystem::remove(path);
}
BENCHMARK(WriteAllBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// A list of 1,000,000 random columns, about one in five of them a repeat.
const std::filesystem::path& repeatsMaster() {
    static const std::filesystem::path path = [] {
        const auto p = benchDir() / "MASTER.LST";
        std::FILE* f = std::fopen(p.string().c_str(), "wb");
        std::mt19937_64 random(11);
        std::vector<space::Mask> seen;
        for (std::int32_t n = 1; n <= 1'000'000; ++n) {
            space::Mask m = 0;
            // The empty check comes first because the first column has nothing to repeat, and a
            // remainder by zero would follow. Only new columns enter seen, and a new one may still
            // match an earlier one by chance, adding a few repeats beyond the one in five.
            if (!seen.empty() && random() % 5 == 0) {
                m = seen[random() % seen.size()];
            } else {
                m = game().columnAt(random() % game().size());
                seen.push_back(m);
            }
            core::ColumnRecord r;
            r.Mark = n;
            // Fills indexes 1 to 6, the places the record uses for its balls.
            space::ballsOf(m, std::span<std::int16_t>(r.Balls.data() + 1, 6));
            const auto bytes = core::encode(r);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        }
        // Closed before the path is handed out, so the copies made from it hold every record.
        std::fclose(f);
        return p;
    }();
    return path;
}

void RemoveRepeats(benchmark::State& state) {
    rt::DiskFileSystem files(benchDir());
    for (auto _ : state) {
        // Each pass needs a new copy, since the list left by the one before has no repeats to
        // remove. The first call also builds the master file here, outside the measured time.
        state.PauseTiming();
        std::filesystem::copy_file(repeatsMaster(), benchDir() / "VELOKRAN.LST",
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        benchmark::DoNotOptimize(space::removeRepeats(files, game(), {}).removed);
    }
}
BENCHMARK(RemoveRepeats)->Unit(benchmark::kMillisecond);

// The same work by hand: the backup, one read, a bitmap of the ranks seen, one buffered write
// and the rename, flushed as the program flushes them.
void RemoveRepeatsReference(benchmark::State& state) {
    const auto list = benchDir() / "PLAIN.LST";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(repeatsMaster(), list,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        plain::copyReplacing(list.string(), (benchDir() / "PLAIN.OLD").string());
        std::vector<unsigned char> bytes(std::filesystem::file_size(list));
        std::FILE* in = std::fopen(list.string().c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        // One flag per rank, so finding a repeat is a single lookup instead of a search or a sort.
        std::vector<bool> seen(game().size());
        const auto work = benchDir() / "PLAIN.TMP";
        std::FILE* out = std::fopen(work.string().c_str(), "wb");
        std::vector<char> buffer(1 << 16);
        std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
        std::int64_t removed = 0;
        // Records are 16 bytes, a 4-byte mark and six 2-byte balls. The condition leaves out an
        // incomplete record at the end.
        for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) {
            space::Mask m = 0;
            // Joins each ball from its low and high byte: 42 is stored as 42, 0. Balls start at
            // byte 4, so the last one takes bytes 14 and 15.
            for (std::size_t k = 0; k < 6; ++k)
                m |= space::ballBit(bytes[at + 4 + 2 * k] | bytes[at + 5 + 2 * k] << 8);
            const auto r = game().rankOf(m);
            // The first occurrence stays and later ones are skipped, so the order of the list
            // holds. The kept bytes are written unchanged, marks included, which leaves gaps in
            // the numbering.
            if (seen[r]) {
                ++removed;
                continue;
            }
            seen[r] = true;
            std::fwrite(bytes.data() + at, 1, 16, out);
        }
        // The work file is finished before it takes the list's name, so the list is replaced by a
        // complete file.
        plain::closeFlushed(out);
        plain::renameFlushed(work.string(), list.string());
        benchmark::DoNotOptimize(removed);
    }
}
BENCHMARK(RemoveRepeatsReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
