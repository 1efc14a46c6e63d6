/*
 * Turns the tallies that add() leaves during the walk into a count for each column sum. The
 * constructor sizes them from the game's shape; collect() then folds in signed steps, words kept
 * whole and bit-sliced planes. It adds onto what sums already holds, so it belongs after the last
 * add(). The pair table and allowed pairs are held by reference and must outlive the object.
 */
#include "space/filters/SumCounters.h"

#include <algorithm>

namespace space::filters {

namespace {

// The most sets of k balls of 1..n that share one ball sum: the most a counter must hold.
std::uint64_t mostOfOneSum(int n, int k, std::size_t sums) {
    // ways[j][s]: sets of j balls adding up to s, over the balls seen so far.
    std::vector<std::vector<std::uint64_t>> ways(static_cast<std::size_t>(k) + 1,
                                                 std::vector<std::uint64_t>(sums, 0));
    ways[0][0] = 1;
    // Counting j down reads ways[j - 1] before this ball changes it, so no set takes a ball twice.
    // For n = 5 and k = 2 the result is 2: sum 6, for one, comes from 1+5 and 2+4.
    for (int ball = 1; ball <= n; ++ball)
        for (auto j = static_cast<std::size_t>(k); j >= 1; --j)
            for (auto s = sums - 1; s >= static_cast<std::size_t>(ball); --s)
                ways[j][s] += ways[j - 1][s - static_cast<std::size_t>(ball)];
    const auto& last = ways[static_cast<std::size_t>(k)];
    return *std::max_element(last.begin(), last.end());
}

} // namespace

SumCounters::SumCounters(const GameShape& game, const Pairs& pairs,
                         const std::vector<Word>& allowedPairs)
    : pairs_(pairs), allowed_(allowedPairs), balls_(game.balls) {
    const int m = game.picks - 2;
    // The top m balls give the highest sum: with 49 balls and m = 4 that is 190, so 191 entries
    // counting 0.
    prefixSums_ = static_cast<std::size_t>(m * (2 * balls_ - m + 1) / 2) + 1;
    // The carry loop in add() does not check the level, so a counter needs room for a bit from
    // each prefix of its sum.
    levels_ = static_cast<std::size_t>(std::bit_width(mostOfOneSum(balls_, m, prefixSums_)));
    const auto words = static_cast<std::size_t>(pairs.words());
    planes_.assign(prefixSums_ * levels_ * words, 0);
    used_.assign(prefixSums_, 0);
    steps_.assign(static_cast<std::size_t>(game.picks * (2 * balls_ - game.picks + 1) / 2) + 1, 0);
    wholeFirst_.assign(prefixSums_ * static_cast<std::size_t>(balls_), 0);
    wholeWords_.assign(prefixSums_ * words, 0);
}

void SumCounters::collect(std::vector<Rank>& sums) const {
    const auto addPairs = [&](std::size_t s, int i, Word bits, Rank times) {
        for (; bits != 0; bits &= bits - 1)
            sums[s + static_cast<std::size_t>(pairs_.sumAt(i * 64 + std::countr_zero(bits))) + 2] +=
                times;
    };
    // A step can be negative where add() took missing pairs off a word counted whole; the whole
    // words added below make up for it.
    for (std::size_t t = 0; t < sums.size() && t < steps_.size(); ++t)
        sums[t] = static_cast<Rank>(static_cast<std::int64_t>(sums[t]) + steps_[t]);
    for (int i = 0; i < pairs_.usedWords(); ++i)
        for (std::size_t s = 0; s < prefixSums_; ++s)
            if (const auto times = wholeWords_[static_cast<std::size_t>(i) * prefixSums_ + s];
                times != 0)
                addPairs(s, i, allowed_[static_cast<std::size_t>(i)], times);
    for (int top = -1; top + 1 < balls_; ++top) {
        // A start of 70 means word 1 without its low 6 bits, the same cut as in add().
        const int start = pairs_.rowStart(top + 1);
        const int i = start >> 6;
        for (std::size_t s = 0; s < prefixSums_; ++s)
            if (const auto times = wholeFirst_[static_cast<std::size_t>(top + 1) * prefixSums_ + s];
                times != 0)
                addPairs(s, i, allowed_[static_cast<std::size_t>(i)] & ~Word{0} << (start & 63),
                         times);
    }
    for (std::size_t s = 0; s < prefixSums_; ++s) {
        if (used_[s] == 0)
            continue;
        // A bit in plane level stands for 1 << level prefixes that kept that pair.
        for (int i = 0; i < pairs_.usedWords(); ++i)
            for (std::size_t level = 0; level < levels_; ++level)
                addPairs(s, i, planes_[counterAt(i, s) + level], Rank{1} << level);
    }
}

} // namespace space::filters
