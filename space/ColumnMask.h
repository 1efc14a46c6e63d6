// A column, a draw or a pool of balls as a bit mask: ball b is bit b - 1. Two masks share
// popcount(a & b) balls, so checking a column against a draw is one AND and one popcount.
// The game's shape is a parameter, not a constant: the same code serves 6 of 49 today and
// other games of at most 64 balls later.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace space {

using Mask = std::uint64_t;

struct GameShape {
    int balls; // numbered 1..balls
    int picks; // balls in a column and in a draw
};

inline constexpr GameShape kSayisalLoto{49, 6};

constexpr Mask ballBit(int ball) {
    return Mask{1} << (ball - 1);
}

// Every ball of the game.
constexpr Mask fullMask(const GameShape& game) {
    return game.balls >= 64 ? ~Mask{0} : (Mask{1} << game.balls) - 1;
}

constexpr int ballCount(Mask m) {
    return std::popcount(m);
}

constexpr int sharedBalls(Mask a, Mask b) {
    return std::popcount(a & b);
}

// The mask of the given balls; balls outside 1..64 are left out.
template <class Int> constexpr Mask maskOf(std::span<const Int> balls) {
    Mask m = 0;
    for (Int b : balls)
        if (b >= 1 && b <= 64)
            m |= ballBit(static_cast<int>(b));
    return m;
}

// Writes the balls of m in ascending order into out (room for ballCount(m)); returns the count.
template <class Int> constexpr int ballsOf(Mask m, std::span<Int> out) {
    int n = 0;
    while (m != 0 && static_cast<std::size_t>(n) < out.size()) {
        out[static_cast<std::size_t>(n++)] = static_cast<Int>(std::countr_zero(m) + 1);
        m &= m - 1;
    }
    return n;
}

// C(n, k) for the small numbers of a lotto game; 0 outside 0 <= k <= n.
constexpr std::uint64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    if (k > n - k)
        k = n - k;
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return r;
}

static_assert(binomial(49, 6) == 13'983'816);

} // namespace space
