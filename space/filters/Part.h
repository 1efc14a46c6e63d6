// What every filter part of the column-space walk shares. The walk (Walk.h) chooses the first
// picks - 2 balls of every column, the prefix; the columns below a prefix are the prefix plus
// one pair of balls above its top ball, a run of consecutive ranks (PairSets.h). A part is one
// filter, built once per count from the criteria; it has up to four hooks, each optional:
//   last(prefix)        before the walk adds a ball: the highest ball index it may take;
//   grow(step)          as the walk adds a ball: false when no column below can stay;
//   judge(prefix, sets) at a full prefix: the pair sets its columns' pairs must lie in or
//                       outside, or false when none stays;
//   trim(prefix, kept)  after the sets are applied: takes out pairs no set describes.
// A part that needs no hook leaves it to this base, and the walk compiles it away. Each part
// also has `static bool on(const Context&, const Criteria&)`, whether the criteria use it at
// all, and a constructor from the same two; a part that is not on is never built.
#pragma once

#include "space/ColumnSet.h"
#include "space/Criteria.h"
#include "space/PairSets.h"

#include <array>
#include <cstdint>
#include <vector>

namespace space::filters {

using Word = Pairs::Word;

// The tables every part may read, built once per count.
struct Context {
    Context(const ColumnSpace& space, const Criteria& c, const ColumnSet* excluded)
        : space(space), game(space.game()), pairs(game.balls), prefixBalls(game.picks - 2),
          allowed(c.allowed & fullMask(game)), excluded(excluded),
          allowedPairs(pairSet([&](Mask pair) { return (pair & ~allowed) == 0; })),
          touching(pairs, static_cast<std::size_t>(game.balls)) {
        // One pass over the pairs, each into the rows of its two balls: a past-draws count that
        // leaves nothing is mostly this table.
        for (int x = 0; x < game.balls; ++x)
            for (int y = x + 1; y < game.balls; ++y) {
                const int pair = pairs.index(x, y);
                Pairs::set(touching[static_cast<std::size_t>(x)], pair);
                Pairs::set(touching[static_cast<std::size_t>(y)], pair);
            }
    }

    int lowestSum() const { return game.picks * (game.picks + 1) / 2; }
    int highestSum() const { return game.picks * (2 * game.balls - game.picks + 1) / 2; }

    // The pairs {x, y} (as a mask of two balls) for which keep holds.
    template <class Keep> std::vector<Word> pairSet(Keep&& keep) const {
        std::vector<Word> t(static_cast<std::size_t>(pairs.words()), 0);
        for (int x = 0; x < game.balls; ++x)
            for (int y = x + 1; y < game.balls; ++y)
                if (keep(Mask{1} << x | Mask{1} << y))
                    Pairs::set(t.data(), pairs.index(x, y));
        return t;
    }

    const ColumnSpace& space;
    const GameShape game;
    const Pairs pairs;
    const int prefixBalls;
    const Mask allowed;              // the bag: every ball the walk may take
    const ColumnSet* const excluded; // columns left out by the caller, or none
    std::vector<Word> allowedPairs;  // the pairs of two allowed balls
    PairTable touching;              // per ball index: the pairs holding it
};

// A ball added to a prefix: ball index b at position level - 1, so that the prefix now holds
// level balls, balls their mask and sum their ball numbers' sum; left balls are still to come.
struct Step {
    int level;
    int b;
    Mask balls;
    int sum;
    int left;
};

// A full prefix and where its columns lie among the pairs.
struct Prefix {
    Rank first; // the rank of its first column
    Mask balls; // its balls
    int sum;    // their ball numbers' sum
    int top;    // the index of its top ball, -1 for an empty prefix
    Mask above; // the balls above top
    int start;  // the first pair its columns take, (top + 1, top + 2)
    int from;   // the pair words its columns occupy: from..to - 1
    int to;
};

// The pair sets a prefix's columns must lie in (keep) or outside (drop), gathered first and
// then applied word by word: most prefixes span only a word or two, so one pass over the
// words with every set costs less than a pass per set.
struct Sets {
    std::array<const Word*, 16> keep;
    std::array<const Word*, 160> drop;
    int keeps = 0;
    int drops = 0;
    // Sets beyond the room above (a game of many picks meets many subsets of its draws at each
    // prefix) are folded into one kept and one dropped set, filled only when first needed: on
    // the stack, as a prefix that needs them is not rare enough to pay for the heap.
    struct Folded {
        std::array<Word, PairTable::kMostWords> keep;
        std::array<Word, PairTable::kMostWords> drop;
    };
    bool isFolded = false;
    Folded folded;
    std::size_t words = 0; // the words of a pair set the prefix uses, from 0

    void mustIn(const Word* t) {
        if (keeps < static_cast<int>(keep.size()))
            keep[static_cast<std::size_t>(keeps++)] = t;
        else
            fold(t, false);
    }
    void mustNotIn(const Word* t) {
        if (drops < static_cast<int>(drop.size()))
            drop[static_cast<std::size_t>(drops++)] = t;
        else
            fold(t, true);
    }

private:
    void fold(const Word* t, bool dropped) {
        if (!isFolded) {
            folded.keep.fill(~Word{0});
            folded.drop.fill(0);
            isFolded = true;
        }
        for (std::size_t i = 0; i < words && i < folded.keep.size(); ++i) {
            if (dropped)
                folded.drop[i] |= t[i];
            else
                folded.keep[i] &= t[i];
        }
    }
};

// The pairs a prefix keeps; only words from..to - 1 are used.
using Kept = std::array<Word, PairTable::kMostWords>;

class Part {
public:
    // True when no column at all can stay: the walk is then skipped.
    bool none() const { return none_; }
    int last(Mask) const { return 63; }
    bool grow(const Step&) { return true; }
    bool judge(const Prefix&, Sets&) { return true; }
    void trim(const Prefix&, Kept&) {}

protected:
    bool none_ = false;
};

} // namespace space::filters
