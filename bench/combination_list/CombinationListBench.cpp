// The combination list's long runs as the user starts them from its windows, from the key to the
// report (caption progress included, at the program's own pace), each beside a plain baseline
// taking the same steps on the same files with no window and no progress.
#include "BenchForms.h"
#include "KeyToPaint.h"
#include "PlainSteps.h"
#include "WindowBenchMain.h"
#include "combination_list/ColumnGenerator.h"
#include "combination_list/frmCLPrint.h"
#include "combination_list/frmComLst.h"
#include "combination_list/frmRnd.h"
#include "core/ColumnFile.h"
#include "core/ListFilters.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// ---- generating a new list of 32767 columns over an existing list ----

// From F1 in the generator on the screen to its report and the window closed.
void NewList32767(benchmark::State& state) {
    bench_support::BenchForms forms(benchDir());
    core::Main main;
    for (auto _ : state) {
        state.PauseTiming();
        putList(32767);
        combination_list::frmRnd w(main, forms);
        bench_support::PaintCounter painted(&w);
        forms.windows().present(&w);
        w.Text1->setText("32767");
        w.Option1->setChecked(true);
        if (!bench_support::showAndPaint(w, painted)) {
            state.SkipWithError("the generator did not paint");
            return;
        }
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(w.Text1, &press);
        if (!w.unloaded()) {
            state.SkipWithError("the generator did not finish");
            return;
        }
    }
}
BENCHMARK(NewList32767)->Unit(benchmark::kMillisecond);

// Baseline: the old list copied to the backup, the same pool draw for every column into a work
// file through one buffered stream, flushed to the disk and renamed over the list, the folder
// flushed after it.
void NewList32767Baseline(benchmark::State& state) {
    rt::UniformRandom random;
    random.reseed(1);
    const std::string list = pathOf(core::kListFile);
    const std::string work = pathOf(core::kFilterWorkFile);
    for (auto _ : state) {
        state.PauseTiming();
        putList(32767);
        state.ResumeTiming();
        plain::copyReplacing(list, pathOf(core::kBackupFile));
        std::FILE* out = std::fopen(work.c_str(), "wb");
        std::setvbuf(out, nullptr, _IOFBF, plain::kChunk);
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
            plain::putMark(bytes, n);
            for (std::size_t k = 0; k < 6; ++k) {
                bytes[4 + 2 * k] = static_cast<unsigned char>(balls[k]);
                bytes[5 + 2 * k] = 0;
            }
            std::fwrite(bytes, 1, 16, out);
        }
        plain::closeFlushed(out);
        plain::renameFlushed(work, list);
    }
}
BENCHMARK(NewList32767Baseline)->Unit(benchmark::kMillisecond);

// ---- the four filters ----

struct FilterCase {
    core::FilterKind kind;
    const char* answer;
};
const FilterCase kFilters[] = {
    {core::FilterKind::UnwantedNumbers, "5,12,30"},
    {core::FilterKind::WantedNumbers, "5,12,30"},
    {core::FilterKind::UnwantedPair, "5-12"},
    {core::FilterKind::WantedPairs, "1-2, 3-4, 10-20, 30-40"},
};

// The viewer on the screen over the list in place, painted once, its keys pressed as a user's.
struct ShownViewer {
    bench_support::BenchForms forms{benchDir()};
    core::Main main;
    combination_list::frmComLst window{main, forms};
    bench_support::PaintCounter painted{window.surface};

    bool shown(benchmark::State& state) {
        forms.windows().present(&window);
        if (bench_support::showAndPaint(window, painted))
            return true;
        state.SkipWithError("the viewer did not paint");
        return false;
    }
    bool press(int key) {
        return bench_support::pressAndWaitForPaint(*window.surface, key, painted);
    }
};

// The filter as the user runs it in the viewer on the screen, from the key to the redrawn first
// page of the result: the answer, the damage check, the backup, both passes, the replacement, the
// page read and painted.
void Filter(benchmark::State& state) {
    const FilterCase& c = kFilters[state.range(0)];
    const std::int64_t count = state.range(1);
    static constexpr int kKeys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    putList(count);
    ShownViewer viewer;
    if (!viewer.shown(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        putList(count);
        viewer.forms.typed.push_back(QString::fromUtf8(c.answer));
        state.ResumeTiming();
        if (!viewer.press(kKeys[state.range(0)])) {
            state.SkipWithError("the page was not painted after the filter");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Baseline: the same steps on the same files with plain calls: every record read a chunk at a
// time, checked for damage and judged into one bit each, the list copied to the backup, the kept
// records read again, gathered a chunk at a time with the kept mark and written to the work file
// through a buffered stream, flushed to the disk, the rename and the folder's flush, the first
// page read.
void FilterBaseline(benchmark::State& state) {
    const FilterCase& c = kFilters[state.range(0)];
    const std::int64_t count = state.range(1);
    const auto rule = core::parseFilter(c.kind, c.answer);
    bool ball[50] = {};
    bool pair[50][50] = {};
    for (int a = 1; a <= 49; ++a) {
        ball[a] = (rule->ballFlags >> a & 1) != 0;
        for (int b = 1; b <= 49; ++b)
            pair[a][b] = (rule->pairFlags[static_cast<std::size_t>(a)] >> b & 1) != 0;
    }
    const auto keeps = [&](const int* b) {
        if (c.kind == core::FilterKind::WantedPairs) {
            for (int j = 0; j < 5; ++j)
                for (int k = j + 1; k < 6; ++k)
                    if (pair[b[j]][b[k]])
                        return true;
            return false;
        }
        int hits = 0;
        for (int k = 0; k < 6; ++k)
            hits += ball[b[k]] ? 1 : 0;
        return c.kind == core::FilterKind::UnwantedNumbers ? hits == 0
               : c.kind == core::FilterKind::WantedNumbers ? hits > 0
                                                           : hits < 2;
    };
    const std::string list = pathOf(core::kListFile);
    const std::string work = pathOf(core::kFilterWorkFile);
    std::vector<unsigned char> chunk(plain::kChunk);
    std::vector<std::uint64_t> kept;
    for (auto _ : state) {
        state.PauseTiming();
        putList(count);
        state.ResumeTiming();
        const std::int64_t records = plain::sizeOf(list) / plain::kRecord;
        if (records < 1)
            std::abort();
        const int fd = ::open(list.c_str(), O_RDONLY);
        plain::check(fd >= 0, "open");
        kept.assign(static_cast<std::size_t>((records + 63) / 64), 0);
        std::int64_t r = 0;
        ssize_t got = 0;
        for (off_t at = 0; (got = ::pread(fd, chunk.data(), chunk.size(), at)) > 0; at += got)
            for (ssize_t i = 0; i + 16 <= got; i += 16, ++r) {
                int b[6];
                for (int k = 0; k < 6; ++k) {
                    b[k] = plain::ball(chunk.data() + i, k + 1);
                    if (b[k] < 1 || b[k] > 49)
                        std::abort();
                }
                if (keeps(b))
                    kept[static_cast<std::size_t>(r >> 6)] |= std::uint64_t{1} << (r & 63);
            }
        plain::copyReplacing(list, pathOf(core::kBackupFile));
        std::FILE* out = std::fopen(work.c_str(), "wb");
        std::setvbuf(out, nullptr, _IOFBF, plain::kChunk);
        r = 0;
        for (off_t at = 0; (got = ::pread(fd, chunk.data(), chunk.size(), at)) > 0; at += got) {
            std::size_t keptBytes = 0;
            for (ssize_t i = 0; i + 16 <= got; i += 16, ++r)
                if ((kept[static_cast<std::size_t>(r >> 6)] >> (r & 63) & 1) != 0) {
                    std::memmove(chunk.data() + keptBytes, chunk.data() + i, 16);
                    plain::putMark(chunk.data() + keptBytes, 529);
                    keptBytes += 16;
                }
            std::fwrite(chunk.data(), 1, keptBytes, out);
        }
        ::close(fd);
        plain::closeFlushed(out);
        plain::renameFlushed(work, list);
        benchmark::DoNotOptimize(plain::firstPage(list));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The other half of a filter's reference: a key that only repaints the page (Home on the first
// page of a list of 1,000,000 columns), from the key to the page painted, on the same window.
void RepaintKey(benchmark::State& state) {
    putList(1000000);
    ShownViewer viewer;
    if (!viewer.shown(state))
        return;
    for (auto _ : state)
        if (!viewer.press(Qt::Key_Home)) {
            state.SkipWithError("the page was not painted after Home");
            return;
        }
}
BENCHMARK(RepaintKey)->Unit(benchmark::kMillisecond);

void filterArgs(benchmark::internal::Benchmark* b) {
    for (int kind = 0; kind < 4; ++kind)
        for (const int count : {32767, 1000000})
            b->Args({kind, count});
    b->ArgNames({"filter", "records"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(Filter)->Apply(filterArgs);
BENCHMARK(FilterBaseline)->Apply(filterArgs);

// ---- the text listing of 1,000,000 records ----

// From the output dialog's "Yaz" to its report, as the user writes the whole list to the file.
void Listing1000000(benchmark::State& state) {
    putList(1000000);
    bench_support::BenchForms forms(benchDir());
    core::Main main;
    combination_list::frmCLPrint w(main, forms);
    w.show();
    for (auto _ : state) {
        w.Text1->setText("1");
        w.Text2->setText("1000000");
        w.Command1_Click();
    }
    state.counters["bytes"] =
        static_cast<double>(forms.files().length(core::kTextFile).value_or(0));
}
BENCHMARK(Listing1000000)->Unit(benchmark::kMillisecond);

// Baseline: the old text file deleted, the records read a chunk at a time, each line formatted
// by hand into a buffer and written through one buffered stream, the size taken.
void Listing1000000Baseline(benchmark::State& state) {
    putList(1000000);
    std::int64_t size = 0;
    for (auto _ : state)
        size = plain::writeListing(pathOf(core::kListFile), pathOf("BASELINE.TXT"),
                                   "SAYISAL LOTO Kombinasyon Listesi [ 18.12.2026 ]", 1, 1000000);
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(Listing1000000Baseline)->Unit(benchmark::kMillisecond);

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
    return bench_support::runWindowBenchmarks(argc, argv, benchDir());
}
