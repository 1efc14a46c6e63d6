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
    }

    static bool noneAbove(const std::vector<Mask>& groups, Mask m, int most) {
        for (const Mask g : groups)
            if (std::popcount(m & g) > most)
                return false;
        return true;
    }

    bool keeps(Mask m, int sum) const {
        if (!c.sum.holds(sum))
            return false;
        if (checkOdd && !c.odd.holds(std::popcount(m & odd)))
            return false;
        if (checkLow && !c.low.holds(std::popcount(m & low)))
            return false;
        if (c.wantedAny != 0 && (m & c.wantedAny) == 0)
            return false;
        if (std::popcount(m & c.atMostOne) >= 2)
            return false;
        if (c.runLimit == RunLimit::Pairs && std::popcount(m & (m >> 1)) > c.runMax)
            return false;
        if (c.runLimit == RunLimit::Run) {
            Mask run = m; // bits that start a run of runMax + 1
            for (int i = 1; i <= c.runMax && run != 0; ++i)
                run &= m >> i;
            if (run != 0)
                return false;
        }
        if (checkDecades && !noneAbove(decades, m, c.perDecadeMax))
            return false;
        if (checkDigits && !noneAbove(digits, m, c.perDigitMax))
            return false;
        if (checkPairs) {
            bool paired = false;
            for (Mask rest = m; rest != 0 && !paired; rest &= rest - 1)
                paired = (c.partners[static_cast<std::size_t>(std::countr_zero(rest))] & m) != 0;
            if (!paired)
                return false;
        }
        if (checkDraws)
            for (const Mask d : c.draws)
                if (std::popcount(m & d) >= c.sharedWithDraw)
                    return false;
        return true;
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
    auto& words = out.columns.words();
    std::uint32_t sinceCheck = 0;
    bool cancelled = false;
    space.walk(criteria.allowed, criteria.required, [&](Rank r, Mask m, int sum) {
        if (compiled.keeps(m, sum) && (excluded == nullptr || !excluded->contains(r))) {
            words[r >> 6] |= std::uint64_t{1} << (r & 63);
            ++out.sums[static_cast<std::size_t>(sum)];
            ++out.count;
        }
        if (cancel != nullptr && ++sinceCheck == (1u << 16)) {
            sinceCheck = 0;
            cancelled = cancel->load(std::memory_order_relaxed);
        }
        return !cancelled;
    });
    if (cancelled)
        return std::nullopt;
    return out;
}

} // namespace space
