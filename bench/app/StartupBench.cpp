// The program's start beside a bare Qt window's: each iteration starts the process, waits for its
// first window to paint (QuitWhenShown is preloaded into both) and for it to end. The time is the
// whole process's; the median peak memory of the starts is a counter of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKb = 0;
};

Run runOnce(const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("LD_PRELOAD="))
            env.emplace_back(*e);
    env.emplace_back("LD_PRELOAD=" VELOKRAN_QUIT_SHIM);
    if (!std::getenv("QT_QPA_PLATFORM"))
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (failed)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void timeStarts(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<long> peaks;
    for (auto _ : state) {
        const Run run = runOnce(args);
        if (!run.ok) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(run.seconds);
        peaks.push_back(run.peakKb);
    }
    // The median start's peak: one start that met a busy machine says little of the program.
    std::sort(peaks.begin(), peaks.end());
    if (!peaks.empty())
        state.counters["peak_rss_kb"] = static_cast<double>(peaks[peaks.size() / 2]);
}

void BM_StartToMainWindow(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "velokran-start-bench";
    std::filesystem::create_directories(folder);
    timeStarts(state, {VELOKRAN_PROGRAM, "--dir", folder.string()});
    std::filesystem::remove_all(folder);
}

void BM_StartToMainWindowBaseline(benchmark::State& state) {
    timeStarts(state, {VELOKRAN_BARE_WINDOW});
}

BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartToMainWindowBaseline)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

BENCHMARK_MAIN();
