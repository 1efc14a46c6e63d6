// The column space's filters read plainly: the criteria checked against the six balls of a
// column one by one, with none of the engine's masks, and a checker that compares a selection
// over a game of 22 balls with that reading, column by column.
#pragma once

#include "space/Criteria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace plain_reading {

using space::Criteria;
using space::Mask;
using space::Rank;

// A selection of the criteria, with columns left out when excluded is given.
using Selector = std::function<std::optional<space::Selection>(
    const space::ColumnSpace&, const Criteria&, const space::ColumnSet* excluded)>;

inline std::optional<space::Selection> selectAll(const space::ColumnSpace& s, const Criteria& c,
                                                 const space::ColumnSet* excluded) {
    return space::select(s, c, excluded);
}

inline Mask ballsMask(std::initializer_list<int> balls) {
    Mask m = 0;
    for (int b : balls)
        m |= space::ballBit(b);
    return m;
}

// The criteria read from the six balls one by one, with none of the engine's masks.
inline bool reference(const space::GameShape& game, const Criteria& c,
                      const std::array<int, 6>& b) {
    const auto has = [&](int x) { return std::find(b.begin(), b.end(), x) != b.end(); };
    int sum = 0, odd = 0, low = 0, pairs = 0, run = 1, longest = 1;
    std::array<int, 10> decade{}, digit{};
    for (std::size_t i = 0; i < 6; ++i) {
        const Mask bit = space::ballBit(b[i]);
        if ((c.allowed & bit) == 0)
            return false;
        sum += b[i];
        odd += b[i] % 2;
        low += b[i] <= game.balls / 2 ? 1 : 0;
        ++decade[static_cast<std::size_t>(b[i] / 10)];
        ++digit[static_cast<std::size_t>(b[i] % 10)];
        if (i > 0 && b[i] == b[i - 1] + 1) {
            ++pairs;
            longest = std::max(longest, ++run);
        } else {
            run = 1;
        }
    }
    for (int x = 1; x <= game.balls; ++x)
        if ((c.required & space::ballBit(x)) != 0 && !has(x))
            return false;
    if (c.wantedAny != 0 &&
        std::none_of(b.begin(), b.end(), [&](int x) { return (c.wantedAny >> (x - 1) & 1) != 0; }))
        return false;
    if (std::count_if(b.begin(), b.end(),
                      [&](int x) { return (c.atMostOne >> (x - 1) & 1) != 0; }) >= 2)
        return false;
    if (!c.partners.empty()) {
        bool paired = false;
        for (int x : b)
            for (int y : b)
                paired =
                    paired || (c.partners[static_cast<std::size_t>(x - 1)] >> (y - 1) & 1) != 0;
        if (!paired)
            return false;
    }
    if (!c.sum.holds(sum) || !c.odd.holds(odd) || !c.low.holds(low))
        return false;
    if (c.runLimit == space::RunLimit::Pairs && pairs > c.runMax)
        return false;
    if (c.runLimit == space::RunLimit::Run && longest > c.runMax)
        return false;
    if (*std::max_element(decade.begin(), decade.end()) > c.perDecadeMax ||
        *std::max_element(digit.begin(), digit.end()) > c.perDigitMax)
        return false;
    for (Mask d : c.draws) {
        int shared = 0;
        for (int x : b)
            shared += (d >> (x - 1) & 1) != 0 ? 1 : 0;
        if (shared >= c.sharedWithDraw)
            return false;
    }
    return true;
}

// Checks the set, the count and the sums of a selection over a game of 22 balls against the
// reference, column by column.
inline void expectAgreement(const space::ColumnSpace& s, const Criteria& c,
                            const space::ColumnSet* excluded, const char* what,
                            const Selector& selector = selectAll) {
    const auto selection = selector(s, c, excluded);
    ASSERT_TRUE(selection) << what;
    Rank expected = 0;
    std::vector<Rank> sums(selection->sums.size(), 0);
    std::array<int, 6> b{};
    Rank r = 0;
    for (b[0] = 1; b[0] <= 17; ++b[0])
        for (b[1] = b[0] + 1; b[1] <= 18; ++b[1])
            for (b[2] = b[1] + 1; b[2] <= 19; ++b[2])
                for (b[3] = b[2] + 1; b[3] <= 20; ++b[3])
                    for (b[4] = b[3] + 1; b[4] <= 21; ++b[4])
                        for (b[5] = b[4] + 1; b[5] <= 22; ++b[5], ++r) {
                            const bool keep = reference(s.game(), c, b) &&
                                              (excluded == nullptr || !excluded->contains(r));
                            ASSERT_EQ(selection->columns.contains(r), keep)
                                << what << " rank " << r;
                            if (keep) {
                                ++expected;
                                ++sums[static_cast<std::size_t>(b[0] + b[1] + b[2] + b[3] + b[4] +
                                                                b[5])];
                            }
                        }
    EXPECT_EQ(selection->count, expected) << what;
    EXPECT_EQ(selection->columns.count(), expected) << what;
    EXPECT_EQ(selection->sums, sums) << what;
}

} // namespace plain_reading
