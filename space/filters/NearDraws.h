// No column shares sharedWithDraw balls or more with one of the past draws. A column shares
// at least k balls with a draw exactly when its prefix already does (the walk stops there),
// when the prefix shares k - 1 with it and the pair touches the draw's other balls, or when the
// prefix shares k - 2 and the pair lies inside the draw's other balls. Each case is a look-up
// by the prefix's subsets of that size, so the cost does not grow with the number of draws
// (NearDraws). Where those tables would grow too big, few columns lie near each draw, and
// they are listed by rank instead (NearDrawsListed).
#pragma once

#include "space/filters/LeftOutRanks.h"

#include <optional>

namespace space::filters {

// The past draws in the form the prefixes read them.
struct DrawTables {
    int shared = 0;
    std::vector<Word> holds;  // bit per colex rank of a subset of `shared` balls: in some draw
    std::vector<Mask> others; // per subset of shared - 1 balls: the other balls of those draws
    PairTable inside;         // per subset of shared - 2 balls: the pairs inside draws holding it

    // Tables are used only while they stay this small.
    static constexpr std::uint64_t kMostEntries = 1u << 22;
    static bool fit(const Context& x, int shared);

    DrawTables(const Context& x, const std::vector<Mask>& draws, int k);
};

// Whether the draws filter is on at all, whichever way it runs.
inline bool drawsOn(const Context& x, const Criteria& c) {
    return !c.draws.empty() && c.sharedWithDraw <= x.game.picks;
}

class NearDraws : public Part {
public:
    static bool on(const Context& x, const Criteria& c) {
        return drawsOn(x, c) && (c.sharedWithDraw <= 0 || DrawTables::fit(x, c.sharedWithDraw));
    }
    NearDraws(const Context& x, const Criteria& c);

    // Moves the draw state from the prefix of step.level - 1 balls to the one with ball b
    // added; false when the new prefix already shares the threshold with a draw.
    bool grow(const Step& step);
    [[gnu::always_inline]] bool judge(const Prefix& p, Sets& sets) const {
        sets.mustNotIn(levels_[static_cast<std::size_t>(x_.prefixBalls - 1)].dropped.data());
        const Level& here = levels_[static_cast<std::size_t>(x_.prefixBalls)];
        for (const Word* t : here.freshInside)
            sets.mustNotIn(t);
        for (Mask q = here.freshOthers & p.above; q != 0; q &= q - 1)
            sets.mustNotIn(x_.touching[static_cast<std::size_t>(std::countr_zero(q))]);
        return true;
    }

private:
    // What the prefix of each length shares with the past draws, built ball by ball as the walk
    // goes down: the colex ranks of its subsets of each size up to the threshold, and what the
    // tables say of them so far. The ranks of the subsets that a new ball b adds are those of
    // the subsets one smaller plus C(b, size), since b is the largest ball.
    struct Level {
        std::vector<std::vector<std::uint64_t>> ranks; // by size 0..shared
        Mask others = 0;                               // balls a pair may not touch
        std::vector<Word> dropped;                     // the pairs left out so far, every word
        // At the last level: the balls and the pair sets the top ball adds.
        Mask freshOthers = 0;
        std::vector<const Word*> freshInside;
    };

    // Leaves out, at a level, the pairs touching balls.
    void touch(Level& level, Mask balls) const;

    const Context& x_;
    std::optional<DrawTables> tables_;
    std::vector<Level> levels_; // by prefix length
};

// Inline, as it runs at every step of the walk.
inline bool NearDraws::grow(const Step& step) {
    const DrawTables& d = *tables_;
    const int k = d.shared;
    const int level = step.level;
    const int b = step.b;
    const Level& parent = levels_[static_cast<std::size_t>(level - 1)];
    Level& here = levels_[static_cast<std::size_t>(level)];
    const auto added = [&](int size, auto&& f) {
        if (size < 1 || size > level)
            return;
        // Read once: the ranks f writes could be the table's words as far as the compiler knows.
        const std::uint64_t plus = x_.space.choose(b, size);
        for (const std::uint64_t r : parent.ranks[static_cast<std::size_t>(size - 1)])
            f(r + plus);
    };
    bool held = false;
    added(k, [&](std::uint64_t r) { held = held || (d.holds[r >> 6] >> (r & 63) & 1) != 0; });
    if (held)
        return false;
    Mask others = 0;
    added(k - 1, [&](std::uint64_t r) { others |= d.others[r]; });
    others &= ~parent.others;
    if (level == x_.prefixBalls) {
        here.freshOthers = others;
        here.freshInside.clear();
        added(k - 2, [&](std::uint64_t r) { here.freshInside.push_back(d.inside[r]); });
        return true;
    }
    for (int size = 0; size <= k; ++size) {
        auto& ranks = here.ranks[static_cast<std::size_t>(size)];
        ranks = parent.ranks[static_cast<std::size_t>(size)];
        added(size, [&](std::uint64_t r) { ranks.push_back(r); });
    }
    here.dropped = parent.dropped;
    here.others = parent.others;
    touch(here, others);
    added(k - 2, [&](std::uint64_t r) {
        const Word* t = d.inside[r];
        for (std::size_t i = 0; i < here.dropped.size(); ++i)
            here.dropped[i] |= t[i];
    });
    return true;
}

class NearDrawsListed : public LeftOutRanks {
public:
    static bool on(const Context& x, const Criteria& c) {
        return drawsOn(x, c) && c.sharedWithDraw >= 1 && !DrawTables::fit(x, c.sharedWithDraw);
    }
    NearDrawsListed(const Context& x, const Criteria& c);

private:
    ColumnSet near_;
};

} // namespace space::filters
