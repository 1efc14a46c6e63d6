// How many of a column's balls belong to a set (the odd balls, the low balls) within a range.
// The count only grows down the walk; a prefix keeps the pairs that bring its own count into
// the range, one pair set per count the prefix may have.
#pragma once

#include "space/filters/Part.h"

#include <algorithm>
#include <bit>

namespace space::filters {

class CountRange : public Part {
public:
    static bool on(const Context& x, const Range& range) {
        return range.min > 0 || range.max < x.game.picks;
    }
    CountRange(const Context& x, Mask set, const Range& range)
        : set_(set), range_(range), ok_(x.pairs, static_cast<std::size_t>(x.prefixBalls + 1)) {
        none_ = range.max < range.min;
        for (int had = 0; had <= x.prefixBalls; ++had) {
            const auto row =
                x.pairSet([&](Mask pair) { return range.holds(had + std::popcount(pair & set)); });
            std::copy(row.begin(), row.end(), ok_[static_cast<std::size_t>(had)]);
        }
    }

    bool grow(const Step& step) const { return std::popcount(step.balls & set_) <= range_.max; }
    bool judge(const Prefix& p, Sets& sets) const {
        sets.mustIn(ok_[static_cast<std::size_t>(std::popcount(p.balls & set_))]);
        return true;
    }

private:
    Mask set_;
    Range range_;
    PairTable ok_; // per count of the prefix: the pairs that keep the column's count in range
};

class OddCount : public CountRange {
public:
    static bool on(const Context& x, const Criteria& c) { return CountRange::on(x, c.odd); }
    OddCount(const Context& x, const Criteria& c) : CountRange(x, oddBalls(x.game), c.odd) {}
};

class LowCount : public CountRange {
public:
    static bool on(const Context& x, const Criteria& c) { return CountRange::on(x, c.low); }
    LowCount(const Context& x, const Criteria& c) : CountRange(x, lowBalls(x.game), c.low) {}
};

} // namespace space::filters
