// The main of a benchmark program that opens windows: an offscreen display unless one is set,
// the program's own application object, every registered benchmark, then its work folder gone.
#pragma once

#include "runtime/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace bench_support {

inline int runWindowBenchmarks(int argc, char** argv, const std::filesystem::path& workDir) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    rt::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(workDir);
    return 0;
}

} // namespace bench_support
