// At least one of the wanted numbers: a prefix holding none keeps only the pairs touching one.
#pragma once

#include "space/filters/Part.h"

namespace space::filters {

class WantedNumbers : public Part {
public:
    static bool on(const Context&, const Criteria& c) { return c.wantedAny != 0; }
    WantedNumbers(const Context& x, const Criteria& c)
        : wanted_(c.wantedAny),
          touching_(x.pairSet([&](Mask pair) { return (pair & c.wantedAny) != 0; })) {}

    bool judge(const Prefix& p, Sets& sets) const {
        if ((p.balls & wanted_) == 0)
            sets.mustIn(touching_.data());
        return true;
    }

private:
    Mask wanted_;
    std::vector<Word> touching_;
};

} // namespace space::filters
