// Building a small guarantee system. A greedy pass gives a first system at once (and, where it
// is cheap, the classic greedy that always takes the column meeting the most open m-subsets
// gives a second); then every core runs its own simulated annealing over a fixed number of
// columns, each column a mask over the pool, the cost being the m-subsets no column meets in t
// balls. When a run covers everything it offers its system and goes on with one column fewer;
// the runs share the best size, so each always works one below it. Every system is checked by
// the verifier before it is kept. A search may instead be given a number of moves: then one run
// works on the calling thread and the clock has no say, so a seed always gives the same system.
#pragma once

#include "wheels/Problem.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

namespace wheels {

struct SearchOptions {
    std::chrono::milliseconds timeLimit{10'000};
    std::uint64_t seed = 1;
    int threads = 0; // 0: one per core
    // Ends the search as soon as a system of at most this many columns is found (0: none).
    std::size_t goal = 0;
    // When non-zero the search ends after this many moves of one run on the calling thread, and
    // timeLimit and threads are not used: the same seed and moves give the same system however
    // fast or busy the machine is.
    std::uint64_t moves = 0;
};

struct SearchProgress {
    std::chrono::milliseconds elapsed{0};
    std::size_t bestSize = 0; // 0 until a first system is found
};

struct SearchResult {
    std::vector<Mask> columns; // sorted; empty when no system was found in time
    bool cancelled = false;
    bool reachedBound = false; // no smaller system can exist
    std::chrono::milliseconds elapsed{0};
};

// Called from the searching thread about every 50 ms (not in a search of moves) and whenever the
// best size falls.
using SearchProgressFn = std::function<void(const SearchProgress&)>;

// The problem must have no refusal. Returns when the time or the moves are up, the lower bound
// or the goal is reached, or stop is requested; the best system found so far is returned in every
// case.
SearchResult searchSystem(const Problem& problem, const SearchOptions& options,
                          std::stop_token stop, const SearchProgressFn& progress = {});

// The greedy first system alone (the columns as game masks); empty when stopped first.
std::vector<Mask> greedySystem(const Problem& problem, std::stop_token stop = {});

} // namespace wheels
