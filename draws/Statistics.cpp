/*
 * Counts what a drum gave and sets it beside exact fair-draw figures. Draws come in as masks of
 * balls; frequencies() feeds chiSquare(), whose result chiSquareSentence() puts into words. The
 * distributions take their fair side from ways() or from exactSums() and their observed side from
 * the draws. extraDrum() and extraBalls() recast a Joker or second drum as a drum with draws of
 * its own, so the same functions serve it.
 */
#include "draws/Statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace draws {

namespace {

std::size_t idx(int v) {
    return static_cast<std::size_t>(v);
}

template <class F> void forBalls(games::Mask m, F&& f) {
    // w &= w - 1 drops the lowest set bit, so the balls come in rising order. Bit 0 of the low
    // word is ball 1, bit 0 of the high word ball 65.
    for (std::uint64_t w = m.lo; w; w &= w - 1)
        f(std::countr_zero(w) + 1);
    for (std::uint64_t w = m.hi; w; w &= w - 1)
        f(std::countr_zero(w) + 65);
}

} // namespace

Ways ways(int n, int k) {
    // Pascal's triangle up to 128: C(128, 64) < 2^125.
    static const auto triangle = [] {
        // The table is filled once, at the first call. Row 0 runs no inner step, so t[i - 1] is
        // never read before the first row.
        std::vector<std::array<Ways, games::kMaxBalls + 1>> t(games::kMaxBalls + 1);
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i].fill(0);
            t[i][0] = 1;
            for (std::size_t j = 1; j <= i; ++j)
                t[i][j] = t[i - 1][j - 1] + (j < i ? t[i - 1][j] : 0);
        }
        return t;
    }();
    // Impossible choices count 0 rather than fail, and hypergeometric() leans on that: with 3 odd
    // balls in a drum, 4 odd ones can be drawn in 0 ways.
    if (n < 0 || k < 0 || k > n || n > games::kMaxBalls)
        return 0;
    return triangle[idx(n)][idx(k)];
}

Frequencies frequencies(std::span<const games::Mask> draws, const games::Drum& drum) {
    Frequencies f;
    // One place more than the balls, so a ball is its own index.
    f.count.assign(idx(drum.balls + 1), 0);
    // Cutting the mask to the drum keeps each index inside count.
    for (const games::Mask& d : draws)
        forBalls(d & games::Mask::first(drum.balls), [&](int b) { ++f.count[idx(b)]; });
    // 100 draws of 6 of 49 give 600 / 49, about 12.24 for each ball.
    f.expected = drum.balls > 0 ? static_cast<double>(draws.size()) * drum.drawn / drum.balls : 0.0;
    return f;
}

std::vector<std::int64_t> gaps(std::span<const games::Mask> draws, const games::Drum& drum) {
    const auto n = static_cast<std::int64_t>(draws.size());
    // n stands for a ball that never came; gapTable() tests for it.
    std::vector<std::int64_t> gap(idx(drum.balls + 1), n);
    const games::Mask all = games::Mask::first(drum.balls);
    games::Mask seen;
    for (std::int64_t i = n - 1; i >= 0 && seen != all; --i) {
        const games::Mask d = draws[static_cast<std::size_t>(i)] & all;
        // Going back from the newest draw, a ball is written at its first sight and then masked
        // out by seen. With 10 draws, one last seen at index 7 gets 10 - 1 - 7 = 2.
        forBalls(d & ~seen, [&](int b) { gap[idx(b)] = n - 1 - i; });
        seen |= d;
    }
    gap[0] = 0;
    return gap;
}

std::vector<std::int64_t> pairCounts(std::span<const games::Mask> draws, const games::Drum& drum) {
    const std::size_t w = idx(drum.balls + 1);
    std::vector<std::int64_t> pairs(w * w, 0);
    std::vector<int> balls;
    for (const games::Mask& d : draws) {
        balls.clear();
        forBalls(d & games::Mask::first(drum.balls), [&](int b) { balls.push_back(b); });
        for (std::size_t i = 0; i < balls.size(); ++i)
            for (std::size_t j = i + 1; j < balls.size(); ++j) {
                // Both orders are counted, so a pair can be looked up either way round. The
                // diagonal stays 0.
                ++pairs[idx(balls[i]) * w + idx(balls[j])];
                ++pairs[idx(balls[j]) * w + idx(balls[i])];
            }
    }
    return pairs;
}

namespace {

// The draws of `drawn` balls of 1..balls by their sum, from the lowest sum to the highest: a
// dynamic programme over the balls, ways[j][s] the sets of j balls so far whose sum is s.
std::vector<Ways> exactSums(const games::Drum& drum, int& lowest) {
    const int k = drum.drawn, n = drum.balls;
    // The k smallest and the k largest balls: for 6 of 49 the sums run from 21 to 279.
    lowest = k * (k + 1) / 2;
    const int highest = k * (2 * n - k + 1) / 2;
    std::vector<std::vector<Ways>> table(idx(k + 1), std::vector<Ways>(idx(highest + 1), 0));
    table[0][0] = 1;
    for (int b = 1; b <= n; ++b)
        for (int j = std::min(k, b); j >= 1; --j) {
            // j balls of 1..b add up to at most b + (b - 1) + ... + (b - j + 1).
            const int top = std::min(highest, j * (2 * b - j + 1) / 2);
            std::vector<Ways>& to = table[idx(j)];
            const std::vector<Ways>& from = table[idx(j - 1)];
            // Stopping at b keeps s - b from going below 0.
            for (int s = top; s >= b; --s)
                to[idx(s)] += from[idx(s - b)];
        }
    // Sums under the lowest are cut off, so index 0 is the sum in `lowest`: 259 entries for 6 of
    // 49.
    return {table[idx(k)].begin() + lowest, table[idx(k)].end()};
}

// Draws holding k of the `group` balls of a kind, k = 0..drawn.
Distribution hypergeometric(int group, const games::Drum& drum) {
    Distribution d;
    d.total = ways(drum.balls, drum.drawn);
    // k balls from the group times the rest from outside it. For the 25 odd balls of 49 and 6
    // drawn, k = 0 gives 1 * C(24, 6) = 134596.
    for (int k = 0; k <= drum.drawn; ++k)
        d.outcomes.push_back(ways(group, k) * ways(drum.balls - group, drum.drawn - k));
    d.observed.assign(d.outcomes.size(), 0);
    return d;
}

games::Mask oddMask(const games::Drum& drum) {
    games::Mask m;
    for (int b = 1; b <= drum.balls; b += 2)
        m |= games::Mask::ball(b);
    return m;
}

bool playable(const games::Drum& drum) {
    // These bounds keep ways() inside its table and the table sizes of exactSums() positive. A
    // drum that fails gets an empty distribution, whose total of 0 makes share() give 0.
    return drum.balls >= 1 && drum.balls <= games::kMaxBalls && drum.drawn >= 1 &&
           drum.drawn <= drum.balls;
}

void countShared(Distribution& d, std::span<const games::Mask> draws, games::Mask kind, int drawn) {
    for (const games::Mask& m : draws)
        ++d.observed[idx(std::min(games::shared(m, kind), drawn))];
}

} // namespace

Distribution sumDistribution(std::span<const games::Mask> draws, const games::Drum& drum) {
    Distribution d;
    if (!playable(drum))
        return d;
    d.outcomes = exactSums(drum, d.first);
    d.total = ways(drum.balls, drum.drawn);
    d.observed.assign(d.outcomes.size(), 0);
    for (const games::Mask& m : draws) {
        int sum = 0;
        forBalls(m & games::Mask::first(drum.balls), [&](int b) { sum += b; });
        const int i = sum - d.first;
        // A mask with too few or too many balls can have a sum off the scale. It is left out, so
        // observed may add up to less than the number of draws. The sign is tested before idx(),
        // which would turn a negative into a huge index.
        if (i >= 0 && idx(i) < d.observed.size())
            ++d.observed[idx(i)];
    }
    return d;
}

Distribution oddDistribution(std::span<const games::Mask> draws, const games::Drum& drum) {
    if (!playable(drum))
        return {};
    // An odd number of balls has one odd ball more than even ones: 25 of 49, the same set
    // oddMask() marks.
    Distribution d = hypergeometric((drum.balls + 1) / 2, drum);
    countShared(d, draws, oddMask(drum), drum.drawn);
    return d;
}

Distribution lowDistribution(std::span<const games::Mask> draws, const games::Drum& drum) {
    if (!playable(drum))
        return {};
    // Rounding down puts the middle ball of an odd drum among the high ones: 25 of 49 is high.
    const int low = drum.balls / 2;
    Distribution d = hypergeometric(low, drum);
    countShared(d, draws, games::Mask::first(low), drum.drawn);
    return d;
}

namespace {

// The regularized lower incomplete gamma function P(a, x) by its series, for x < a + 1.
double gammaSeries(double a, double x) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 1000; ++n) {
        // Each term is the last one times x / (a + n); the loop ends once a term no longer matters
        // to a double.
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * 1e-15)
            break;
    }
    // The factor is formed from logarithms, since x to the power a and gamma(a) would overflow on
    // their own for large a.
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
        // A d or c near 0 is replaced by tiny, which keeps the divisions below and in the next
        // round finite.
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
    // All of the distribution lies at or above 0, so the tail there is 1; without degrees there is
    // nothing to test and the answer is 1 as well.
    if (x <= 0 || degrees <= 0)
        return 1;
    const double a = degrees / 2.0, half = x / 2;
    // Each expansion converges well on its own side of a + 1. The series gives the lower part,
    // hence 1 minus it. With 48 degrees a is 24, so the change comes at x = 50.
    return half < a + 1 ? 1 - gammaSeries(a, half) : gammaFraction(a, half);
}

ChiSquare chiSquare(const Frequencies& f, std::int64_t drawCount, const games::Drum& drum) {
    // The early return below leaves p at 1 and enough false, which chiSquareSentence() words as
    // too few draws.
    ChiSquare t;
    t.degrees = drum.balls - 1;
    // A drum that gives every ball each time has nothing to test.
    if (drawCount <= 0 || f.expected <= 0 || drum.drawn >= drum.balls)
        return t;
    // The usual rule: every expected count at least 5.
    t.enough = f.expected >= 5;
    double sum = 0;
    for (int b = 1; b <= drum.balls; ++b) {
        const double diff = static_cast<double>(f.count[idx(b)]) - f.expected;
        sum += diff * diff / f.expected;
    }
    // For 6 of 49 the factor is 48 / 43, about 1.116.
    t.statistic = sum * (drum.balls - 1) / (drum.balls - drum.drawn);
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
    // The unrounded p decides: 0.00996 is printed as 0,0100 yet counts as below the limit.
    if (test.pValue < 0.01)
        return std::string("p = ") + p +
               ": sıklıklar adil bir çekilişten beklenenden çok sapıyor; bu yalnızca çekiliş "
               "makinesinin denetlenmesi gerektiğini söyler, hiçbir sayıyı daha olası kılmaz.";
    return std::string("p = ") + p +
           ": sıklıklar adil bir çekilişle uyumlu. Geçmiş çekilişler hiçbir sayıyı daha olası "
           "kılmaz; her çekilişte her sayının şansı aynıdır.";
}

games::Drum extraDrum(const games::Game& game) {
    if (game.hasSecondDrum())
        return game.second;
    // The Joker is a drum of the main drum's numbers that gives one ball a draw.
    if (game.hasJoker())
        return {game.main.balls, 1, 1};
    return {};
}

std::vector<games::Mask> mainBalls(std::span<const games::Draw> draws) {
    std::vector<games::Mask> out;
    out.reserve(draws.size());
    for (const games::Draw& d : draws)
        out.push_back(d.main);
    return out;
}

std::vector<games::Mask> extraBalls(std::span<const games::Draw> draws, const games::Game& game) {
    std::vector<games::Mask> out;
    // Draws without a usable extra ball are skipped, so the list can be shorter than draws. Counts
    // and gaps made from it refer to its own size.
    for (const games::Draw& d : draws) {
        if (game.hasSecondDrum() && d.second != 0)
            out.push_back({d.second, 0});
        else if (game.hasJoker() && d.joker >= 1 && d.joker <= game.main.balls)
            out.push_back(games::Mask::ball(d.joker));
    }
    return out;
}

} // namespace draws
