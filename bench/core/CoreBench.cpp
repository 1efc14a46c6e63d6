// The draw and the 16-byte column records, each beside a plain baseline doing the same work:
// a column drawn with a shuffled pool, and the same bytes written and read with one buffered
// stdio stream.
#include "core/ColumnFile.h"
#include "core/Main.h"
#include "runtime/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <unistd.h>

namespace {

// Shared by the write and read benchmarks and their items-per-second counts, so those rates are
// per record and compare directly.
constexpr int kRecords = 32767;

// The static initialiser runs once, so the benchmarks here share one folder. The process id in its
// name keeps two runs at the same time apart.
std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("velokran-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

void FillColumn(benchmark::State& state) {
    core::Main main;
    rt::UniformRandom random;
    random.reseed(1.0);
    for (auto _ : state) {
        main.FillColumn(random);
        main.SortColumn();
        benchmark::DoNotOptimize(main.DrawnColumn);
    }
}
BENCHMARK(FillColumn);

// Baseline: six distinct balls by a partial shuffle of 1..49, then sorted.
void FillColumnBaseline(benchmark::State& state) {
    std::mt19937 engine(1);
    std::array<std::int16_t, 49> pool{};
    std::iota(pool.begin(), pool.end(), std::int16_t{1});
    for (auto _ : state) {
        // Position k takes a ball from positions k to 48, so a ball already placed cannot come
        // again. The pool stays a permutation of 1..49 whatever was swapped, which is why it is
        // not refilled between iterations.
        for (int k = 0; k < 6; ++k) {
            std::uniform_int_distribution<int> pick(k, 48);
            std::swap(pool[static_cast<std::size_t>(k)],
                      pool[static_cast<std::size_t>(pick(engine))]);
        }
        std::array<std::int16_t, 6> column{};
        std::copy_n(pool.begin(), 6, column.begin());
        std::sort(column.begin(), column.end());
        benchmark::DoNotOptimize(column);
    }
}
BENCHMARK(FillColumnBaseline);

// Ball k is (n + 7k) % 49 + 1: n = 1 gives 9, 16, 23, 30, 37, 44. The six offsets lie within 35 of
// each other, so the balls differ and stay in 1..49. They can wrap out of order: n = 40 starts 48,
// 6.
core::ColumnRecord sample(int n) {
    core::ColumnRecord r;
    r.Mark = n;
    for (int k = 1; k <= 6; ++k)
        r.Balls[static_cast<std::size_t>(k)] = static_cast<std::int16_t>((n + 7 * k) % 49 + 1);
    return r;
}

void WriteRecords(benchmark::State& state) {
    rt::DiskFileSystem files(benchDir());
    for (auto _ : state) {
        auto file = core::ColumnFile::create(files, "W.LST");
        for (int n = 1; n <= kRecords; ++n)
            file->write(n, sample(n));
        file->close();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(WriteRecords)->Unit(benchmark::kMillisecond);

void WriteRecordsBaseline(benchmark::State& state) {
    const auto path = benchDir() / "B.LST";
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        for (int n = 1; n <= kRecords; ++n) {
            // The same sample and encode as the other side, so the two differ in how the bytes
            // reach the file.
            const auto bytes = core::encode(sample(n));
            std::fwrite(bytes.data(), 1, bytes.size(), out);
        }
        std::fclose(out);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(WriteRecordsBaseline)->Unit(benchmark::kMillisecond);

void ReadRecords(benchmark::State& state) {
    // The list is written and closed before the loop, so the timing covers opening, reading and
    // closing.
    rt::DiskFileSystem files(benchDir());
    {
        auto file = core::ColumnFile::create(files, "R.LST");
        for (int n = 1; n <= kRecords; ++n)
            file->write(n, sample(n));
        file->close();
    }
    for (auto _ : state) {
        auto file = core::ColumnFile::open(files, "R.LST");
        core::ColumnRecord r;
        long sum = 0;
        // Record numbers start at 1, so count() itself is the last one read.
        for (std::int64_t n = 1; n <= file->count(); ++n) {
            file->read(n, r);
            sum += r.Balls[1];
        }
        file->close();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ReadRecords)->Unit(benchmark::kMillisecond);

void ReadRecordsBaseline(benchmark::State& state) {
    // This is the file ReadRecords leaves behind, so that benchmark has to run first in the same
    // process; the order of registration sees to it.
    const auto path = benchDir() / "R.LST";
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        core::RecordBytes bytes{};
        long sum = 0;
        // A read shorter than one record ends the loop.
        while (std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size())
            sum += core::decode(bytes).Balls[1];
        std::fclose(in);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ReadRecordsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

// Written out instead of BENCHMARK_MAIN so that the folder can be removed once the benchmarks are
// done with its files.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDir());
    return 0;
}
