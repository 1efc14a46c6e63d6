#include "games/Mask.h"

#include <algorithm>

namespace games {
namespace {

struct ChooseTable {
    std::array<std::array<std::uint64_t, kMaxBalls + 1>, kMaxBalls + 1> c{};
    ChooseTable() {
        for (int n = 0; n <= kMaxBalls; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k) {
                const std::uint64_t a = c[n - 1][k - 1];
                const std::uint64_t b = k <= n - 1 ? c[n - 1][k] : 0;
                c[n][k] = a > kTooMany - b ? kTooMany : a + b;
            }
        }
    }
};

const ChooseTable& table() {
    static const ChooseTable t;
    return t;
}

} // namespace

std::vector<int> ballsOf(Mask m) {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(m.count()));
    for (std::uint64_t w = m.lo; w != 0; w &= w - 1)
        out.push_back(std::countr_zero(w) + 1);
    for (std::uint64_t w = m.hi; w != 0; w &= w - 1)
        out.push_back(std::countr_zero(w) + 65);
    return out;
}

std::uint64_t choose(int n, int k) {
    if (n < 0 || k < 0 || k > n || n > kMaxBalls)
        return 0;
    return table().c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// The lexicographic rank is the colex rank of the mirrored column (ball b as n - b) counted from
// the top: k look-ups either way.
std::uint64_t rankOf(Mask column, int n, int k) {
    const auto& c = table().c;
    std::uint64_t colex = 0;
    int j = k;
    // Mirrored, ball b is n - b from 0, and the mirrored balls come in descending order.
    for (std::uint64_t w = column.lo; w != 0; w &= w - 1)
        colex +=
            c[static_cast<std::size_t>(n - 1 - std::countr_zero(w))][static_cast<std::size_t>(j--)];
    for (std::uint64_t w = column.hi; w != 0; w &= w - 1)
        colex += c[static_cast<std::size_t>(n - 65 - std::countr_zero(w))]
                  [static_cast<std::size_t>(j--)];
    return c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] - 1 - colex;
}

Mask columnAt(std::uint64_t rank, int n, int k) {
    std::uint64_t colex = choose(n, k) - 1 - rank;
    Mask m;
    // The mirrored balls from the largest: the largest x with C(x, j) <= colex, for j = k..1.
    int x = n;
    for (int j = k; j >= 1; --j) {
        --x;
        while (choose(x, j) > colex)
            --x;
        colex -= choose(x, j);
        m |= Mask::ball(n - x);
    }
    return m;
}

} // namespace games
