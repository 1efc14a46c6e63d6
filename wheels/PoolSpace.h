// The pool as positions 0..v-1, with the m-subsets of the pool ranked in the combinatorial
// number system, so the search keeps one counter per m-subset in a plain array.
#pragma once

#include "wheels/Problem.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace wheels {

class PoolSpace {
public:
    explicit PoolSpace(const Problem& problem);

    int v() const { return v_; }
    int k() const { return k_; }
    int t() const { return t_; }
    int m() const { return m_; }
    Mask all() const { return all_; }
    std::uint64_t targets() const { return choose(v_, m_); }

    std::uint64_t choose(int n, int r) const {
        return n < 0 || r < 0 || r > n
                   ? 0
                   : table_[static_cast<std::size_t>(n)][static_cast<std::size_t>(r)];
    }
    // The rank of an m-subset of positions (colex).
    std::uint32_t rank(Mask subset) const {
        std::uint64_t r = 0;
        int i = 1;
        for (; subset != 0; subset &= subset - 1, ++i)
            r += table_[static_cast<std::size_t>(std::countr_zero(subset))]
                       [static_cast<std::size_t>(i)];
        return static_cast<std::uint32_t>(r);
    }
    Mask unrank(std::uint64_t r) const;

    // The game column of a column over positions: the banko balls and the pool balls.
    Mask toGame(Mask column) const;

private:
    int v_, k_, t_, m_;
    Mask all_, banko_;
    std::array<int, 64> balls_{};
    std::array<std::array<std::uint64_t, 65>, 65> table_{};
};

// Calls f(subset) for every subset of `size` balls of `set`. The search spends most of its time
// here, so the small sizes go without the index arrays.
template <class F> void forEachSubset(Mask set, int size, F&& f) {
    if (size == 0) {
        f(Mask{0});
        return;
    }
    if (size == 1) {
        for (Mask s = set; s != 0; s &= s - 1)
            f(s & (~s + 1));
        return;
    }
    std::array<Mask, 64> bits; // only the first n are set
    int n = 0;
    for (Mask s = set; s != 0; s &= s - 1)
        bits[static_cast<std::size_t>(n++)] = s & (~s + 1);
    if (size < 0 || size > n)
        return;
    std::array<int, 64> idx;
    for (int i = 0; i < size; ++i)
        idx[static_cast<std::size_t>(i)] = i;
    while (true) {
        Mask sub = 0;
        for (int i = 0; i < size; ++i)
            sub |= bits[static_cast<std::size_t>(idx[static_cast<std::size_t>(i)])];
        f(sub);
        int i = size - 1;
        while (i >= 0 && idx[static_cast<std::size_t>(i)] == n - size + i)
            --i;
        if (i < 0)
            return;
        ++idx[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < size; ++j)
            idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
    }
}

// Every m-subset of the pool that the column (of any size) meets in at least t balls.
template <class F> void forEachCovered(const PoolSpace& space, Mask column, F&& f) {
    const Mask outside = space.all() & ~column;
    const int size = std::popcount(column);
    for (int i = space.t(); i <= size && i <= space.m(); ++i)
        forEachSubset(column, i, [&](Mask a) {
            forEachSubset(outside, space.m() - i, [&](Mask b) { f(a | b); });
        });
}

} // namespace wheels
