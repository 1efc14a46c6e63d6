#include "space/ColumnSet.h"

namespace space {

Rank ColumnSet::count() const {
    Rank n = 0;
    for (const std::uint64_t w : words_)
        n += static_cast<Rank>(std::popcount(w));
    return n;
}

void ColumnSet::subtract(const ColumnSet& other) {
    const std::size_t n = std::min(words_.size(), other.words_.size());
    for (std::size_t i = 0; i < n; ++i)
        words_[i] &= ~other.words_[i];
}

void ColumnSet::unite(const ColumnSet& other) {
    const std::size_t n = std::min(words_.size(), other.words_.size());
    for (std::size_t i = 0; i < n; ++i)
        words_[i] |= other.words_[i];
}

Mask nextColumn(const GameShape& game, Mask column) {
    // The highest ball that can still move up is the lowest ball of the top run that does not
    // reach the last ball; it moves up one, and the balls above it restart right after it.
    const int n = game.balls;
    int above = 0; // balls of the run that ends at the last ball
    for (int b = n - 1; b >= 0 && (column >> b & 1) != 0; --b)
        ++above;
    Mask rest = column;
    for (int i = 0; i < above; ++i)
        rest &= ~(Mask{1} << (63 - std::countl_zero(rest)));
    const int top = 63 - std::countl_zero(rest);
    rest &= ~(Mask{1} << top);
    const Mask run = ((Mask{1} << (above + 1)) - 1) << (top + 1);
    return rest | run;
}

Mask ColumnCursor::columnAt(Rank r) {
    if (valid_ && r >= rank_ && r - rank_ <= 8) {
        while (rank_ < r) {
            column_ = nextColumn(space_.game(), column_);
            ++rank_;
        }
        return column_;
    }
    rank_ = r;
    column_ = space_.columnAt(r);
    valid_ = true;
    return column_;
}

} // namespace space
