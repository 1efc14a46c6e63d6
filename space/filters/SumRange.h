// The sum of a column's ball numbers within a range. The walk stops where even the smallest or
// the largest balls still to come miss the range; a prefix keeps the pairs whose sum brings
// its own into it.
#pragma once

#include "space/filters/Part.h"

#include <algorithm>

namespace space::filters {

class SumRange : public Part {
public:
    static bool on(const Context& x, const Criteria& c) {
        return c.sum.min > x.lowestSum() || c.sum.max < x.highestSum();
    }
    SumRange(const Context& x, const Criteria& c)
        : n_(x.game.balls), range_(c.sum), atMost_(x.pairs, static_cast<std::size_t>(2 * n_)) {
        none_ = range_.max < range_.min;
        // atMost_[t]: the pairs whose 0-based balls add up to at most t.
        for (int t = 0; t < 2 * n_; ++t) {
            Word* row = atMost_[static_cast<std::size_t>(t)];
            if (t > 0)
                std::copy_n(atMost_[static_cast<std::size_t>(t - 1)], x.pairs.words(), row);
            for (int a = 0; 2 * a < t; ++a)
                if (t - a < n_)
                    Pairs::set(row, x.pairs.index(a, t - a));
        }
    }

    bool grow(const Step& step) const {
        const int top = step.b + 1;
        const int left = step.left;
        return step.sum + left * top + left * (left + 1) / 2 <= range_.max &&
               step.sum + left * n_ - left * (left - 1) / 2 >= range_.min;
    }
    bool judge(const Prefix& p, Sets& sets) const {
        const std::int64_t lo = std::int64_t{range_.min} - p.sum - 2;
        const std::int64_t hi =
            std::min<std::int64_t>(std::int64_t{range_.max} - p.sum - 2, 2 * n_ - 1);
        if (hi < 0 || lo > hi)
            return false;
        sets.mustIn(atMost_[static_cast<std::size_t>(hi)]);
        if (lo > 0)
            sets.mustNotIn(atMost_[static_cast<std::size_t>(lo - 1)]);
        return true;
    }

private:
    int n_;
    Range range_;
    PairTable atMost_;
};

} // namespace space::filters
