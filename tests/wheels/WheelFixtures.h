// Columns written out as balls, and the plain checks the engine's answers are held against.
#pragma once

#include "space/ColumnMask.h"

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace wheels_test {

using space::Mask;

// Takes any number of balls, unlike columnsOf, which wants six a row; a repeated ball sets the
// same bit once.
inline Mask maskOfBalls(std::initializer_list<int> balls) {
    Mask m = 0;
    for (int b : balls)
        m |= space::ballBit(b);
    return m;
}

inline std::vector<Mask> columnsOf(std::initializer_list<std::array<int, 6>> rows) {
    std::vector<Mask> columns;
    for (const auto& row : rows) {
        Mask m = 0;
        for (int b : row)
            m |= space::ballBit(b);
        columns.push_back(m);
    }
    return columns;
}

// Balls 1..n.
inline Mask firstBalls(int n) {
    // Ball 1 is the lowest bit, so n = 3 gives binary 111. Shifting a 64-bit value by 64 is
    // undefined, hence the separate case.
    return n >= 64 ? ~Mask{0} : (Mask{1} << n) - 1;
}

// An empty list gives 0.
inline int bestHits(const std::vector<Mask>& columns, Mask draw) {
    int best = 0;
    for (Mask c : columns)
        best = std::max(best, std::popcount(c & draw));
    return best;
}

// Every size-subset of set, by plain recursion.
template <class F> void eachSubset(Mask set, int size, Mask chosen, F&& f) {
    if (size == 0) {
        f(chosen);
        return;
    }
    // Takes the lowest ball left, then recurses on the higher ones only, so each subset comes once
    // and in ascending order: {1, 2}, {1, 3}, {2, 3} for pairs of 1 to 3. A set with too few balls
    // never reaches f.
    for (Mask s = set; s != 0; s &= s - 1) {
        const Mask bit = s & (~s + 1);
        eachSubset(s & ~bit, size - 1, chosen | bit, f);
    }
}

// A proven-minimal system: 15 columns on 1..12 that meet every triple of 1..12 in full.
inline std::vector<Mask> fifteenOfTwelve() {
    // The 15 columns hold 15 * 20 = 300 triples for the 220 there are, so some overlap. Callers
    // rely on the order too: one test damages the second row.
    return columnsOf({{1, 2, 4, 7, 8, 10},
                      {2, 5, 6, 7, 8, 10},
                      {1, 3, 4, 6, 9, 10},
                      {2, 3, 5, 6, 9, 10},
                      {2, 3, 4, 6, 7, 11},
                      {1, 2, 5, 8, 9, 11},
                      {1, 3, 5, 7, 10, 11},
                      {4, 6, 8, 9, 10, 11},
                      {1, 2, 3, 6, 8, 12},
                      {2, 4, 5, 7, 9, 12},
                      {3, 4, 5, 8, 10, 12},
                      {1, 6, 7, 9, 10, 12},
                      {1, 4, 5, 6, 11, 12},
                      {3, 7, 8, 9, 11, 12},
                      {1, 2, 5, 10, 11, 12}});
}

} // namespace wheels_test
