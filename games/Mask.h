// Columns and draws of any game as masks of two words: ball b is bit b - 1 of 128, so the main
// drum of a game may hold up to 128 balls (a second drum, at most 64, has a word of its own).
// Checking a column against a draw stays one AND and one popcount a word. Ranks number the
// columns of n balls of k in lexicographic order through the combinatorial number system; every
// rank of a game fits 64 bits (C(80, 10) = 1,646,492,110,120 does).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace games {

inline constexpr int kMaxBalls = 128;

struct Mask {
    std::uint64_t lo = 0; // balls 1..64
    std::uint64_t hi = 0; // balls 65..128

    static constexpr Mask ball(int b) {
        return b <= 64 ? Mask{std::uint64_t{1} << (b - 1), 0}
                       : Mask{0, std::uint64_t{1} << (b - 65)};
    }
    // Balls 1..n.
    static constexpr Mask first(int n) {
        if (n <= 0)
            return {};
        if (n >= 128)
            return {~std::uint64_t{0}, ~std::uint64_t{0}};
        if (n >= 64)
            return {~std::uint64_t{0}, n == 64 ? 0 : (std::uint64_t{1} << (n - 64)) - 1};
        return {(std::uint64_t{1} << n) - 1, 0};
    }
    constexpr bool has(int b) const {
        return b <= 64 ? (lo >> (b - 1) & 1) != 0 : (hi >> (b - 65) & 1) != 0;
    }
    constexpr int count() const { return std::popcount(lo) + std::popcount(hi); }
    constexpr bool empty() const { return (lo | hi) == 0; }
    constexpr Mask operator&(Mask o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr Mask operator|(Mask o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr Mask operator~() const { return {~lo, ~hi}; }
    constexpr Mask& operator|=(Mask o) { return *this = *this | o; }
    constexpr Mask& operator&=(Mask o) { return *this = *this & o; }
    constexpr bool operator==(const Mask&) const = default;
    // The lowest ball, 0 when empty.
    constexpr int lowest() const {
        return lo != 0 ? std::countr_zero(lo) + 1 : hi != 0 ? std::countr_zero(hi) + 65 : 0;
    }
};

constexpr int shared(Mask a, Mask b) {
    return (a & b).count();
}

template <class Int> constexpr Mask maskOf(std::span<const Int> balls) {
    Mask m;
    for (Int b : balls)
        if (b >= 1 && b <= kMaxBalls)
            m |= Mask::ball(static_cast<int>(b));
    return m;
}

// The balls of m in ascending order.
std::vector<int> ballsOf(Mask m);

// C(n, k) for 0 <= n <= 128 and k <= 128; saturates at UINT64_MAX where it does not fit.
std::uint64_t choose(int n, int k);
inline constexpr std::uint64_t kTooMany = ~std::uint64_t{0};

// The rank of a column of k balls of 1..n (the mask holds exactly k balls of 1..n); the caller
// makes sure C(n, k) fits 64 bits.
std::uint64_t rankOf(Mask column, int n, int k);
// The column of a rank below C(n, k).
Mask columnAt(std::uint64_t rank, int n, int k);

} // namespace games
