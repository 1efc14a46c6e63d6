#include "space/ColumnSpace.h"

namespace space {

ColumnSpace::ColumnSpace(const GameShape& game) : game_(game) {
    for (std::size_t n = 0; n <= 64; ++n) {
        table_[n][0] = 1;
        for (std::size_t k = 1; k <= n; ++k)
            table_[n][k] = table_[n - 1][k - 1] + (k < n ? table_[n - 1][k] : 0);
    }
    size_ = choose(game.balls, game.picks);
}

// Lexicographic rank through the complement: mapping ball index c to n - 1 - c reverses the
// order, and the colexicographic rank of the mapped column is the sum of C(n - 1 - c_i, k - i).
Rank ColumnSpace::rankOf(Mask column) const {
    const int n = game_.balls;
    Rank colex = 0;
    int i = game_.picks; // the smallest ball maps to the largest index
    while (column != 0 && i > 0) {
        const int c = std::countr_zero(column);
        colex += choose(n - 1 - c, i);
        column &= column - 1;
        --i;
    }
    return size_ - 1 - colex;
}

Mask ColumnSpace::columnAt(Rank rank) const {
    const int n = game_.balls;
    Rank colex = size_ - 1 - rank;
    Mask column = 0;
    int x = n - 1;
    for (int i = game_.picks; i >= 1; --i) {
        while (choose(x, i) > colex)
            --x;
        colex -= choose(x, i);
        column |= Mask{1} << (n - 1 - x);
        --x;
    }
    return column;
}

} // namespace space
