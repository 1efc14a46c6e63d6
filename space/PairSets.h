// Sets of pairs of balls, one bit per pair, the pairs of 0-based balls x < y in lexicographic
// order: (0,1), (0,2), ..., (0,n-1), (1,2), ... Row x holds the pairs (x, y), y > x. The pairs
// above a ball d, those from (d+1, d+2) on, are a suffix of this order, and so are the columns
// below a prefix of picks - 2 balls whose top ball is d: their ranks follow the same order.
#pragma once

#include "space/ColumnMask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace space {

class Pairs {
public:
    using Word = std::uint64_t;

    explicit Pairs(int balls) : balls_(balls), rowStart_(static_cast<std::size_t>(balls) + 1, 0) {
        int at = 0;
        for (int x = 0; x < balls; ++x) {
            rowStart_[static_cast<std::size_t>(x)] = at;
            at += balls - 1 - x;
        }
        rowStart_[static_cast<std::size_t>(balls)] = at;
        count_ = at;
        sums_.resize(static_cast<std::size_t>(at));
        for (int x = 0; x < balls; ++x)
            for (int y = x + 1; y < balls; ++y)
                sums_[static_cast<std::size_t>(index(x, y))] = static_cast<std::uint8_t>(x + y);
    }

    int balls() const { return balls_; }
    int count() const { return count_; }
    // The words that hold a pair; a pair set has one spare zero word after them.
    int usedWords() const { return (count_ + 63) / 64; }
    int words() const { return usedWords() + 1; }
    // The first pair of row x (0 <= x <= balls); the pairs of rows x.. run to the end.
    int rowStart(int x) const { return rowStart_[static_cast<std::size_t>(x)]; }
    int index(int x, int y) const { return rowStart(x) + y - x - 1; }
    // x + y of pair i.
    int sumAt(int i) const { return sums_[static_cast<std::size_t>(i)]; }

    void addPairsTouching(Word* into, Mask balls) const {
        for (int x = 0; x < balls_; ++x)
            for (int y = x + 1; y < balls_; ++y)
                if (((balls >> x) & 1) != 0 || ((balls >> y) & 1) != 0)
                    set(into, index(x, y));
    }
    void addPairsWithin(Word* into, Mask balls) const {
        for (Mask xs = balls; xs != 0; xs &= xs - 1) {
            const int x = std::countr_zero(xs);
            for (Mask ys = xs & (xs - 1); ys != 0; ys &= ys - 1)
                if (const int y = std::countr_zero(ys); y < balls_)
                    set(into, index(x, y));
        }
    }

    static void set(Word* words, int bit) { words[bit >> 6] |= Word{1} << (bit & 63); }
    static void clear(Word* words, int bit) { words[bit >> 6] &= ~(Word{1} << (bit & 63)); }
    static bool test(const Word* words, int bit) {
        return (words[bit >> 6] >> (bit & 63) & 1) != 0;
    }
    // Clears bits from..to - 1.
    static void clearRange(Word* words, int from, int to) {
        for (; from < to && (from & 63) != 0; ++from)
            clear(words, from);
        for (; from + 64 <= to; from += 64)
            words[from >> 6] = 0;
        for (; from < to; ++from)
            clear(words, from);
    }
    // The 64 bits of words from bit `bit` on; bits before the start or past the end read 0.
    static Word windowAt(const std::vector<Word>& words, std::int64_t bit) {
        if (bit <= -64)
            return 0;
        if (bit < 0)
            return words.empty() ? 0 : words[0] << -bit;
        const auto w = static_cast<std::size_t>(bit >> 6);
        const auto shift = static_cast<unsigned>(bit & 63);
        Word out = w < words.size() ? words[w] >> shift : 0;
        if (shift != 0 && w + 1 < words.size())
            out |= words[w + 1] << (64 - shift);
        return out;
    }

private:
    int balls_;
    int count_ = 0;
    std::vector<int> rowStart_;
    std::vector<std::uint8_t> sums_;
};

// A number of pair sets of one size, side by side.
class PairTable {
public:
    using Word = Pairs::Word;
    // The most words a pair set of a game of at most 64 balls takes: 2016 pairs and the spare.
    static constexpr std::size_t kMostWords = 33;

    PairTable() = default;
    PairTable(const Pairs& pairs, std::size_t rows)
        : stride_(static_cast<std::size_t>(pairs.words())), data_(rows * stride_, 0) {}

    Word* operator[](std::size_t row) { return data_.data() + row * stride_; }
    const Word* operator[](std::size_t row) const { return data_.data() + row * stride_; }

private:
    std::size_t stride_ = 0;
    std::vector<Word> data_;
};

} // namespace space
