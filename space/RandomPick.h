// Columns drawn at random from a set, each at most once: the list without repeats that drawing
// one column at a time cannot give.
#pragma once

#include "space/ColumnSet.h"

#include <random>

namespace space {

// k members of from (k at most its count), every k-subset equally likely; the result is a set,
// so its columns come out in ascending order.
ColumnSet pickRandom(const ColumnSet& from, Rank k, std::mt19937_64& random);

} // namespace space
