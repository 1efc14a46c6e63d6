// A set of columns as one bit per rank: 13,983,816 columns of 6/49 take 1.75 MB, a count is a
// popcount over whole words, and the members come out in rank order, which is ascending order.
#pragma once

#include "space/ColumnSpace.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace space {

class ColumnSet {
public:
    ColumnSet() = default;
    // An empty set over ranks 0..size - 1.
    explicit ColumnSet(Rank size) : size_(size), words_((size + 63) / 64, 0) {}

    Rank capacity() const { return size_; }
    bool contains(Rank r) const { return r < size_ && (words_[r >> 6] >> (r & 63) & 1) != 0; }
    // Adds r; true when it was not there yet. Ranks past the capacity are ignored.
    bool insert(Rank r) {
        if (r >= size_)
            return false;
        const std::uint64_t bit = std::uint64_t{1} << (r & 63);
        const bool added = (words_[r >> 6] & bit) == 0;
        words_[r >> 6] |= bit;
        return added;
    }
    void erase(Rank r) {
        if (r < size_)
            words_[r >> 6] &= ~(std::uint64_t{1} << (r & 63));
    }
    // The members among ranks offset..offset + 63 as bits 0..63 (ranks past the end read as 0).
    std::uint64_t bitsAt(Rank offset) const {
        const std::size_t w = offset >> 6;
        const unsigned shift = offset & 63;
        std::uint64_t bits = w < words_.size() ? words_[w] >> shift : 0;
        if (shift != 0 && w + 1 < words_.size())
            bits |= words_[w + 1] << (64 - shift);
        return bits;
    }
    // Adds ranks offset + i for the bits i of bits, which must all lie below the capacity.
    void insertBits(Rank offset, std::uint64_t bits) {
        const std::size_t w = offset >> 6;
        const unsigned shift = offset & 63;
        words_[w] |= bits << shift;
        if (shift != 0 && (bits >> (64 - shift)) != 0)
            words_[w + 1] |= bits >> (64 - shift);
    }
    Rank count() const;
    // Removes every member of other (of the same capacity).
    void subtract(const ColumnSet& other);
    // Adds every member of other (of the same capacity).
    void unite(const ColumnSet& other);

    // Calls f(rank) for every member, in rank order; f may return false to stop.
    template <class F> void forEach(F&& f) const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
                if (!f(static_cast<Rank>(w * 64 +
                                         static_cast<std::size_t>(std::countr_zero(bits)))))
                    return;
        }
    }

    const std::vector<std::uint64_t>& words() const { return words_; }
    std::vector<std::uint64_t>& words() { return words_; }

private:
    Rank size_ = 0;
    std::vector<std::uint64_t> words_;
};

// Walks the members of a set in rank order with their columns: consecutive members step from
// one column to the next instead of converting each rank.
class ColumnCursor {
public:
    ColumnCursor(const ColumnSpace& space) : space_(space) {}
    Mask columnAt(Rank r);

private:
    const ColumnSpace& space_;
    Rank rank_ = 0;
    Mask column_ = 0;
    bool valid_ = false;
};

// The next column in rank order after column (which must not be the last one).
Mask nextColumn(const GameShape& game, Mask column);

} // namespace space
