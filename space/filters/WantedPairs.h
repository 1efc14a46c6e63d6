// At least one wanted pair complete. A prefix that already holds one keeps every pair; else
// its columns need a pair that is wanted by itself or that brings a partner of a prefix ball.
#pragma once

#include "space/filters/Part.h"

#include <algorithm>
#include <bit>

namespace space::filters {

class WantedPairs : public Part {
public:
    static bool on(const Context&, const Criteria& c) {
        return std::any_of(c.partners.begin(), c.partners.end(), [](Mask m) { return m != 0; });
    }
    WantedPairs(const Context& x, const Criteria& c)
        : x_(x), partners_(static_cast<std::size_t>(x.game.balls), 0) {
        // Partners both ways, as a column holds a pair whichever ball lists the other.
        for (std::size_t b = 0; b < c.partners.size() && b < partners_.size(); ++b)
            for (Mask m = c.partners[b] & fullMask(x.game); m != 0; m &= m - 1) {
                const auto other = static_cast<std::size_t>(std::countr_zero(m));
                partners_[b] |= Mask{1} << other;
                partners_[other] |= Mask{1} << b;
            }
        wanted_ = x.pairSet([&](Mask pair) {
            const auto low = static_cast<std::size_t>(std::countr_zero(pair));
            return (partners_[low] & pair) != 0;
        });
    }

    bool judge(const Prefix& p, Sets& sets) {
        Mask partners = 0;
        for (Mask rest = p.balls; rest != 0; rest &= rest - 1)
            partners |= partners_[static_cast<std::size_t>(std::countr_zero(rest))];
        if ((partners & p.balls) != 0)
            return true;
        for (int i = p.from; i < p.to; ++i) {
            Word any = wanted_[static_cast<std::size_t>(i)];
            for (Mask q = partners & p.above; q != 0; q &= q - 1)
                any |= x_.touching[static_cast<std::size_t>(std::countr_zero(q))][i];
            paired_[static_cast<std::size_t>(i)] = any;
        }
        sets.mustIn(paired_.data());
        return true;
    }

private:
    const Context& x_;
    std::vector<Mask> partners_; // per ball index
    std::vector<Word> wanted_;   // the wanted pairs themselves
    Kept paired_;                // the prefix's own set, words from..to - 1
};

} // namespace space::filters
