// How many kept columns have each ball sum, counted without looking at single columns. The
// walk hands over each prefix's kept pairs a word at a time. A word that keeps every pair the
// bag allows is only counted: it is the common case, and an increment costs less than a
// carry-save add. The first word is counted by where the prefix's pairs start in it. A word
// that keeps only a few pairs, or all but a few, adds or takes those few one by one. Any other
// word goes into bit-sliced counters, one per prefix sum and pair word, one plane per binary
// digit of the count. collect() reads the sums off at the end.
#pragma once

#include "space/filters/Part.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace space::filters {

class SumCounters {
public:
    SumCounters(const GameShape& game, const Pairs& pairs, const std::vector<Word>& allowedPairs);

    // Adds the pairs bits (not 0) of pair word i kept by prefix p.
    void add(const Prefix& p, int i, Word bits) {
        const auto s = static_cast<std::size_t>(p.sum);
        const Word whole = i != p.from
                               ? allowed_[static_cast<std::size_t>(i)]
                               : allowed_[static_cast<std::size_t>(i)] & ~Word{0} << (p.start & 63);
        const auto countWhole = [&] {
            if (i != p.from)
                ++wholeWords_[static_cast<std::size_t>(i) * prefixSums_ + s];
            else
                ++wholeFirst_[static_cast<std::size_t>(p.top + 1) * prefixSums_ + s];
        };
        const auto oneByOne = [&](Word few, std::int64_t step) {
            for (; few != 0; few &= few - 1)
                steps_[s + static_cast<std::size_t>(pairs_.sumAt(i * 64 + std::countr_zero(few))) +
                       2] += step;
        };
        if (bits == whole) {
            countWhole();
            return;
        }
        if (std::popcount(bits) <= kFew) {
            oneByOne(bits, 1);
            return;
        }
        if (const Word missing = whole & ~bits; std::popcount(missing) <= kFew) {
            countWhole();
            oneByOne(missing, -1);
            return;
        }
        used_[s] = 1;
        Word* counter = &planes_[counterAt(i, s)];
        for (Word carry = bits; carry != 0; ++counter) {
            const Word next = *counter & carry;
            *counter ^= carry;
            carry = next;
        }
    }

    // Adds the counts to sums, indexed by column sum (highest sum + 1 entries).
    void collect(std::vector<Rank>& sums) const;

private:
    // Up to this many pairs of a word go to the sums one by one.
    static constexpr int kFew = 3;

    // The counter of pair word i for prefixes of ball sum s, levels_ words from the lowest bit
    // up. The counters of one pair word lie together: most prefixes reach only the last words.
    std::size_t counterAt(int i, std::size_t s) const {
        return (static_cast<std::size_t>(i) * prefixSums_ + s) * levels_;
    }

    const Pairs& pairs_;
    const std::vector<Word>& allowed_;
    int balls_;
    std::size_t prefixSums_; // the prefix sums there can be: 0..the sum of the top prefix
    std::size_t levels_;     // planes per counter
    std::vector<Word> planes_;
    std::vector<std::int64_t> steps_;       // per column sum: the pairs counted one by one
    std::vector<std::uint8_t> used_;        // per prefix sum: whether its planes were added to
    std::vector<std::uint32_t> wholeWords_; // per pair word and prefix sum: words kept whole
    std::vector<std::uint32_t> wholeFirst_; // per top ball + 1 and prefix sum: first words
};

} // namespace space::filters
