// The combination list's long runs as the user starts them from its windows (caption progress
// included, at the program's own pace), each beside a plain baseline: the same algorithm with one
// buffered stdio stream, no window and no progress.
#include "BenchForms.h"
#include "combination_list/ColumnGenerator.h"
#include "combination_list/FilterRules.h"
#include "combination_list/frmComLst.h"
#include "combination_list/frmRnd.h"
#include "core/ColumnFile.h"
#include "runtime/Application.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("velokran-combination-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

std::string pathOf(std::string_view name) {
    return (benchDir() / name).string();
}

// A list of random columns, made once per size and copied into place before each run.
std::string masterList(std::int64_t count) {
    const std::string name = "MASTER" + std::to_string(count);
    if (std::filesystem::exists(pathOf(name)))
        return name;
    rt::DiskFileSystem files(benchDir());
    core::Main main;
    rt::UniformRandom random;
    random.reseed(7);
    auto file = core::ColumnFile::create(files, name);
    for (std::int64_t n = 1; n <= count; ++n) {
        core::ColumnRecord record;
        record.Mark = static_cast<std::int32_t>(n);
        record.Balls = combination_list::GenerateColumn(main, random);
        file->write(n, record);
    }
    file->close();
    return name;
}

void putList(std::int64_t count) {
    std::filesystem::copy_file(pathOf(masterList(count)), pathOf(core::kListFile),
                               std::filesystem::copy_options::overwrite_existing);
}

// ---- generating a new list of 32767 columns ----

void NewList32767(benchmark::State& state) {
    bench_support::BenchForms forms(benchDir());
    core::Main main;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(pathOf(core::kListFile));
        combination_list::frmRnd w(main, forms);
        w.Form_Load();
        w.Text1->setText("32767");
        state.ResumeTiming();
        w.Command1_Click();
    }
}
BENCHMARK(NewList32767)->Unit(benchmark::kMillisecond);

// Baseline: the same pool draw, each record written to one buffered stream.
void NewList32767Baseline(benchmark::State& state) {
    rt::UniformRandom random;
    random.reseed(1);
    for (auto _ : state) {
        std::FILE* out = std::fopen(pathOf("BASELINE.LST").c_str(), "wb");
        for (std::int32_t n = 1; n <= 32767; ++n) {
            std::array<std::int16_t, 50> pool{};
            int count = 49;
            for (int b = 1; b <= 49; ++b)
                pool[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(b);
            std::array<std::int16_t, 6> balls{};
            for (auto& ball : balls) {
                const auto index = rt::pickIndex(random.next(), count);
                ball = pool[static_cast<std::size_t>(index)];
                for (int i = static_cast<int>(index); i < count; ++i)
                    pool[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(i + 1)];
                --count;
            }
            std::sort(balls.begin(), balls.end());
            unsigned char bytes[16];
            rt::putI32(std::as_writable_bytes(std::span(bytes)).subspan(0, 4), n);
            for (std::size_t k = 0; k < 6; ++k)
                rt::putI16(std::as_writable_bytes(std::span(bytes)).subspan(4 + 2 * k, 2),
                           balls[k]);
            std::fwrite(bytes, 1, 16, out);
        }
        std::fclose(out);
    }
}
BENCHMARK(NewList32767Baseline)->Unit(benchmark::kMillisecond);

// ---- the four filters ----

struct FilterCase {
    combination_list::FilterKind kind;
    const char* answer;
};
const FilterCase kFilters[] = {
    {combination_list::FilterKind::UnwantedNumbers, "5,12,30"},
    {combination_list::FilterKind::WantedNumbers, "5,12,30"},
    {combination_list::FilterKind::UnwantedPair, "5-12"},
    {combination_list::FilterKind::WantedPairs, "1-2, 3-4, 10-20, 30-40"},
};

// The filter as the user runs it from the viewer: backup, both phases, the replacement.
void Filter(benchmark::State& state) {
    const FilterCase& c = kFilters[state.range(0)];
    const std::int64_t count = state.range(1);
    bench_support::BenchForms forms(benchDir());
    core::Main main;
    combination_list::frmComLst w(main, forms);
    for (auto _ : state) {
        state.PauseTiming();
        putList(count);
        forms.typed.push_back(QString::fromUtf8(c.answer));
        state.ResumeTiming();
        switch (c.kind) {
        case combination_list::FilterKind::UnwantedNumbers:
            w.FilterUnwantedNumbers();
            break;
        case combination_list::FilterKind::WantedNumbers:
            w.FilterWantedNumbers();
            break;
        case combination_list::FilterKind::UnwantedPair:
            w.FilterUnwantedPair();
            break;
        case combination_list::FilterKind::WantedPairs:
            w.FilterWantedPairs();
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Baseline: one pass reading each record from a buffered stream, testing it against plain
// tables and writing the kept ones to another buffered stream.
void FilterBaseline(benchmark::State& state) {
    const FilterCase& c = kFilters[state.range(0)];
    const std::int64_t count = state.range(1);
    const auto rule = combination_list::parseFilter(c.kind, c.answer);
    bool ball[50] = {};
    bool pair[50][50] = {};
    for (int a = 1; a <= 49; ++a) {
        ball[a] = (rule->ballFlags >> a & 1) != 0;
        for (int b = 1; b <= 49; ++b)
            pair[a][b] = (rule->pairFlags[static_cast<std::size_t>(a)] >> b & 1) != 0;
    }
    const std::string source = pathOf(masterList(count));
    for (auto _ : state) {
        std::FILE* in = std::fopen(source.c_str(), "rb");
        std::FILE* out = std::fopen(pathOf("BASELINE.TMP").c_str(), "wb");
        unsigned char bytes[16];
        while (std::fread(bytes, 1, 16, in) == 16) {
            int b[6];
            for (int k = 0; k < 6; ++k)
                b[k] = bytes[4 + 2 * k] | bytes[5 + 2 * k] << 8;
            int hits = 0;
            bool keep = false;
            if (c.kind == combination_list::FilterKind::WantedPairs) {
                for (int j = 0; j < 5 && !keep; ++j)
                    for (int k = j + 1; k < 6 && !keep; ++k)
                        keep = pair[b[j]][b[k]];
            } else {
                for (int k = 0; k < 6; ++k)
                    hits += ball[b[k]] ? 1 : 0;
                keep = c.kind == combination_list::FilterKind::UnwantedNumbers ? hits == 0
                       : c.kind == combination_list::FilterKind::WantedNumbers ? hits > 0
                                                                               : hits < 2;
            }
            if (keep) {
                bytes[0] = 529 & 0xFF;
                bytes[1] = 529 >> 8;
                bytes[2] = bytes[3] = 0;
                std::fwrite(bytes, 1, 16, out);
            }
        }
        std::fclose(in);
        std::fclose(out);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void filterArgs(benchmark::internal::Benchmark* b) {
    for (int kind = 0; kind < 4; ++kind)
        for (const int count : {32767, 1000000})
            b->Args({kind, count});
    b->ArgNames({"filter", "records"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(Filter)->Apply(filterArgs);
BENCHMARK(FilterBaseline)->Apply(filterArgs);

// ---- one page of a list of 1,000,000 columns ----

void Page(benchmark::State& state) {
    putList(1000000);
    bench_support::BenchForms forms(benchDir());
    core::Main main;
    combination_list::frmComLst w(main, forms);
    for (auto _ : state) {
        w.setTopOffset(state.range(0));
        w.ShowPage();
    }
}
BENCHMARK(Page)->Arg(0)->Arg(500000)->Arg(999975)->Unit(benchmark::kMicrosecond);

// Baseline: the 25 records read from a buffered stream at the page's place and summed.
void PageBaseline(benchmark::State& state) {
    const std::string source = pathOf(masterList(1000000));
    for (auto _ : state) {
        std::FILE* in = std::fopen(source.c_str(), "rb");
        std::fseek(in, static_cast<long>(state.range(0) * 16), SEEK_SET);
        int sums = 0;
        unsigned char bytes[16];
        for (int i = 0; i < 25 && std::fread(bytes, 1, 16, in) == 16; ++i)
            for (int k = 0; k < 6; ++k)
                sums += bytes[4 + 2 * k] | bytes[5 + 2 * k] << 8;
        benchmark::DoNotOptimize(sums);
        std::fclose(in);
    }
}
BENCHMARK(PageBaseline)->Arg(0)->Arg(500000)->Arg(999975)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    rt::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDir());
    return 0;
}
