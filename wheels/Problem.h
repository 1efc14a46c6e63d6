// What a guarantee system is asked to do: a pool of numbers, the banko balls every column holds,
// and the guarantee "t if m" (at least t hits in some column whenever m drawn numbers fall in the
// pool). The game's shape is a parameter, so the same engine serves 6 of 49 and other games.
#pragma once

#include "space/ColumnMask.h"

#include <cstdint>
#include <optional>

namespace wheels {

using space::GameShape;
using space::Mask;

struct Guarantee {
    int t = 3; // hits guaranteed
    int m = 3; // drawn numbers in the pool
    bool operator==(const Guarantee&) const = default;
};

struct Problem {
    GameShape game = space::kSayisalLoto;
    Mask pool = 0;  // the numbers the columns are filled from; banko balls are left out of it
    Mask banko = 0; // in every column
    Guarantee guarantee;
    // Balls a draw holds when the game draws more than a column holds (On Numara's 22 against
    // columns of 10); 0 when a draw is a column's size.
    int drawn = 0;

    int poolSize() const { return space::ballCount(pool & ~banko); }
    int bankoCount() const { return space::ballCount(banko); }
    // Pool balls in a column beside the banko balls.
    int freePicks() const { return game.picks - bankoCount(); }
    int drawSize() const { return drawn > 0 ? drawn : game.picks; }
};

enum class Refusal {
    PoolTooSmall,    // fewer numbers than a column needs
    PoolOutsideGame, // a number outside the game's balls
    NoRoom,          // the banko balls fill the column
    BadGuarantee,    // not 1 <= t <= m <= the balls of a draw
    TooManyHits,     // t above the pool balls of a column
    PoolBelowDrawn,  // fewer pool numbers than m: the case never happens
    TooLarge,        // more m-subsets than the search can hold
};

// Why the problem cannot be searched; empty when it can.
std::optional<Refusal> refusalOf(const Problem& problem);

// The most m-subsets of the pool the search holds in memory at once.
inline constexpr std::uint64_t kMaxTargets = 20'000'000;

// C(v, k): every column of the pool, the system that surely meets every guarantee.
std::uint64_t fullSystemSize(const Problem& problem);

// A lower bound on the columns of any system: the Schönheim bound when t = m (a covering), and
// otherwise the larger of the counting bound (m-subsets over what one column covers) and 1.
std::uint64_t lowerBound(const Problem& problem);
// True when the bound is the Schönheim bound, which is often reached for small pools.
bool boundIsSchoenheim(const Problem& problem);

} // namespace wheels
