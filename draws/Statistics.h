// Statistics of drawn numbers beside what a fair draw gives: how often each number came, how
// long ago it last came, how often each pair came together, and the distributions of the sum,
// of the odd numbers and of the low numbers beside their exact fair-draw distributions (counted
// over every possible draw, not simulated). A chi-square test says whether the frequencies stray
// from a fair draw further than chance would take them.
#pragma once

#include "space/ColumnMask.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace draws {

struct Frequencies {
    std::vector<std::int64_t> count; // [ball], 1..balls; [0] unused
    double expected = 0;             // per ball, in a fair draw
};
Frequencies frequencies(std::span<const space::Mask> draws, const space::GameShape& game);

// gap[ball]: how many draws ago the ball last came (0: in the newest draw); draws.size() when it
// never came. draws run oldest first.
std::vector<std::int64_t> gaps(std::span<const space::Mask> draws, const space::GameShape& game);

// pairs[a * (balls + 1) + b] for 1 <= a, b <= balls: how often a and b came together.
std::vector<std::int64_t> pairCounts(std::span<const space::Mask> draws,
                                     const space::GameShape& game);

// A distribution of a value over draws: observed counts beside the fair draw's.
struct Distribution {
    int first = 0; // the value of index 0
    std::vector<std::int64_t> observed;
    std::vector<std::uint64_t> outcomes; // fair: the draws of all C(balls, picks) with the value
    std::uint64_t total = 0;             // C(balls, picks)
    double expectedCount(std::size_t i, std::int64_t draws) const {
        return total ? static_cast<double>(outcomes[i]) / static_cast<double>(total) *
                           static_cast<double>(draws)
                     : 0.0;
    }
};
Distribution sumDistribution(std::span<const space::Mask> draws, const space::GameShape& game);
Distribution oddDistribution(std::span<const space::Mask> draws, const space::GameShape& game);
// The numbers of the lower half (1..24 of 49).
Distribution lowDistribution(std::span<const space::Mask> draws, const space::GameShape& game);

struct ChiSquare {
    double statistic = 0;
    int degrees = 0;
    double pValue = 1;
    bool enough = false; // enough draws for the test to say anything
};
// Pearson's statistic over the ball counts, scaled by (balls - 1) / (balls - picks): the balls
// of one draw are distinct, which makes the plain sum smaller than a chi-square of balls - 1
// degrees by that factor.
ChiSquare chiSquare(const Frequencies& f, std::int64_t drawCount, const space::GameShape& game);
// One plain Turkish sentence on what the test says.
std::string chiSquareSentence(const ChiSquare& test);

// The upper tail of the chi-square distribution, P(X >= x).
double chiSquareTail(double x, int degrees);

} // namespace draws
