// No column holds two of the unwanted pair's balls: the walk stops at a prefix holding two,
// and a prefix holding one keeps the pairs holding neither.
#pragma once

#include "space/filters/Part.h"

#include <bit>

namespace space::filters {

class UnwantedPair : public Part {
public:
    static bool on(const Context&, const Criteria& c) { return c.atMostOne != 0; }
    UnwantedPair(const Context& x, const Criteria& c)
        : balls_(c.atMostOne),
          notBoth_(x.pairSet([&](Mask pair) { return std::popcount(pair & c.atMostOne) < 2; })),
          neither_(x.pairSet([&](Mask pair) { return (pair & c.atMostOne) == 0; })) {}

    bool grow(const Step& step) const { return std::popcount(step.balls & balls_) < 2; }
    bool judge(const Prefix& p, Sets& sets) const {
        const int had = std::popcount(p.balls & balls_);
        if (had >= 2)
            return false;
        sets.mustIn(had == 1 ? neither_.data() : notBoth_.data());
        return true;
    }

private:
    Mask balls_;
    std::vector<Word> notBoth_;
    std::vector<Word> neither_;
};

} // namespace space::filters
