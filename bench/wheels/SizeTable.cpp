// The table of sizes: for every pool of 7..20 numbers and the guarantees 3 if 3, 4 if 4 and
// 3 if 6, the size the search finds in a given time (10 s unless told), beside the lower bound
// and the plain greedy reference. Every size printed was verified. Takes minutes; not a test.
//   wheels_size_table [seconds per cell] [threads]
#include "GreedyReference.h"

#include "wheels/Search.h"
#include "wheels/Verifier.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int threads = argc > 2 ? std::atoi(argv[2]) : 0;
    std::printf("| pool | guarantee | found | bound | found/bound | greedy | found/greedy | time "
                "to best |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- | --- |\n");
    const wheels::Guarantee guarantees[] = {{3, 3}, {4, 4}, {3, 6}};
    for (const wheels::Guarantee g : guarantees) {
        for (int v = 7; v <= 20; ++v) {
            wheels::Problem p;
            p.pool = (wheels::Mask{1} << v) - 1;
            p.guarantee = g;
            wheels::SearchOptions options;
            options.timeLimit = std::chrono::milliseconds(static_cast<long>(seconds * 1000));
            options.threads = threads;
            options.seed = static_cast<std::uint64_t>(v * 100 + g.t * 10 + g.m);
            std::chrono::milliseconds lastBetter{0};
            std::size_t best = 0;
            const auto result =
                wheels::searchSystem(p, options, {}, [&](const wheels::SearchProgress& at) {
                    if (at.bestSize != best) {
                        best = at.bestSize;
                        lastBetter = at.elapsed;
                    }
                });
            const bool ok = wheels::holeCount(result.columns, p.pool, g) == 0;
            const std::size_t greedy = wheels_bench::greedyReference(v, 6, g.t, g.m).size();
            const auto bound = wheels::lowerBound(p);
            std::printf(
                "| %d | %d if %d | %zu%s | %llu%s | %.2f | %zu | %.2f | %.1f s |\n", v, g.t, g.m,
                result.columns.size(), ok ? "" : " (FAILS)", static_cast<unsigned long long>(bound),
                wheels::boundIsSchoenheim(p) ? "" : "*",
                static_cast<double>(result.columns.size()) / static_cast<double>(bound), greedy,
                static_cast<double>(result.columns.size()) / static_cast<double>(greedy),
                static_cast<double>(lastBetter.count()) / 1000.0);
            std::fflush(stdout);
        }
    }
}
