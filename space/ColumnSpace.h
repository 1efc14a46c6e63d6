// Every column of a game, numbered in ascending (lexicographic) order: rank 0 is 1 2 3 4 5 6,
// rank 13,983,815 is 44 45 46 47 48 49 for the 6/49 game. Ranks come from the combinatorial
// number system, so a rank and its column convert both ways in a few table look-ups, and a set of
// columns can be a bitmap over the ranks (ColumnSet.h).
#pragma once

#include "space/ColumnMask.h"

#include <array>
#include <cstdint>

namespace space {

using Rank = std::uint64_t;

class ColumnSpace {
public:
    // The shape must have 1 <= picks <= balls <= 64.
    explicit ColumnSpace(const GameShape& game);

    const GameShape& game() const { return game_; }
    // The number of columns of the game.
    Rank size() const { return size_; }
    // C(n, k) from the space's table, for 0 <= n, k <= 64.
    std::uint64_t choose(int n, int k) const {
        return k < 0 || k > n ? 0
                              : table_[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    }

    // The rank of a column of exactly picks balls of the game.
    Rank rankOf(Mask column) const;
    // The column of a rank below size().
    Mask columnAt(Rank rank) const;

    // Calls leaf(rank, column, sum) for every column whose balls all lie in allowed and that holds
    // every ball of required, in rank order. leaf may return false to stop the walk.
    template <class Leaf> void walk(Mask allowed, Mask required, Leaf&& leaf) const {
        const int n = game_.balls;
        walkPrefixes(allowed, required, [&](Rank first, Mask prefix, int sum, int from) {
            for (int b = from; b < n; ++b) {
                const Mask column = prefix | Mask{1} << b;
                if ((allowed & Mask{1} << b) != 0 && (required & ~column) == 0 &&
                    !leaf(first + static_cast<Rank>(b - from), column, sum + b + 1))
                    return false;
            }
            return true;
        });
    }

    // The walk by the columns' first picks - 1 balls: f(first, prefix, sum, from) for every prefix
    // of balls in allowed that can still be completed to hold required, in rank order. The columns
    // of a prefix are prefix plus one ball of index from..balls - 1 (0-based), with consecutive
    // ranks from first; sum is the prefix's ball sum. Subtrees that cannot qualify are skipped
    // whole, so a small bag costs little. f may return false to stop the walk.
    template <class F> void walkPrefixes(Mask allowed, Mask required, F&& f) const {
        Walk<F> w{*this, allowed & fullMask(game_), required, f};
        w.run();
    }

private:
    template <class F> struct Walk {
        const ColumnSpace& space;
        Mask allowed;
        Mask required;
        F& f;
        bool stopped = false;

        void run() {
            if ((required & ~allowed) != 0)
                return;
            descend(0, 0, 0, 0, 0);
        }
        // Chooses the ball of position level (0-based) from ball index `from` on; rank is the
        // rank of the first column below this prefix.
        void descend(int level, int from, Mask prefix, int sum, Rank rank) {
            const int n = space.game_.balls;
            const int k = space.game_.picks;
            if (level == k - 1) { // only for a game of one pick
                stopped = !f(rank, prefix, sum, from);
                return;
            }
            const int left = k - 1 - level; // balls still to choose after this one
            for (int b = from; b <= n - 1 - left && !stopped; ++b) {
                const Mask bit = Mask{1} << b;
                // Every ball of required below b must already be in the prefix.
                if ((required & (bit - 1) & ~prefix) != 0)
                    return;
                if ((allowed & bit) != 0 &&
                    std::popcount(required & ~(prefix | bit) & ~((bit << 1) - 1)) <= left) {
                    if (left == 1)
                        stopped = !f(rank, prefix | bit, sum + b + 1, b + 1);
                    else
                        descend(level + 1, b + 1, prefix | bit, sum + b + 1, rank);
                }
                rank += space.choose(n - 1 - b, left);
            }
        }
    };

    GameShape game_;
    Rank size_;
    std::array<std::array<std::uint64_t, 65>, 65> table_{};
};

} // namespace space
