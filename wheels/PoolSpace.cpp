/*
 * Fills the binomial table and the map from positions to balls on construction; unrank then turns
 * a counter's index back into its m-subset, and toGame a column of positions into game balls.
 */
#include "wheels/PoolSpace.h"

namespace wheels {

PoolSpace::PoolSpace(const Problem& problem)
    : v_(problem.poolSize()), k_(problem.freePicks()), t_(problem.guarantee.t),
      m_(problem.guarantee.m), all_(v_ >= 64 ? ~Mask{0} : (Mask{1} << v_) - 1),
      banko_(problem.banko) {
    int i = 0;
    for (Mask p = problem.pool & ~problem.banko; p != 0; p &= p - 1)
        balls_[static_cast<std::size_t>(i++)] = std::countr_zero(p);
    for (std::size_t n = 0; n < table_.size(); ++n) {
        table_[n][0] = 1;
        for (std::size_t r = 1; r <= n; ++r)
            table_[n][r] = table_[n - 1][r - 1] + (r < n ? table_[n - 1][r] : 0);
    }
}

Mask PoolSpace::unrank(std::uint64_t r) const {
    Mask subset = 0;
    int n = v_;
    // Undoes rank, for r below targets(). With m = 3, r = 5 takes position 4 (C(4, 3) = 4, leaving
    // 1), then 2 (C(2, 2) = 1, leaving 0), then 0, giving {0, 2, 4}.
    for (int i = m_; i >= 1; --i) {
        // the largest position p with C(p, i) <= r
        int p = n - 1;
        while (table_[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] > r)
            --p;
        subset |= Mask{1} << p;
        r -= table_[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
        n = p;
    }
    return subset;
}

Mask PoolSpace::toGame(Mask column) const {
    Mask game = banko_;
    for (; column != 0; column &= column - 1)
        game |= Mask{1} << balls_[static_cast<std::size_t>(std::countr_zero(column))];
    return game;
}

} // namespace wheels
