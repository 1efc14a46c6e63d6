/*
 * Tells whether a problem can be searched and how many columns its answer needs at least.
 * refusalOf reports the first test that fails, and the bounds expect a problem it accepts: t <=
 * freePicks() keeps the divisors in lowerBound above zero.
 */
#include "wheels/Problem.h"

namespace wheels {

using space::binomial;

std::optional<Refusal> refusalOf(const Problem& problem) {
    const GameShape& game = problem.game;
    if (((problem.pool | problem.banko) & ~space::fullMask(game)) != 0)
        return Refusal::PoolOutsideGame;
    if (problem.freePicks() < 1)
        return Refusal::NoRoom;
    if (problem.poolSize() < problem.freePicks())
        return Refusal::PoolTooSmall;
    const Guarantee g = problem.guarantee;
    if (g.t < 1 || g.t > g.m || g.m > problem.drawSize())
        return Refusal::BadGuarantee;
    if (g.t > problem.freePicks())
        return Refusal::TooManyHits;
    if (g.m > problem.poolSize())
        return Refusal::PoolBelowDrawn;
    if (binomial(problem.poolSize(), g.m) > kMaxTargets)
        return Refusal::TooLarge;
    return std::nullopt;
}

std::uint64_t fullSystemSize(const Problem& problem) {
    return binomial(problem.poolSize(), problem.freePicks());
}

bool boundIsSchoenheim(const Problem& problem) {
    return problem.guarantee.t == problem.guarantee.m;
}

std::uint64_t lowerBound(const Problem& problem) {
    const int v = problem.poolSize();
    const int k = problem.freePicks();
    const int t = problem.guarantee.t;
    const int m = problem.guarantee.m;
    if (boundIsSchoenheim(problem)) {
        // ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1))))
        std::uint64_t b = 1;
        // Works from the innermost fraction outwards, rounding up each time. For v = 10, k = 6, t
        // = 3: 8 / 4 = 2, then 9 * 2 / 5 gives 4, then 10 * 4 / 6 gives 7.
        for (int i = t - 1; i >= 0; --i) {
            const auto num = static_cast<std::uint64_t>(v - i) * b;
            const auto den = static_cast<std::uint64_t>(k - i);
            b = (num + den - 1) / den;
        }
        return b;
    }
    std::uint64_t perColumn = 0;
    // Counts the m-subsets one column covers, by the i balls they share with it. For v = 10, k =
    // 6, t = 3, m = 4 that is 20 * 4 + 15 * 1 = 95 of 210, so at least 3 columns.
    for (int i = t; i <= k && i <= m; ++i)
        perColumn += binomial(k, i) * binomial(v - k, m - i);
    const std::uint64_t all = binomial(v, m);
    const std::uint64_t b = perColumn == 0 ? 1 : (all + perColumn - 1) / perColumn;
    return b < 1 ? 1 : b;
}

} // namespace wheels
