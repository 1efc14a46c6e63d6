#include "space/Criteria.h"

#include <algorithm>

namespace space {

namespace {

// The criteria in the form the inner loop wants: masks per decade and digit, and which checks
// are on at all.
struct Compiled {
    Criteria c;
    Mask odd;
    Mask low;
    std::vector<Mask> decades;
    std::vector<Mask> digits;
    bool checkOdd;
    bool checkLow;
    bool checkPairs;
    bool checkDecades;
    bool checkDigits;
    bool checkDraws;

    Compiled(const GameShape& game, const Criteria& criteria)
        : c(criteria), odd(oddBalls(game)), low(lowBalls(game)) {
        for (int b = 1; b <= game.balls; ++b) {
            const auto d = static_cast<std::size_t>(b / 10);
            const auto last = static_cast<std::size_t>(b % 10);
            if (decades.size() <= d)
                decades.resize(d + 1, 0);
            if (digits.size() <= last)
                digits.resize(last + 1, 0);
            decades[d] |= ballBit(b);
            digits[last] |= ballBit(b);
        }
        checkOdd = c.odd.min > 0 || c.odd.max < game.picks;
        checkLow = c.low.min > 0 || c.low.max < game.picks;
        checkPairs = !c.partners.empty();
        checkDecades = c.perDecadeMax < game.picks;
        checkDigits = c.perDigitMax < game.picks;
        checkDraws = !c.draws.empty() && c.sharedWithDraw <= game.picks;
        if (!checkDraws)
            c.draws.clear();
        c.partners.resize(64, 0);
        c.allowed &= fullMask(game);
        for (auto& level : near)
            level = c.draws;
    }

    // The draws that can still leave out a column below the prefix the walk is in, by the
    // number of balls still to come: near[left] is filled when the walk is about to enter a
    // prefix with left balls to come, from the list of its parent, near[left + 1]. Most draws
    // share too little with a prefix to matter below it, so the deeper levels see few of them.
    mutable std::array<std::vector<Mask>, 66> near;

    // The last balls (as positions 0..63) that complete prefix p, whose balls add up to s, to a
    // column that meets every criterion: each check is a mask over all last balls at once.
    Mask lastBalls(Mask p, int s, int from) const {
        Mask l = c.allowed & ~((Mask{1} << from) - 1);
        if (const Mask missing = c.required & ~p; missing != 0)
            l &= std::popcount(missing) == 1 ? missing : 0;
        l &= positions(std::int64_t{c.sum.min} - s - 1, std::int64_t{c.sum.max} - s - 1);
        if (checkOdd)
            l &= choice(std::popcount(p & odd), c.odd, odd);
        if (checkLow)
            l &= choice(std::popcount(p & low), c.low, low);
        if (c.wantedAny != 0 && (p & c.wantedAny) == 0)
            l &= c.wantedAny;
        if (const int pair = std::popcount(p & c.atMostOne); pair >= 2)
            return 0;
        else if (pair == 1)
            l &= ~c.atMostOne;
        if (l == 0)
            return 0;
        // The last ball lies above the prefix, so it can only extend the prefix's top run.
        const Mask next = p == 0 ? 1 : (Mask{1} << (63 - std::countl_zero(p))) << 1;
        if (c.runLimit == RunLimit::Pairs) {
            const int pairs = std::popcount(p & (p >> 1));
            if (pairs > c.runMax)
                return 0;
            if (pairs == c.runMax)
                l &= ~next;
        } else if (c.runLimit == RunLimit::Run) {
            Mask run = p; // bits that start a run of runMax + 1
            for (int i = 1; i <= c.runMax && run != 0; ++i)
                run &= p >> i;
            if (run != 0)
                return 0;
            int top = 0;
            for (Mask b = next >> 1; b != 0 && (p & b) != 0; b >>= 1)
                ++top;
            if (top + 1 > c.runMax)
                l &= ~next;
        }
        if (checkDecades)
            l &= roomIn(decades, p, c.perDecadeMax);
        if (checkDigits)
            l &= roomIn(digits, p, c.perDigitMax);
        if (checkPairs) {
            Mask partners = 0;
            for (Mask rest = p; rest != 0; rest &= rest - 1)
                partners |= c.partners[static_cast<std::size_t>(std::countr_zero(rest))];
            if ((partners & p) == 0)
                l &= partners;
        }
        // The prefixes of the last level come from the walk's prefixes with two balls to come.
        for (const Mask d : near[std::min<std::size_t>(2, near.size() - 1)]) {
            if (l == 0)
                return 0;
            const int shared = std::popcount(p & d);
            if (shared >= c.sharedWithDraw)
                return 0;
            if (shared == c.sharedWithDraw - 1)
                l &= ~d;
        }
        return l;
    }

    // True when no column with the prefix p (sum s, left balls to come) can qualify: the checks
    // that can only get worse as balls are added.
    bool hopeless(Mask p, int s, int left) const {
        const int top = 64 - std::countl_zero(p); // the smallest ball still to come
        if (s + left * top + left * (left + 1) / 2 > c.sum.max)
            return true;
        if (std::popcount(p & c.atMostOne) >= 2)
            return true;
        if (checkOdd && std::popcount(p & odd) > c.odd.max)
            return true;
        if (checkLow && std::popcount(p & low) > c.low.max)
            return true;
        if (c.runLimit == RunLimit::Pairs && std::popcount(p & (p >> 1)) > c.runMax)
            return true;
        if (checkDecades && roomIn(decades, p, c.perDecadeMax) == 0)
            return true;
        if (checkDigits && roomIn(digits, p, c.perDigitMax) == 0)
            return true;
        if (checkDraws) {
            const auto at = static_cast<std::size_t>(left);
            near[at].clear();
            for (const Mask d : near[at + 1]) {
                const int shared = std::popcount(p & d);
                if (shared >= c.sharedWithDraw)
                    return true;
                if (shared + left >= c.sharedWithDraw)
                    near[at].push_back(d);
            }
        }
        return false;
    }

    // Positions lo..hi of a mask.
    static Mask positions(std::int64_t lo, std::int64_t hi) {
        lo = std::max<std::int64_t>(lo, 0);
        hi = std::min<std::int64_t>(hi, 63);
        if (hi < lo)
            return 0;
        const Mask upTo = hi == 63 ? ~Mask{0} : (Mask{1} << (hi + 1)) - 1;
        return upTo & ~((Mask{1} << lo) - 1);
    }
    // The last balls that keep the count of balls of set within range, the prefix holding had.
    static Mask choice(int had, const Range& range, Mask set) {
        return (range.holds(had) ? ~set : 0) | (range.holds(had + 1) ? set : 0);
    }
    // The last balls whose group has room left under most.
    static Mask roomIn(const std::vector<Mask>& groups, Mask p, int most) {
        Mask l = ~Mask{0};
        for (const Mask g : groups) {
            const int had = std::popcount(p & g);
            if (had > most)
                return 0;
            if (had == most)
                l &= ~g;
        }
        return l;
    }
};

int sumOf(Mask m) {
    int s = 0;
    for (; m != 0; m &= m - 1)
        s += std::countr_zero(m) + 1;
    return s;
}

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
    const GameShape& game = space.game();
    const Compiled compiled(game, criteria);
    Selection out;
    out.columns = ColumnSet(space.size());
    out.sums.assign(static_cast<std::size_t>(sumOf(fullMask(game))) + 1, 0);
    std::uint32_t sinceCheck = 0;
    bool cancelled = false;
    // The sums counted as a difference array: the kept last balls of a prefix come in runs, and
    // each run adds one to a range of sums.
    std::vector<std::int64_t> sumSteps(out.sums.size() + 65, 0);
    const auto skip = [&](Mask p, int s, int left) { return compiled.hopeless(p, s, left); };
    const auto prefix = [&](Rank first, Mask p, int s, int from) {
        std::uint64_t kept = compiled.lastBalls(p, s, from) >> from;
        if (excluded != nullptr && kept != 0)
            kept &= ~excluded->bitsAt(first);
        if (kept != 0) {
            out.columns.insertBits(first, kept);
            out.count += static_cast<Rank>(std::popcount(kept));
            for (std::uint64_t bits = kept; bits != 0;) {
                const int lo = std::countr_zero(bits);
                const int length = std::countr_one(bits >> lo);
                const auto at = static_cast<std::size_t>(s + from + lo + 1);
                ++sumSteps[at];
                --sumSteps[at + static_cast<std::size_t>(length)];
                bits = lo + length >= 64 ? 0 : bits & ~((std::uint64_t{1} << (lo + length)) - 1);
            }
        }
        if (cancel != nullptr && ++sinceCheck == (1u << 14)) {
            sinceCheck = 0;
            cancelled = cancel->load(std::memory_order_relaxed);
        }
        return !cancelled;
    };
    space.walkPrefixes(criteria.allowed, criteria.required, skip, prefix);
    if (cancelled)
        return std::nullopt;
    std::int64_t running = 0;
    for (std::size_t t = 0; t < out.sums.size(); ++t)
        out.sums[t] = static_cast<Rank>(running += sumSteps[t]);
    return out;
}

} // namespace space
