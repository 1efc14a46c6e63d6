#include "space/Criteria.h"

#include "space/PairSets.h"

#include <algorithm>
#include <array>

namespace space {

namespace {

using Word = std::uint64_t;

// The balls of m, 0-based, ascending; returns how many.
int indexesOf(Mask m, std::array<int, 64>& out) {
    int n = 0;
    for (; m != 0; m &= m - 1)
        out[static_cast<std::size_t>(n++)] = std::countr_zero(m);
    return n;
}

// Calls f(subset) for every subset of size k of the positions 0..n-1 (n <= 64), as a mask over
// them, in increasing order of the masks.
template <class F> void forEachSubset(int n, int k, F&& f) {
    if (k < 0 || k > n || n > 64)
        return;
    const auto lowest = [](int count) {
        return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    };
    const std::uint64_t every = lowest(n);
    for (std::uint64_t s = lowest(k);;) {
        f(s);
        // The next subset of the same size (Gosper's), the division by the lowest bit a shift.
        const std::uint64_t ripple = s + (s & (~s + 1));
        if (s == 0 || ripple == 0)
            return;
        s = (((ripple ^ s) >> 2) >> std::countr_zero(s)) | ripple;
        if ((s & ~every) != 0)
            return;
    }
}

// The past draws in the form the prefixes read them. A column shares at least `shared` balls
// with a draw exactly when its prefix already does (the prefix is hopeless), when the prefix
// shares shared - 1 with it and the pair touches the draw's other balls, or when the prefix
// shares shared - 2 and the pair lies inside the draw's other balls. Each case is a look-up
// by the prefix's subsets of that size, so the cost does not grow with the number of draws.
struct DrawTables {
    int shared = 0;
    std::vector<Word> holds;  // bit per colex rank of a subset of `shared` balls: in some draw
    std::vector<Mask> others; // per subset of shared - 1 balls: the other balls of those draws
    PairTable inside;         // per subset of shared - 2 balls: the pairs inside draws holding it

    // Tables are used only while they stay this small; past that, the columns near each draw
    // are listed one by one instead.
    static constexpr std::uint64_t kMostEntries = 1u << 22;

    static bool fits(const ColumnSpace& space, const Pairs& pairs, int shared) {
        const int n = space.game().balls;
        return shared >= 1 && shared <= space.game().picks - 2 &&
               space.choose(n, shared) <= kMostEntries * 8 &&
               space.choose(n, shared - 1) <= kMostEntries &&
               space.choose(n, std::max(shared - 2, 0)) *
                       static_cast<std::uint64_t>(pairs.words()) <=
                   kMostEntries;
    }

    DrawTables(const ColumnSpace& space, const Pairs& pairs, const std::vector<Mask>& draws, int k)
        : shared(k), holds((space.choose(space.game().balls, k) + 63) / 64, 0),
          others(space.choose(space.game().balls, k - 1), 0),
          inside(pairs, k >= 2 ? space.choose(space.game().balls, k - 2) : 0) {
        const Mask full = fullMask(space.game());
        std::array<int, 64> balls{};
        for (const Mask d : draws) {
            const Mask draw = d & full;
            const int count = indexesOf(draw, balls);
            const auto rank = [&](std::uint64_t subset) { return colexRank(space, subset, balls); };
            forEachSubset(count, k, [&](std::uint64_t s) {
                const std::uint64_t r = rank(s);
                holds[r >> 6] |= Word{1} << (r & 63);
            });
            const auto rest = [&](std::uint64_t s) {
                Mask m = 0;
                for (int i = 0; i < count; ++i)
                    if ((s >> i & 1) == 0)
                        m |= Mask{1} << balls[static_cast<std::size_t>(i)];
                return m;
            };
            forEachSubset(count, k - 1, [&](std::uint64_t s) { others[rank(s)] |= rest(s); });
            if (k >= 2)
                forEachSubset(count, k - 2, [&](std::uint64_t s) {
                    pairs.addPairsWithin(inside[rank(s)], rest(s));
                });
        }
    }

    // The colex rank of the balls chosen by subset (a mask over positions of balls).
    static std::uint64_t colexRank(const ColumnSpace& space, std::uint64_t subset,
                                   const std::array<int, 64>& balls) {
        std::uint64_t r = 0;
        int i = 1;
        for (; subset != 0; subset &= subset - 1)
            r += space.choose(balls[static_cast<std::size_t>(std::countr_zero(subset))], i++);
        return r;
    }
};

// One selection over the whole space. The walk chooses the first picks - 2 balls of every
// column (the prefix); the columns below a prefix are the prefix plus one pair of balls above
// its top ball, a suffix of the pair order with consecutive ranks (PairSets.h). Every filter
// turns into pair sets chosen by what the prefix holds, so a prefix costs a few word ANDs
// whatever the filters are.
class Engine {
public:
    Engine(const ColumnSpace& space, const Criteria& c, const ColumnSet* excluded,
           const std::atomic<bool>* cancel)
        : space_(space), game_(space.game()), c_(c), pairs_(game_.balls), cancel_(cancel),
          drop_(excluded) {
        n_ = game_.balls;
        m_ = game_.picks - 2;
        const Mask full = fullMask(game_);
        allowed_ = c.allowed & full;
        required_ = c.required & full;
        odd_ = oddBalls(game_);
        low_ = lowBalls(game_);
        for (int b = 1; b <= n_; ++b) {
            const auto d = static_cast<std::size_t>(b / 10);
            const auto last = static_cast<std::size_t>(b % 10);
            if (decades_.size() <= d)
                decades_.resize(d + 1, 0);
            if (digits_.size() <= last)
                digits_.resize(last + 1, 0);
            decades_[d] |= ballBit(b);
            digits_[last] |= ballBit(b);
        }
        empty_ = game_.picks < 2 || (c.runLimit == RunLimit::Run && c.runMax < 1) ||
                 c.perDecadeMax < 1 || c.perDigitMax < 1 ||
                 (!c.draws.empty() && c.sharedWithDraw <= 0) || c.sum.max < c.sum.min ||
                 c.odd.max < c.odd.min || c.low.max < c.low.min;
        checkSum_ = c.sum.min > lowestSum() || c.sum.max < highestSum();
        checkOdd_ = c.odd.min > 0 || c.odd.max < game_.picks;
        checkLow_ = c.low.min > 0 || c.low.max < game_.picks;
        checkDecades_ = c.perDecadeMax < game_.picks;
        checkDigits_ = c.perDigitMax < game_.picks;
        checkDraws_ = !c.draws.empty() && c.sharedWithDraw <= game_.picks;
        buildTables();
    }

    std::optional<Selection> run() {
        Selection out;
        out.columns = ColumnSet(space_.size());
        out.sums.assign(static_cast<std::size_t>(highestSum()) + 1, 0);
        if (empty_ || (required_ & ~allowed_) != 0)
            return out;
        words_ = &out.columns.words();
        const int prefixSums = sumOfTop(m_) + 1;
        levels_ = std::bit_width(mostPrefixesOfOneSum());
        planes_.assign(static_cast<std::size_t>(prefixSums) * static_cast<std::size_t>(levels_) *
                           static_cast<std::size_t>(pairs_.words()),
                       0);
        used_.assign(static_cast<std::size_t>(prefixSums), 0);
        sumSteps_.assign(out.sums.size(), 0);
        wholeFirst_.assign(static_cast<std::size_t>(prefixSums) * static_cast<std::size_t>(n_), 0);
        wholeWords_.assign(
            static_cast<std::size_t>(prefixSums) * static_cast<std::size_t>(pairs_.words()), 0);
        descend(0, 0, 0, 0, 0);
        if (cancelled_)
            return std::nullopt;
        out.count = count_;
        collectSums(out.sums);
        return out;
    }

private:
    int lowestSum() const { return game_.picks * (game_.picks + 1) / 2; }
    int highestSum() const { return game_.picks * (2 * n_ - game_.picks + 1) / 2; }
    int sumOfTop(int k) const { return k * (2 * n_ - k + 1) / 2; }

    // The most prefixes that share one ball sum: the most a counter of the sums must hold.
    std::uint64_t mostPrefixesOfOneSum() const {
        // ways[j][s]: sets of j balls adding up to s, over the balls seen so far.
        const auto sums = static_cast<std::size_t>(sumOfTop(m_)) + 1;
        std::vector<std::vector<std::uint64_t>> ways(static_cast<std::size_t>(m_) + 1,
                                                     std::vector<std::uint64_t>(sums, 0));
        ways[0][0] = 1;
        for (int ball = 1; ball <= n_; ++ball)
            for (auto j = static_cast<std::size_t>(m_); j >= 1; --j)
                for (auto s = sums - 1; s >= static_cast<std::size_t>(ball); --s)
                    ways[j][s] += ways[j - 1][s - static_cast<std::size_t>(ball)];
        const auto& last = ways[static_cast<std::size_t>(m_)];
        return *std::max_element(last.begin(), last.end());
    }

    void buildTables() {
        const int n = n_;
        const int words = pairs_.words();
        const auto table = [&](auto&& keep) {
            std::vector<Word> t(static_cast<std::size_t>(words), 0);
            for (int x = 0; x < n; ++x)
                for (int y = x + 1; y < n; ++y)
                    if (keep(Mask{1} << x | Mask{1} << y))
                        Pairs::set(t.data(), pairs_.index(x, y));
            return t;
        };
        allowedPairs_ = table([&](Mask pair) { return (pair & ~allowed_) == 0; });
        touching_ = PairTable(pairs_, static_cast<std::size_t>(n));
        for (int q = 0; q < n; ++q)
            pairs_.addPairsTouching(touching_[static_cast<std::size_t>(q)], Mask{1} << q);
        adjacent_ = table([](Mask pair) { return (pair & pair >> 1) != 0; });
        if (checkSum_) {
            // sumAtMost_[t]: the pairs whose 0-based balls add up to at most t.
            sumAtMost_ = PairTable(pairs_, static_cast<std::size_t>(2 * n));
            for (int t = 0; t < 2 * n; ++t) {
                Word* row = sumAtMost_[static_cast<std::size_t>(t)];
                if (t > 0)
                    std::copy_n(sumAtMost_[static_cast<std::size_t>(t - 1)], words, row);
                for (int x = 0; 2 * x < t; ++x)
                    if (t - x < n)
                        Pairs::set(row, pairs_.index(x, t - x));
            }
        }
        const auto countChoice = [&](Mask set, const Range& range) {
            PairTable t(pairs_, static_cast<std::size_t>(m_ + 1));
            for (int had = 0; had <= m_; ++had) {
                const auto row =
                    table([&](Mask pair) { return range.holds(had + std::popcount(pair & set)); });
                std::copy(row.begin(), row.end(), t[static_cast<std::size_t>(had)]);
            }
            return t;
        };
        if (checkOdd_)
            oddOk_ = countChoice(odd_, c_.odd);
        if (checkLow_)
            lowOk_ = countChoice(low_, c_.low);
        if (c_.wantedAny != 0)
            wantedPairs_ = table([&](Mask pair) { return (pair & c_.wantedAny) != 0; });
        if (c_.atMostOne != 0) {
            notBoth_ = table([&](Mask pair) { return std::popcount(pair & c_.atMostOne) < 2; });
            neither_ = table([&](Mask pair) { return (pair & c_.atMostOne) == 0; });
        }
        checkPartners_ =
            std::any_of(c_.partners.begin(), c_.partners.end(), [](Mask m) { return m != 0; });
        if (checkPartners_) {
            // Partners both ways, as a column holds a pair whichever ball lists the other.
            partners_.assign(static_cast<std::size_t>(n), 0);
            for (std::size_t b = 0; b < c_.partners.size() && b < partners_.size(); ++b)
                for (Mask m = c_.partners[b] & fullMask(game_); m != 0; m &= m - 1) {
                    const auto other = static_cast<std::size_t>(std::countr_zero(m));
                    partners_[b] |= Mask{1} << other;
                    partners_[other] |= Mask{1} << b;
                }
            pairedPairs_ = table([&](Mask pair) {
                const auto x = static_cast<std::size_t>(std::countr_zero(pair));
                return (partners_[x] & pair) != 0;
            });
        }
        const auto groupTables = [&](const std::vector<Mask>& groups, int most, GroupTables& g) {
            g.most = most;
            g.masks = groups;
            for (std::size_t i = 0; i < groups.size(); ++i)
                for (Mask m = groups[i]; m != 0; m &= m - 1)
                    g.of[static_cast<std::size_t>(std::countr_zero(m))] = i;
            g.touch = PairTable(pairs_, groups.size());
            g.both = PairTable(pairs_, groups.size());
            for (std::size_t i = 0; i < groups.size(); ++i) {
                pairs_.addPairsTouching(g.touch[i], groups[i]);
                pairs_.addPairsWithin(g.both[i], groups[i]);
            }
            // With room for one ball per group, no pair may share a group, prefix or not.
            if (most == 1)
                g.noSharedGroup = table([&](Mask pair) {
                    return std::none_of(groups.begin(), groups.end(), [&](Mask group) {
                        return std::popcount(pair & group) == 2;
                    });
                });
        };
        if (checkDecades_)
            groupTables(decades_, c_.perDecadeMax, decadeTables_);
        if (checkDigits_)
            groupTables(digits_, c_.perDigitMax, digitTables_);
        if (checkDraws_ && !empty_) {
            if (DrawTables::fits(space_, pairs_, c_.sharedWithDraw)) {
                draws_.emplace(space_, pairs_, c_.draws, c_.sharedWithDraw);
                startDrawLevels();
            } else {
                // Few columns lie near each draw at this threshold: list them.
                ownDrop_ = drop_ != nullptr ? *drop_ : ColumnSet(space_.size());
                dropNearDraws(*ownDrop_);
                drop_ = &*ownDrop_;
            }
        }
    }

    // Adds every column sharing at least sharedWithDraw balls with a draw.
    void dropNearDraws(ColumnSet& into) const {
        const int k = c_.sharedWithDraw;
        std::array<int, 64> balls{};
        for (const Mask d : c_.draws) {
            const int count = indexesOf(d & fullMask(game_), balls);
            forEachSubset(count, k, [&](std::uint64_t subset) {
                Mask part = 0;
                for (; subset != 0; subset &= subset - 1)
                    part |= Mask{1} << balls[static_cast<std::size_t>(std::countr_zero(subset))];
                // One or no ball to add, as for the thresholds that get here in a lotto game,
                // is a rank or a row of ranks; more is a walk.
                const int more = game_.picks - k;
                if (more == 0) {
                    into.insert(space_.rankOf(part));
                } else if (more == 1) {
                    for (Mask rest = fullMask(game_) & ~part; rest != 0; rest &= rest - 1)
                        into.insert(space_.rankOf(part | (rest & (~rest + 1))));
                } else {
                    space_.walk(fullMask(game_), part, [&](Rank r, Mask, int) {
                        into.insert(r);
                        return true;
                    });
                }
            });
        }
    }

    // What the prefix of each length shares with the past draws, built ball by ball as the walk
    // goes down: the colex ranks of its subsets of each size up to the threshold, and what the
    // tables say of them so far. The ranks of the subsets that a new ball b adds are those of
    // the subsets one smaller plus C(b, size), since b is the largest ball.
    struct DrawLevel {
        std::vector<std::vector<std::uint64_t>> ranks; // by size 0..shared
        Mask others = 0;                               // balls a pair may not touch
        std::vector<Word> dropped;                     // the pairs left out so far, every word
        // At the last level: the balls and the pair sets the top ball adds.
        Mask freshOthers = 0;
        std::vector<const Word*> freshInside;
    };

    void startDrawLevels() {
        const DrawTables& d = *draws_;
        const auto sizes = static_cast<std::size_t>(d.shared) + 1;
        drawLevels_.resize(static_cast<std::size_t>(m_) + 1);
        for (DrawLevel& level : drawLevels_) {
            level.ranks.assign(sizes, {});
            level.dropped.assign(static_cast<std::size_t>(pairs_.words()), 0);
        }
        DrawLevel& root = drawLevels_[0];
        root.ranks[0] = {0}; // the empty set, in every prefix
        if (d.shared == 1)
            touch(root, d.others[0]);
        if (d.shared == 2)
            std::copy_n(d.inside[0], pairs_.words(), root.dropped.begin());
    }

    // Moves the draw state from the prefix of level - 1 balls to the one with ball b added;
    // false when the new prefix already shares the threshold with a draw.
    bool enterDraws(int level, int b) {
        const DrawTables& d = *draws_;
        const int k = d.shared;
        const DrawLevel& parent = drawLevels_[static_cast<std::size_t>(level - 1)];
        DrawLevel& here = drawLevels_[static_cast<std::size_t>(level)];
        const auto added = [&](int size, auto&& f) {
            if (size >= 1 && size <= level)
                for (const std::uint64_t r : parent.ranks[static_cast<std::size_t>(size - 1)])
                    f(r + space_.choose(b, size));
        };
        bool held = false;
        added(k, [&](std::uint64_t r) { held = held || (d.holds[r >> 6] >> (r & 63) & 1) != 0; });
        if (held)
            return false;
        Mask others = 0;
        added(k - 1, [&](std::uint64_t r) { others |= d.others[r]; });
        others &= ~parent.others;
        if (level == m_) {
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

    // Leaves out, at a level, the pairs touching balls.
    void touch(DrawLevel& level, Mask balls) const {
        level.others |= balls;
        for (; balls != 0; balls &= balls - 1) {
            const Word* t = touching_[static_cast<std::size_t>(std::countr_zero(balls))];
            for (std::size_t i = 0; i < level.dropped.size(); ++i)
                level.dropped[i] |= t[i];
        }
    }

    // Chooses the ball of position level (0-based) from ball index `from` on; rank is the rank
    // of the first column below the prefix.
    void descend(int level, int from, Mask prefix, int sum, Rank rank) {
        if (level == m_) {
            judge(rank, prefix, sum, prefix == 0 ? -1 : 63 - std::countl_zero(prefix));
            return;
        }
        const int left = game_.picks - 1 - level; // balls still to choose after this one
        for (int b = from; b <= n_ - 1 - left && !cancelled_; ++b) {
            const Mask bit = Mask{1} << b;
            // Every required ball below b must already be in the prefix.
            if ((required_ & (bit - 1) & ~prefix) != 0)
                return;
            if ((allowed_ & bit) != 0 &&
                std::popcount(required_ & ~(prefix | bit) & ~((bit << 1) - 1)) <= left &&
                !hopeless(prefix | bit, sum + b + 1, left, b) &&
                (!draws_ || enterDraws(level + 1, b)))
                descend(level + 1, b + 1, prefix | bit, sum + b + 1, rank);
            rank += space_.choose(n_ - 1 - b, left);
        }
    }

    // True when no column with the prefix p (ball sum s, left balls to come), whose parent was
    // not hopeless and whose newest ball is b, can qualify: the checks that only get worse as
    // balls are added.
    bool hopeless(Mask p, int s, int left, int b) const {
        const int top = 64 - std::countl_zero(p); // the ball number of the prefix's top ball
        if (checkSum_ && (s + left * top + left * (left + 1) / 2 > c_.sum.max ||
                          s + left * n_ - left * (left - 1) / 2 < c_.sum.min))
            return true;
        if (std::popcount(p & c_.atMostOne) >= 2)
            return true;
        if (checkOdd_ && std::popcount(p & odd_) > c_.odd.max)
            return true;
        if (checkLow_ && std::popcount(p & low_) > c_.low.max)
            return true;
        if (c_.runLimit == RunLimit::Pairs && std::popcount(p & (p >> 1)) > c_.runMax)
            return true;
        // Only the groups of the newest ball can have grown too full.
        if (checkDecades_ &&
            std::popcount(p & decadeTables_.masks[decadeTables_.of[b]]) > c_.perDecadeMax)
            return true;
        return checkDigits_ &&
               std::popcount(p & digitTables_.masks[digitTables_.of[b]]) > c_.perDigitMax;
    }

    struct GroupTables {
        int most = 0;
        std::vector<Mask> masks;
        std::array<std::size_t, 64> of{}; // the group of each ball index
        PairTable touch;
        PairTable both;
        std::vector<Word> noSharedGroup;
    };

    // The pair words the prefix's columns occupy: from..to (exclusive).
    struct Span {
        int from;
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
        void mustIn(const Word* t) { keep[static_cast<std::size_t>(keeps++)] = t; }
        void mustNotIn(const Word* t) { drop[static_cast<std::size_t>(drops++)] = t; }
    };

    // Judges every column of prefix p (ball sum s, top ball index top or -1) at once and adds
    // those that stay; first is the rank of its first column.
    void judge(Rank first, Mask p, int s, int top) {
        if (cancel_ != nullptr && (++sinceCheck_ & 0xfff) == 0 &&
            cancel_->load(std::memory_order_relaxed)) {
            cancelled_ = true;
            return;
        }
        const int start = pairs_.rowStart(top + 1); // the pair (top + 1, top + 2)
        const Mask above = top < 0 ? ~Mask{0} : ~((Mask{2} << top) - 1);
        const Span w{start >> 6, pairs_.usedWords()};
        Sets sets;
        int onlyPair = -1;      // when two banko balls are missing: the one pair that may come
        bool noNext = false;    // the pair may not start with top + 1
        bool noNextTwo = false; // the pair may not be (top + 1, top + 2)

        if (const Mask missing = required_ & ~p; missing != 0) {
            const int count = std::popcount(missing);
            if (count > 2)
                return;
            const int a = std::countr_zero(missing);
            if (count == 1)
                sets.mustIn(touching_[static_cast<std::size_t>(a)]);
            else
                onlyPair = pairs_.index(a, 63 - std::countl_zero(missing));
        }
        if (checkSum_) {
            const std::int64_t lo = std::int64_t{c_.sum.min} - s - 2;
            const std::int64_t hi =
                std::min<std::int64_t>(std::int64_t{c_.sum.max} - s - 2, 2 * n_ - 1);
            if (hi < 0 || lo > hi)
                return;
            sets.mustIn(sumAtMost_[static_cast<std::size_t>(hi)]);
            if (lo > 0)
                sets.mustNotIn(sumAtMost_[static_cast<std::size_t>(lo - 1)]);
        }
        if (checkOdd_)
            sets.mustIn(oddOk_[static_cast<std::size_t>(std::popcount(p & odd_))]);
        if (checkLow_)
            sets.mustIn(lowOk_[static_cast<std::size_t>(std::popcount(p & low_))]);
        if (c_.wantedAny != 0 && (p & c_.wantedAny) == 0)
            sets.mustIn(wantedPairs_.data());
        if (c_.atMostOne != 0) {
            const int had = std::popcount(p & c_.atMostOne);
            if (had >= 2)
                return;
            sets.mustIn(had == 1 ? neither_.data() : notBoth_.data());
        }
        std::array<Word, PairTable::kMostWords> paired; // only words w.from..w.to - 1
        if (checkPartners_) {
            Mask partners = 0;
            for (Mask rest = p; rest != 0; rest &= rest - 1)
                partners |= partners_[static_cast<std::size_t>(std::countr_zero(rest))];
            if ((partners & p) == 0) {
                for (int i = w.from; i < w.to; ++i) {
                    Word any = pairedPairs_[static_cast<std::size_t>(i)];
                    for (Mask q = partners & above; q != 0; q &= q - 1)
                        any |= touching_[static_cast<std::size_t>(std::countr_zero(q))][i];
                    paired[static_cast<std::size_t>(i)] = any;
                }
                sets.mustIn(paired.data());
            }
        }
        if (c_.runLimit == RunLimit::Pairs) {
            const int room = c_.runMax - std::popcount(p & (p >> 1));
            if (room < 0)
                return;
            if (room == 0) {
                sets.mustNotIn(adjacent_.data());
                noNext = p != 0;
            } else if (room == 1) {
                noNextTwo = p != 0;
            }
        } else if (c_.runLimit == RunLimit::Run) {
            Mask run = p; // bits that start a run longer than allowed
            for (int i = 1; i <= c_.runMax && run != 0; ++i)
                run &= p >> i;
            if (run != 0)
                return;
            if (c_.runMax < 2)
                sets.mustNotIn(adjacent_.data());
            if (p != 0) {
                const int reach = std::countl_one(p << (63 - top)); // the run ending at top
                noNext = reach + 1 > c_.runMax;
                noNextTwo = reach + 2 > c_.runMax;
            }
        }
        for (const GroupTables* g : {&decadeTables_, &digitTables_}) {
            if (g->masks.empty())
                continue;
            if (g->most == 1)
                sets.mustIn(g->noSharedGroup.data());
            // The groups the prefix holds balls of, each once. A group it holds none of takes the
            // pair's two balls unless only one fits, and the table above covers that.
            Mask seen = 0;
            for (Mask rest = p; rest != 0; rest &= rest - 1) {
                const std::size_t i = g->of[static_cast<std::size_t>(std::countr_zero(rest))];
                if ((seen >> i & 1) != 0)
                    continue;
                seen |= Mask{1} << i;
                const int had = std::popcount(p & g->masks[i]);
                if (had > g->most)
                    return;
                if (had == g->most)
                    sets.mustNotIn(g->touch[i]);
                else if (had == g->most - 1 && had > 0)
                    sets.mustNotIn(g->both[i]);
            }
        }
        if (draws_) {
            sets.mustNotIn(drawLevels_[static_cast<std::size_t>(m_ - 1)].dropped.data());
            const DrawLevel& here = drawLevels_[static_cast<std::size_t>(m_)];
            for (const Word* t : here.freshInside)
                sets.mustNotIn(t);
            for (Mask q = here.freshOthers & above; q != 0; q &= q - 1)
                sets.mustNotIn(touching_[static_cast<std::size_t>(std::countr_zero(q))]);
        }

        std::array<Word, PairTable::kMostWords> k; // only words w.from..w.to - 1 are used
        const Word fromStart = ~Word{0} << (start & 63);
        for (int i = w.from; i < w.to; ++i) {
            Word kept =
                allowedPairs_[static_cast<std::size_t>(i)] & (i == w.from ? fromStart : ~Word{0});
            for (int t = 0; t < sets.keeps; ++t)
                kept &= sets.keep[static_cast<std::size_t>(t)][i];
            for (int t = 0; t < sets.drops; ++t)
                kept &= ~sets.drop[static_cast<std::size_t>(t)][i];
            k[static_cast<std::size_t>(i)] = kept;
        }
        if (onlyPair >= 0) {
            const bool had = Pairs::test(k.data(), onlyPair);
            std::fill(k.begin() + w.from, k.begin() + w.to, 0);
            if (had)
                Pairs::set(k.data(), onlyPair);
        }
        if (noNext)
            Pairs::clearRange(k.data(), start, pairs_.rowStart(top + 2));
        else if (noNextTwo && top + 2 < n_)
            Pairs::clear(k.data(), start);
        if (drop_ != nullptr && anyDropped(first, top)) {
            const auto offset = static_cast<std::int64_t>(first) - start;
            for (int i = w.from; i < w.to; ++i)
                k[static_cast<std::size_t>(i)] &=
                    ~Pairs::windowAt(drop_->words(), offset + std::int64_t{i} * 64);
        }
        add(first, top, s, w, k);
    }

    // Whether any column of the prefix with this top ball, from rank first on, is to be left
    // out: most prefixes of a sparse set have none, and a word test is cheaper than the
    // shifted windows.
    bool anyDropped(Rank first, int top) const {
        const auto& words = drop_->words();
        const Rank last = first + space_.choose(n_ - 1 - top, 2) - 1;
        for (std::size_t i = first >> 6; i <= (last >> 6) && i < words.size(); ++i)
            if (words[i] != 0)
                return true;
        return false;
    }

    // Adds the kept pairs k of a prefix to the set, the count and the sums' counters.
    void add(Rank first, int top, int s, Span w, const std::array<Word, PairTable::kMostWords>& k) {
        auto& words = *words_;
        const int start = pairs_.rowStart(top + 1);
        const auto offset = static_cast<std::int64_t>(first) - start;
        bool any = false;
        for (int i = w.from; i < w.to; ++i) {
            Word bits = k[static_cast<std::size_t>(i)];
            if (bits == 0)
                continue;
            any = true;
            count_ += static_cast<Rank>(std::popcount(bits));
            // Pair bit j goes to rank offset + j.
            std::int64_t at = offset + std::int64_t{i} * 64;
            Word out = bits;
            if (at < 0) {
                out >>= -at;
                at = 0;
            }
            const auto word = static_cast<std::size_t>(at >> 6);
            const auto shift = static_cast<unsigned>(at & 63);
            words[word] |= out << shift;
            if (shift != 0 && (out >> (64 - shift)) != 0)
                words[word + 1] |= out >> (64 - shift);
            // One more column per pair in the counters of this prefix sum. A word that keeps
            // every pair the bag allows is only counted: it is the common case, and an
            // increment costs less than a carry-save add. The first word is counted by where
            // the prefix's pairs start in it. A word that keeps only a few pairs, or all but a
            // few, adds or takes those few one by one.
            const Word whole =
                i != w.from ? allowedPairs_[static_cast<std::size_t>(i)]
                            : allowedPairs_[static_cast<std::size_t>(i)] & ~Word{0} << (start & 63);
            const auto countWhole = [&] {
                if (i != w.from)
                    ++wholeWords_[static_cast<std::size_t>(i) * used_.size() +
                                  static_cast<std::size_t>(s)];
                else
                    ++wholeFirst_[static_cast<std::size_t>(top + 1) * used_.size() +
                                  static_cast<std::size_t>(s)];
            };
            const auto oneByOne = [&](Word few, std::int64_t step) {
                for (; few != 0; few &= few - 1)
                    sumSteps_[static_cast<std::size_t>(
                        s + pairs_.sumAt(i * 64 + std::countr_zero(few)) + 2)] += step;
            };
            if (bits == whole) {
                countWhole();
                continue;
            }
            if (std::popcount(bits) <= kFew) {
                oneByOne(bits, 1);
                continue;
            }
            if (const Word missing = whole & ~bits; std::popcount(missing) <= kFew) {
                countWhole();
                oneByOne(missing, -1);
                continue;
            }
            Word* counter = &planes_[counterAt(i, s)];
            for (Word carry = bits; carry != 0; ++counter) {
                const Word next = *counter & carry;
                *counter ^= carry;
                carry = next;
            }
        }
        if (any)
            used_[static_cast<std::size_t>(s)] = 1;
    }

    // Up to this many pairs of a word go to the sums one by one.
    static constexpr int kFew = 3;

    // The counter of pair word i for prefixes of ball sum s, levels_ words from the lowest bit
    // up. The counters of one pair word lie together: most prefixes reach only the last words.
    std::size_t counterAt(int i, int s) const {
        return (static_cast<std::size_t>(i) * used_.size() + static_cast<std::size_t>(s)) *
               static_cast<std::size_t>(levels_);
    }

    // The sums of the columns kept: the counters hold, per prefix sum and pair, how many
    // prefixes of that sum kept the pair.
    void collectSums(std::vector<Rank>& sums) const {
        for (std::size_t t = 0; t < sums.size(); ++t)
            sums[t] = static_cast<Rank>(static_cast<std::int64_t>(sums[t]) + sumSteps_[t]);
        for (int i = 0; i < pairs_.usedWords(); ++i)
            for (std::size_t s = 0; s < used_.size(); ++s)
                if (const auto times = wholeWords_[static_cast<std::size_t>(i) * used_.size() + s];
                    times != 0)
                    for (Word bits = allowedPairs_[static_cast<std::size_t>(i)]; bits != 0;
                         bits &= bits - 1) {
                        const int pair = i * 64 + std::countr_zero(bits);
                        sums[s + static_cast<std::size_t>(pairs_.sumAt(pair)) + 2] += times;
                    }
        for (int top = -1; top + 1 < n_; ++top) {
            const int start = pairs_.rowStart(top + 1);
            const auto i = static_cast<std::size_t>(start >> 6);
            for (std::size_t s = 0; s < used_.size(); ++s)
                if (const auto times =
                        wholeFirst_[static_cast<std::size_t>(top + 1) * used_.size() + s];
                    times != 0)
                    for (Word bits = allowedPairs_[i] & ~Word{0} << (start & 63); bits != 0;
                         bits &= bits - 1) {
                        const int pair = static_cast<int>(i) * 64 + std::countr_zero(bits);
                        sums[s + static_cast<std::size_t>(pairs_.sumAt(pair)) + 2] += times;
                    }
        }
        for (std::size_t s = 0; s < used_.size(); ++s) {
            if (!used_[s])
                continue;
            for (int i = 0; i < pairs_.usedWords(); ++i)
                for (int level = 0; level < levels_; ++level)
                    for (Word bits = planes_[counterAt(i, static_cast<int>(s)) +
                                             static_cast<std::size_t>(level)];
                         bits != 0; bits &= bits - 1) {
                        const int pair = i * 64 + std::countr_zero(bits);
                        sums[s + static_cast<std::size_t>(pairs_.sumAt(pair)) + 2] += Rank{1}
                                                                                      << level;
                    }
        }
    }

    const ColumnSpace& space_;
    const GameShape game_;
    const Criteria& c_;
    const Pairs pairs_;
    const std::atomic<bool>* cancel_;
    const ColumnSet* drop_;
    std::optional<ColumnSet> ownDrop_;
    int n_ = 0;
    int m_ = 0; // balls in a prefix
    Mask allowed_ = 0;
    Mask required_ = 0;
    Mask odd_ = 0;
    Mask low_ = 0;
    std::vector<Mask> decades_;
    std::vector<Mask> digits_;
    bool empty_ = false;
    bool checkSum_ = false;
    bool checkOdd_ = false;
    bool checkLow_ = false;
    bool checkDecades_ = false;
    bool checkDigits_ = false;
    bool checkDraws_ = false;
    bool checkPartners_ = false;

    std::vector<Word> allowedPairs_;
    PairTable touching_; // per ball: the pairs holding it
    std::vector<Word> adjacent_;
    PairTable sumAtMost_;
    PairTable oddOk_; // per odd balls of the prefix: the pairs that keep the count in range
    PairTable lowOk_;
    std::vector<Word> wantedPairs_;
    std::vector<Word> notBoth_;
    std::vector<Word> neither_;
    std::vector<Mask> partners_;
    std::vector<Word> pairedPairs_;
    GroupTables decadeTables_;
    GroupTables digitTables_;
    std::optional<DrawTables> draws_;
    std::vector<DrawLevel> drawLevels_; // by prefix length

    std::vector<Word>* words_ = nullptr;
    Rank count_ = 0;
    int levels_ = 0;
    std::vector<Word> planes_;           // per pair word, prefix sum and level: bit-sliced counters
    std::vector<std::int64_t> sumSteps_; // per column sum: the pairs counted one by one
    std::vector<std::uint8_t> used_;     // per prefix sum: whether its counters were added to
    std::vector<std::uint32_t> wholeWords_; // per pair word and prefix sum: words kept whole
    std::vector<std::uint32_t> wholeFirst_; // per top ball + 1 and prefix sum: first words
    std::uint32_t sinceCheck_ = 0;
    bool cancelled_ = false;
};

} // namespace

Criteria selectionCriteria(const GameShape& game, std::span<const std::int16_t> bag,
                           std::span<const std::int16_t> banko) {
    Criteria c;
    Mask bagMask = maskOf(bag) & fullMask(game);
    c.required = maskOf(banko) & fullMask(game);
    if (bagMask == 0)
        bagMask = fullMask(game);
    c.allowed = bagMask | c.required;
    return c;
}

Mask lowBalls(const GameShape& game) {
    return fullMask(GameShape{game.balls / 2, game.picks});
}

Mask oddBalls(const GameShape& game) {
    return 0x5555'5555'5555'5555ULL & fullMask(game);
}

std::optional<Selection> select(const ColumnSpace& space, const Criteria& criteria,
                                const ColumnSet* excluded, const std::atomic<bool>* cancel) {
    Engine engine(space, criteria, excluded, cancel);
    return engine.run();
}

} // namespace space
