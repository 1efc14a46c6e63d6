// At most so many balls of one group: of one decade (1-9, 10-19, ...) or of one last digit.
// The walk checks the newest ball's group, the only one that can have grown too full; a
// prefix leaves out the pairs touching a full group, and both balls of a group with room for
// one.
#pragma once

#include "space/filters/Part.h"

#include <algorithm>
#include <bit>

namespace space::filters {

class GroupLimit : public Part {
public:
    static bool on(const Context& x, int most) { return most < x.game.picks; }
    GroupLimit(const Context& x, const std::vector<Mask>& groups, int most)
        : most_(most), masks_(groups), touch_(x.pairs, groups.size()),
          both_(x.pairs, groups.size()) {
        none_ = most < 1;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            for (Mask m = groups[i]; m != 0; m &= m - 1)
                of_[static_cast<std::size_t>(std::countr_zero(m))] = i;
            x.pairs.addPairsTouching(touch_[i], groups[i]);
            x.pairs.addPairsWithin(both_[i], groups[i]);
        }
        // With room for one ball per group, no pair may share a group, prefix or not.
        if (most == 1)
            noSharedGroup_ = x.pairSet([&](Mask pair) {
                return std::none_of(groups.begin(), groups.end(),
                                    [&](Mask group) { return std::popcount(pair & group) == 2; });
            });
    }

    bool grow(const Step& step) const {
        return std::popcount(step.balls & masks_[of_[static_cast<std::size_t>(step.b)]]) <= most_;
    }
    [[gnu::always_inline]] bool judge(const Prefix& p, Sets& sets) const {
        if (most_ == 1)
            sets.mustIn(noSharedGroup_.data());
        // The groups the prefix holds balls of, each once. A group it holds none of takes the
        // pair's two balls unless only one fits, and the table above covers that.
        for (Mask rest = p.balls; rest != 0;) {
            const std::size_t i = of_[static_cast<std::size_t>(std::countr_zero(rest))];
            rest &= ~masks_[i];
            const int had = std::popcount(p.balls & masks_[i]);
            if (had > most_)
                return false;
            if (had == most_)
                sets.mustNotIn(touch_[i]);
            else if (had == most_ - 1 && had > 0)
                sets.mustNotIn(both_[i]);
        }
        return true;
    }

    // The balls of each decade, or of each last digit.
    static std::vector<Mask> decades(const GameShape& game) {
        return groupsBy(game, [](int b) { return b / 10; });
    }
    static std::vector<Mask> digits(const GameShape& game) {
        return groupsBy(game, [](int b) { return b % 10; });
    }

private:
    template <class Of> static std::vector<Mask> groupsBy(const GameShape& game, Of&& of) {
        std::vector<Mask> groups;
        for (int b = 1; b <= game.balls; ++b) {
            const auto g = static_cast<std::size_t>(of(b));
            if (groups.size() <= g)
                groups.resize(g + 1, 0);
            groups[g] |= ballBit(b);
        }
        return groups;
    }

    int most_;
    std::vector<Mask> masks_;
    std::array<std::size_t, 64> of_{}; // the group of each ball index
    PairTable touch_;                  // per group: the pairs touching it
    PairTable both_;                   // per group: the pairs inside it
    std::vector<Word> noSharedGroup_;
};

class Decades : public GroupLimit {
public:
    static bool on(const Context& x, const Criteria& c) {
        return GroupLimit::on(x, c.perDecadeMax);
    }
    Decades(const Context& x, const Criteria& c) : GroupLimit(x, decades(x.game), c.perDecadeMax) {}
};

class Digits : public GroupLimit {
public:
    static bool on(const Context& x, const Criteria& c) { return GroupLimit::on(x, c.perDigitMax); }
    Digits(const Context& x, const Criteria& c) : GroupLimit(x, digits(x.game), c.perDigitMax) {}
};

} // namespace space::filters
