#include "space/RandomPick.h"

#include <algorithm>

namespace space {

ColumnSet pickRandom(const ColumnSet& from, Rank k, std::mt19937_64& random) {
    ColumnSet out(from.capacity());
    const Rank n = from.count();
    k = std::min(k, n);
    if (k == 0)
        return out;
    // Floyd's sampling of positions 0..n-1: each of the draws exactly uniform, no retries. For a
    // large share of the set the positions left out are drawn instead, so there are at most n / 2.
    const bool drawLeftOut = k > n / 2;
    const Rank draws = drawLeftOut ? n - k : k;
    ColumnSet chosen(n);
    for (Rank j = n - draws; j < n; ++j) {
        const Rank t = std::uniform_int_distribution<Rank>(0, j)(random);
        if (!chosen.insert(t))
            chosen.insert(j);
    }
    Rank position = 0;
    from.forEach([&](Rank r) {
        if (chosen.contains(position++) != drawLeftOut)
            out.insert(r);
        return true;
    });
    return out;
}

} // namespace space
