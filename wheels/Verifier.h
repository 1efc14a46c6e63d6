// The exhaustive check of a list of columns. Every question here ("does every m-subset of the
// pool meet a column in t balls?", "over all draws, how often is the best column worth h hits?")
// is answered by one walk over the subsets of a set of balls, ascending, that keeps each
// column's hits so far and, for every h, the union of the columns with at least h hits. The
// walk's last level is then counted with a few popcounts instead of visited, so all 13,983,816
// draws of 6 from 49 cost about as much as the 1,906,884 subsets of 5.
#pragma once

#include "wheels/Problem.h"

#include <cstdint>
#include <span>
#include <vector>

namespace wheels {

// counts[j][h]: how many j-subsets of the universe (j = 0..maxSize) have their best column
// at h hits (h = 0..maxSize).
struct SubsetHistogram {
    std::vector<std::vector<std::uint64_t>> counts;
    std::uint64_t subsetsWithBestBelow(int size, int hits) const;
};

SubsetHistogram subsetHistogram(std::span<const Mask> columns, Mask universe, int maxSize);

// How many m-subsets of the pool have no column with t of their balls.
std::uint64_t holeCount(std::span<const Mask> columns, Mask pool, Guarantee g);
// The first (ascending order) at most `limit` such subsets.
std::vector<Mask> firstHoles(std::span<const Mask> columns, Mask pool, Guarantee g,
                             std::size_t limit);

// For m = 1..min(picks, pool size): the most hits t that every m-subset of the pool meets in
// some column (0 when some m-subset meets none), indexed by m ([0] is unused).
std::vector<int> strongestGuarantees(std::span<const Mask> columns, Mask pool, int picks);

// Over every draw of the game: draws[h] is how many have their best column at h hits.
struct DrawDistribution {
    std::vector<std::uint64_t> draws; // h = 0..picks
    std::uint64_t total() const;
};

DrawDistribution drawDistribution(std::span<const Mask> columns, const GameShape& game);

} // namespace wheels
