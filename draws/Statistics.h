// Statistics of drawn numbers beside what a fair draw gives: how often each number came, how
// long ago it last came, how often each pair came together, and the distributions of the sum,
// of the odd numbers and of the low numbers beside their exact fair-draw distributions (counted
// over every possible draw, not simulated). A chi-square test says whether the frequencies stray
// from a fair draw further than chance would take them.
//
// Every function works on one drum of a game: the draws are the balls that drum gave, each a set
// of drum.drawn of 1..drum.balls. The main drum (game.main), a second drum and a Joker (one ball
// of the main drum's numbers a draw, extraDrum) are each such a drum.
#pragma once

#include "games/Game.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace draws {

// The fair draws of a game reach C(80, 22), past 64 bits; every C(n, k) of n <= 128 fits here.
using Ways = unsigned __int128;

struct Frequencies {
    std::vector<std::int64_t> count; // [ball], 1..balls; [0] unused
    double expected = 0;             // per ball, in a fair draw
};
Frequencies frequencies(std::span<const games::Mask> draws, const games::Drum& drum);

// gap[ball]: how many draws ago the ball last came (0: in the newest draw); draws.size() when it
// never came. draws run oldest first.
std::vector<std::int64_t> gaps(std::span<const games::Mask> draws, const games::Drum& drum);

// pairs[a * (balls + 1) + b] for 1 <= a, b <= balls: how often a and b came together.
std::vector<std::int64_t> pairCounts(std::span<const games::Mask> draws, const games::Drum& drum);

// A distribution of a value over draws: observed counts beside the fair draw's.
struct Distribution {
    int first = 0; // the value of index 0
    std::vector<std::int64_t> observed;
    std::vector<Ways> outcomes; // fair: the draws of all C(balls, drawn) with the value
    Ways total = 0;             // C(balls, drawn)
    // The fair draw's share of the value, 0..1.
    double share(std::size_t i) const {
        return total ? static_cast<double>(static_cast<long double>(outcomes[i]) /
                                           static_cast<long double>(total))
                     : 0.0;
    }
    double expectedCount(std::size_t i, std::int64_t draws) const {
        return share(i) * static_cast<double>(draws);
    }
};
Distribution sumDistribution(std::span<const games::Mask> draws, const games::Drum& drum);
Distribution oddDistribution(std::span<const games::Mask> draws, const games::Drum& drum);
// The numbers of the lower half (1..24 of 49, 1..40 of 80).
Distribution lowDistribution(std::span<const games::Mask> draws, const games::Drum& drum);

// C(n, k) exactly, for 0 <= n <= 128.
Ways ways(int n, int k);

struct ChiSquare {
    double statistic = 0;
    int degrees = 0;
    double pValue = 1;
    bool enough = false; // enough draws for the test to say anything
};
// Pearson's statistic over the ball counts, scaled by (balls - 1) / (balls - drawn): the balls
// of one draw are distinct, which makes the plain sum smaller than a chi-square of balls - 1
// degrees by that factor.
ChiSquare chiSquare(const Frequencies& f, std::int64_t drawCount, const games::Drum& drum);
// One plain Turkish sentence on what the test says.
std::string chiSquareSentence(const ChiSquare& test);

// The upper tail of the chi-square distribution, P(X >= x).
double chiSquareTail(double x, int degrees);

// The drum after a game's main drum as the statistics see it: the second drum, or the Joker as one
// ball a draw of the main drum's numbers; balls 0 when the game has neither.
games::Drum extraDrum(const games::Game& game);
std::vector<games::Mask> mainBalls(std::span<const games::Draw> draws);
// The second drum's balls or the Joker of each draw that has them, oldest first.
std::vector<games::Mask> extraBalls(std::span<const games::Draw> draws, const games::Game& game);

} // namespace draws
