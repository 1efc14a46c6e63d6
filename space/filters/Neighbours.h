// Consecutive numbers: at most so many pairs of neighbours in a column (NeighbourPairs), or no
// run of neighbours longer than so many (LongestRun). A prefix ending at ball top may forbid
// the pairs that start with top + 1, or the pair (top + 1, top + 2), which no pair set of a
// fixed table describes: trim takes them out.
#pragma once

#include "space/filters/Part.h"

#include <bit>

namespace space::filters {

class Neighbours : public Part {
public:
    Neighbours(const Context& x, const Criteria& c)
        : x_(x), most_(c.runMax),
          adjacent_(x.pairSet([](Mask pair) { return (pair & pair >> 1) != 0; })) {}

    void trim(const Prefix& p, Kept& k) const {
        if (noNext_)
            Pairs::clearRange(k.data(), p.start, x_.pairs.rowStart(p.top + 2));
        else if (noNextTwo_ && p.top + 2 < x_.game.balls)
            Pairs::clear(k.data(), p.start);
    }

protected:
    const Context& x_;
    int most_;
    std::vector<Word> adjacent_; // the pairs of two neighbours
    bool noNext_ = false;        // the pair may not start with top + 1
    bool noNextTwo_ = false;     // the pair may not be (top + 1, top + 2)
};

class NeighbourPairs : public Neighbours {
public:
    static bool on(const Context&, const Criteria& c) { return c.runLimit == RunLimit::Pairs; }
    using Neighbours::Neighbours;

    bool grow(const Step& step) const {
        return std::popcount(step.balls & (step.balls >> 1)) <= most_;
    }
    bool judge(const Prefix& p, Sets& sets) {
        noNext_ = noNextTwo_ = false;
        const int room = most_ - std::popcount(p.balls & (p.balls >> 1));
        if (room < 0)
            return false;
        if (room == 0) {
            sets.mustNotIn(adjacent_.data());
            noNext_ = p.balls != 0;
        } else if (room == 1) {
            noNextTwo_ = p.balls != 0;
        }
        return true;
    }
};

class LongestRun : public Neighbours {
public:
    static bool on(const Context&, const Criteria& c) { return c.runLimit == RunLimit::Run; }
    LongestRun(const Context& x, const Criteria& c) : Neighbours(x, c) { none_ = most_ < 1; }

    bool judge(const Prefix& p, Sets& sets) {
        noNext_ = noNextTwo_ = false;
        const Mask balls = p.balls;
        Mask run = balls; // bits that start a run longer than allowed
        for (int i = 1; i <= most_ && run != 0; ++i)
            run &= balls >> i;
        if (run != 0)
            return false;
        if (most_ < 2)
            sets.mustNotIn(adjacent_.data());
        if (balls != 0) {
            const int reach = std::countl_one(balls << (63 - p.top)); // the run ending at top
            noNext_ = reach + 1 > most_;
            noNextTwo_ = reach + 2 > most_;
        }
        return true;
    }
};

} // namespace space::filters
