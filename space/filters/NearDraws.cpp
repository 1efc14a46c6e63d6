#include "space/filters/NearDraws.h"

#include <algorithm>
#include <array>

namespace space::filters {

namespace {

// The balls of m, 0-based, ascending; returns how many.
int indexesOf(Mask m, std::array<int, 64>& out) {
    int n = 0;
    for (; m != 0; m &= m - 1)
        out[static_cast<std::size_t>(n++)] = std::countr_zero(m);
    return n;
}

// Calls f(subset) for every subset of size k of the positions 0..n-1 (n <= 64), as a mask over
// them, in increasing order of the masks.
template <class F> void forEachSubset(int n, int k, F&& f) {
    if (k < 0 || k > n || n > 64)
        return;
    const auto lowest = [](int count) {
        return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    };
    const std::uint64_t every = lowest(n);
    for (std::uint64_t s = lowest(k);;) {
        f(s);
        // The next subset of the same size (Gosper's), the division by the lowest bit a shift.
        const std::uint64_t ripple = s + (s & (~s + 1));
        if (s == 0 || ripple == 0)
            return;
        s = (((ripple ^ s) >> 2) >> std::countr_zero(s)) | ripple;
        if ((s & ~every) != 0)
            return;
    }
}

// The colex rank of the balls chosen by subset (a mask over positions of balls).
std::uint64_t colexRank(const ColumnSpace& space, std::uint64_t subset,
                        const std::array<int, 64>& balls) {
    std::uint64_t r = 0;
    int i = 1;
    for (; subset != 0; subset &= subset - 1)
        r += space.choose(balls[static_cast<std::size_t>(std::countr_zero(subset))], i++);
    return r;
}

} // namespace

bool DrawTables::fit(const Context& x, int shared) {
    const int n = x.game.balls;
    return shared >= 1 && shared <= x.game.picks - 2 &&
           x.space.choose(n, shared) <= kMostEntries * 8 &&
           x.space.choose(n, shared - 1) <= kMostEntries &&
           x.space.choose(n, std::max(shared - 2, 0)) *
                   static_cast<std::uint64_t>(x.pairs.words()) <=
               kMostEntries;
}

DrawTables::DrawTables(const Context& x, const std::vector<Mask>& draws, int k)
    : shared(k), holds((x.space.choose(x.game.balls, k) + 63) / 64, 0),
      others(x.space.choose(x.game.balls, k - 1), 0),
      inside(x.pairs, k >= 2 ? x.space.choose(x.game.balls, k - 2) : 0) {
    const Mask full = fullMask(x.game);
    std::array<int, 64> balls{};
    for (const Mask d : draws) {
        const Mask draw = d & full;
        const int count = indexesOf(draw, balls);
        const auto rank = [&](std::uint64_t subset) { return colexRank(x.space, subset, balls); };
        forEachSubset(count, k, [&](std::uint64_t s) {
            const std::uint64_t r = rank(s);
            holds[r >> 6] |= Word{1} << (r & 63);
        });
        const auto rest = [&](std::uint64_t s) {
            Mask m = 0;
            for (int i = 0; i < count; ++i)
                if ((s >> i & 1) == 0)
                    m |= Mask{1} << balls[static_cast<std::size_t>(i)];
            return m;
        };
        forEachSubset(count, k - 1, [&](std::uint64_t s) { others[rank(s)] |= rest(s); });
        if (k >= 2)
            forEachSubset(count, k - 2, [&](std::uint64_t s) {
                x.pairs.addPairsWithin(inside[rank(s)], rest(s));
            });
    }
}

NearDraws::NearDraws(const Context& x, const Criteria& c) : x_(x) {
    none_ = c.sharedWithDraw <= 0;
    if (none_)
        return;
    const DrawTables& d = tables_.emplace(x, c.draws, c.sharedWithDraw);
    const auto sizes = static_cast<std::size_t>(d.shared) + 1;
    levels_.resize(static_cast<std::size_t>(x.prefixBalls) + 1);
    for (Level& level : levels_) {
        level.ranks.assign(sizes, {});
        level.dropped.assign(static_cast<std::size_t>(x.pairs.words()), 0);
    }
    Level& root = levels_[0];
    root.ranks[0] = {0}; // the empty set, in every prefix
    if (d.shared == 1)
        touch(root, d.others[0]);
    if (d.shared == 2)
        std::copy_n(d.inside[0], x.pairs.words(), root.dropped.begin());
}

void NearDraws::touch(Level& level, Mask balls) const {
    level.others |= balls;
    for (; balls != 0; balls &= balls - 1) {
        const Word* t = x_.touching[static_cast<std::size_t>(std::countr_zero(balls))];
        for (std::size_t i = 0; i < level.dropped.size(); ++i)
            level.dropped[i] |= t[i];
    }
}

NearDrawsListed::NearDrawsListed(const Context& x, const Criteria& c)
    : LeftOutRanks(x), near_(x.space.size()) {
    const int k = c.sharedWithDraw;
    const Mask full = fullMask(x.game);
    std::array<int, 64> balls{};
    for (const Mask d : c.draws) {
        const int count = indexesOf(d & full, balls);
        forEachSubset(count, k, [&](std::uint64_t subset) {
            Mask part = 0;
            for (; subset != 0; subset &= subset - 1)
                part |= Mask{1} << balls[static_cast<std::size_t>(std::countr_zero(subset))];
            // One or no ball to add, as for the thresholds that get here in a lotto game,
            // is a rank or a row of ranks; more is a walk.
            const int more = x.game.picks - k;
            if (more == 0) {
                near_.insert(x.space.rankOf(part));
            } else if (more == 1) {
                for (Mask rest = full & ~part; rest != 0; rest &= rest - 1)
                    near_.insert(x.space.rankOf(part | (rest & (~rest + 1))));
            } else {
                x.space.walk(full, part, [&](Rank r, Mask, int) {
                    near_.insert(r);
                    return true;
                });
            }
        });
    }
    set_ = &near_;
}

} // namespace space::filters
