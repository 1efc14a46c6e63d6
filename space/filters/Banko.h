// Banko balls: every column holds them all. The walk takes no ball past a banko ball it has
// not taken, nor more balls than leave room for those still to come; at a full prefix the
// missing ones, one or two, are the pair.
#pragma once

#include "space/filters/Part.h"

#include <algorithm>
#include <bit>

namespace space::filters {

class Banko : public Part {
public:
    static bool on(const Context& x, const Criteria& c) {
        return (c.required & fullMask(x.game)) != 0;
    }
    Banko(const Context& x, const Criteria& c) : x_(x), required_(c.required & fullMask(x.game)) {
        none_ = (required_ & ~x.allowed) != 0;
    }

    // No ball past the lowest banko ball the prefix lacks.
    int last(Mask prefix) const {
        const Mask missing = required_ & ~prefix;
        return missing == 0 ? 63 : std::countr_zero(missing);
    }
    bool grow(const Step& step) const {
        const Mask bit = Mask{1} << step.b;
        return (required_ & (bit - 1) & ~step.balls) == 0 &&
               std::popcount(required_ & ~step.balls & ~((bit << 1) - 1)) <= step.left;
    }
    bool judge(const Prefix& p, Sets& sets) {
        onlyPair_ = -1;
        const Mask missing = required_ & ~p.balls;
        if (missing == 0)
            return true;
        const int count = std::popcount(missing);
        if (count > 2)
            return false;
        const int a = std::countr_zero(missing);
        if (count == 1)
            sets.mustIn(x_.touching[static_cast<std::size_t>(a)]);
        else
            onlyPair_ = x_.pairs.index(a, 63 - std::countl_zero(missing));
        return true;
    }
    void trim(const Prefix& p, Kept& k) const {
        if (onlyPair_ < 0)
            return;
        const bool had = Pairs::test(k.data(), onlyPair_);
        std::fill(k.begin() + p.from, k.begin() + p.to, 0);
        if (had)
            Pairs::set(k.data(), onlyPair_);
    }

private:
    const Context& x_;
    Mask required_;
    int onlyPair_ = -1; // when two banko balls are missing: the one pair that may come
};

} // namespace space::filters
