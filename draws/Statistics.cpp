#include "draws/Statistics.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace draws {

namespace {

std::size_t idx(int v) {
    return static_cast<std::size_t>(v);
}

template <class F> void forBalls(space::Mask m, F&& f) {
    while (m) {
        f(std::countr_zero(m) + 1);
        m &= m - 1;
    }
}

} // namespace

Frequencies frequencies(std::span<const space::Mask> draws, const space::GameShape& game) {
    Frequencies f;
    f.count.assign(idx(game.balls + 1), 0);
    for (space::Mask d : draws)
        forBalls(d, [&](int b) { ++f.count[idx(b)]; });
    f.expected = static_cast<double>(draws.size()) * game.picks / game.balls;
    return f;
}

std::vector<std::int64_t> gaps(std::span<const space::Mask> draws, const space::GameShape& game) {
    const auto n = static_cast<std::int64_t>(draws.size());
    std::vector<std::int64_t> gap(idx(game.balls + 1), n);
    space::Mask seen = 0;
    const space::Mask all = space::fullMask(game);
    for (std::int64_t i = n - 1; i >= 0 && seen != all; --i) {
        forBalls(draws[static_cast<std::size_t>(i)] & ~seen,
                 [&](int b) { gap[idx(b)] = n - 1 - i; });
        seen |= draws[static_cast<std::size_t>(i)];
    }
    gap[0] = 0;
    return gap;
}

std::vector<std::int64_t> pairCounts(std::span<const space::Mask> draws,
                                     const space::GameShape& game) {
    const std::size_t w = idx(game.balls + 1);
    std::vector<std::int64_t> pairs(w * w, 0);
    for (space::Mask d : draws)
        forBalls(d, [&](int a) {
            forBalls(d & ~space::ballBit(a), [&](int b) { ++pairs[idx(a) * w + idx(b)]; });
        });
    return pairs;
}

namespace {

// counts[k][s]: the sets of k balls of 1..balls whose sum is s.
std::vector<std::uint64_t> exactSums(const space::GameShape& game, int& lowest) {
    const int k = game.picks;
    const int maxSum = k * game.balls;
    std::vector<std::vector<std::uint64_t>> ways(idx(k + 1),
                                                 std::vector<std::uint64_t>(idx(maxSum + 1), 0));
    ways[0][0] = 1;
    for (int b = 1; b <= game.balls; ++b)
        for (int j = std::min(k, b); j >= 1; --j)
            for (int s = maxSum; s >= b; --s)
                ways[idx(j)][idx(s)] += ways[idx(j - 1)][idx(s - b)];
    lowest = k * (k + 1) / 2;
    const int highest = k * (2 * game.balls - k + 1) / 2;
    return {ways[idx(k)].begin() + lowest, ways[idx(k)].begin() + highest + 1};
}

// Draws holding k of the `group` balls of a kind, k = 0..picks.
Distribution hypergeometric(int group, const space::GameShape& game) {
    Distribution d;
    d.total = space::binomial(game.balls, game.picks);
    for (int k = 0; k <= game.picks; ++k)
        d.outcomes.push_back(space::binomial(group, k) *
                             space::binomial(game.balls - group, game.picks - k));
    d.observed.assign(d.outcomes.size(), 0);
    return d;
}

space::Mask oddMask(const space::GameShape& game) {
    space::Mask m = 0;
    for (int b = 1; b <= game.balls; b += 2)
        m |= space::ballBit(b);
    return m;
}

} // namespace

Distribution sumDistribution(std::span<const space::Mask> draws, const space::GameShape& game) {
    Distribution d;
    d.outcomes = exactSums(game, d.first);
    d.total = space::binomial(game.balls, game.picks);
    d.observed.assign(d.outcomes.size(), 0);
    for (space::Mask m : draws) {
        int sum = 0;
        forBalls(m, [&](int b) { sum += b; });
        const int i = sum - d.first;
        if (i >= 0 && idx(i) < d.observed.size())
            ++d.observed[idx(i)];
    }
    return d;
}

Distribution oddDistribution(std::span<const space::Mask> draws, const space::GameShape& game) {
    Distribution d = hypergeometric((game.balls + 1) / 2, game);
    const space::Mask odd = oddMask(game);
    for (space::Mask m : draws)
        ++d.observed[idx(std::min(space::sharedBalls(m, odd), game.picks))];
    return d;
}

Distribution lowDistribution(std::span<const space::Mask> draws, const space::GameShape& game) {
    const int low = game.balls / 2;
    Distribution d = hypergeometric(low, game);
    const space::Mask lowMask = space::fullMask({low, game.picks});
    for (space::Mask m : draws)
        ++d.observed[idx(std::min(space::sharedBalls(m, lowMask), game.picks))];
    return d;
}

namespace {

// The regularized lower incomplete gamma function P(a, x) by its series, for x < a + 1.
double gammaSeries(double a, double x) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 1000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * 1e-15)
            break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// The regularized upper incomplete gamma function Q(a, x) by its continued fraction (Lentz), for
// x >= a + 1.
double gammaFraction(double a, double x) {
    constexpr double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15)
            break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double chiSquareTail(double x, int degrees) {
    if (x <= 0 || degrees <= 0)
        return 1;
    const double a = degrees / 2.0, half = x / 2;
    return half < a + 1 ? 1 - gammaSeries(a, half) : gammaFraction(a, half);
}

ChiSquare chiSquare(const Frequencies& f, std::int64_t drawCount, const space::GameShape& game) {
    ChiSquare t;
    t.degrees = game.balls - 1;
    // The usual rule: every expected count at least 5.
    t.enough = drawCount > 0 && f.expected >= 5;
    if (drawCount <= 0 || f.expected <= 0)
        return t;
    double sum = 0;
    for (int b = 1; b <= game.balls; ++b) {
        const double diff = static_cast<double>(f.count[idx(b)]) - f.expected;
        sum += diff * diff / f.expected;
    }
    t.statistic = sum * (game.balls - 1) / (game.balls - game.picks);
    t.pValue = chiSquareTail(t.statistic, t.degrees);
    return t;
}

std::string chiSquareSentence(const ChiSquare& test) {
    if (!test.enough)
        return "Test için çekiliş sayısı az; sayıların sıklıkları şimdilik bir şey söylemez. "
               "Geçmiş çekilişler hiçbir sayıyı daha olası kılmaz.";
    char p[32] = {};
    std::snprintf(p, sizeof p, "%.4f", test.pValue);
    for (char& c : p)
        if (c == '.')
            c = ','; // a Turkish decimal comma, as the window shows every figure
    if (test.pValue < 0.01)
        return std::string("p = ") + p +
               ": sıklıklar adil bir çekilişten beklenenden çok sapıyor; bu yalnızca çekiliş "
               "makinesinin denetlenmesi gerektiğini söyler, hiçbir sayıyı daha olası kılmaz.";
    return std::string("p = ") + p +
           ": sıklıklar adil bir çekilişle uyumlu. Geçmiş çekilişler hiçbir sayıyı daha olası "
           "kılmaz; her çekilişte her sayının şansı aynıdır.";
}

} // namespace draws
