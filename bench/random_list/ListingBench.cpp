// Writing the text listing of a full random column file through the output dialog (caption
// progress at the program's pace, on the offscreen platform) beside the same steps taken plainly.
#include "BenchForms.h"
#include "PlainSteps.h"
#include "WindowBenchMain.h"
#include "core/ColumnFile.h"
#include "core/Listing.h"
#include "random_list/frmRLPrint.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr std::int64_t kColumns = 32767;

std::filesystem::path workDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velokran-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

core::ColumnRecord columnOf(std::int64_t n) {
    core::ColumnRecord r;
    r.Mark = 0;
    const auto b = static_cast<std::int16_t>(n % 8);
    const std::int16_t balls[6] = {
        static_cast<std::int16_t>(1 + b),      static_cast<std::int16_t>(10 + b),    19, 27,
        static_cast<std::int16_t>(35 + n % 5), static_cast<std::int16_t>(42 + n % 7)};
    for (int k = 1; k <= 6; ++k)
        r.Balls[static_cast<std::size_t>(k)] = balls[k - 1];
    return r;
}

void writeRandomFile(rt::FileSystem& files) {
    auto file = core::ColumnFile::create(files, core::kRandomFile);
    for (std::int64_t n = 1; n <= kColumns; ++n)
        file->write(n, columnOf(n));
    file->close();
}

// From the output dialog's "Yaz" to its report.
void Listing32767(benchmark::State& state) {
    bench_support::BenchForms forms(workDir());
    writeRandomFile(forms.files());
    core::Main main;
    random_list::frmRLPrint w(main, forms);
    w.show();
    for (auto _ : state)
        w.Command1_Click();
    state.counters["bytes"] =
        static_cast<double>(forms.files().length(core::kTextFile).value_or(0));
}

// Baseline: the old text file deleted, the records read a chunk at a time, each line formatted
// by hand into a buffer and written through one buffered stream, the size taken.
void Listing32767Baseline(benchmark::State& state) {
    rt::DiskFileSystem files(workDir());
    writeRandomFile(files);
    std::int64_t size = 0;
    for (auto _ : state)
        size = plain::writeListing((workDir() / core::kRandomFile).string(),
                                   (workDir() / "BASELINE.TXT").string(),
                                   "Rastgele Kolon Listesi [ 18.12.2026 ] ", 1, kColumns);
    state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK(Listing32767)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Listing32767Baseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return bench_support::runWindowBenchmarks(argc, argv, workDir());
}
