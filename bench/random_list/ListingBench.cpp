// Writing the text listing of a full random column file: through the output dialog's own write
// path (caption progress at the program's pace, on the offscreen platform) beside formatting the
// same lines into one buffered std::ofstream with no progress. Prints the ratio of the two.
#include "BenchForms.h"
#include "core/ColumnFile.h"
#include "core/Listing.h"
#include "random_list/frmRLPrint.h"
#include "runtime/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

void Listing32767Baseline(benchmark::State& state) {
    std::vector<core::ColumnRecord> records;
    for (std::int64_t n = 1; n <= kColumns; ++n)
        records.push_back(columnOf(n));
    const auto path = workDir() / "VELOKRAN.BASE";
    const int width = static_cast<int>(std::to_string(kColumns).size());
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << core::kListingTitle << "\r\nRastgele Kolon Listesi [ 18.12.2026 ] \r\n\r\n";
        for (std::int64_t n = 1; n <= kColumns; ++n)
            out << core::columnLine(n, width, records[static_cast<std::size_t>(n - 1)]) << "\r\n";
        out << "\r\n" << core::totalLine(kColumns) << "\r\n";
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

BENCHMARK(Listing32767)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Listing32767Baseline)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each benchmark's time per iteration to print their ratio at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                times[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                     run.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::pair<double, double>> times; // real, CPU
};

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    rt::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto dialog = reporter.times.find("Listing32767");
    const auto plain = reporter.times.find("Listing32767Baseline");
    if (dialog != reporter.times.end() && plain != reporter.times.end() &&
        plain->second.first > 0 && plain->second.second > 0)
        std::cout << "ratio (dialog / ofstream) = " << dialog->second.first / plain->second.first
                  << " real, " << dialog->second.second / plain->second.second << " CPU\n";
    std::filesystem::remove_all(workDir());
    return 0;
}
