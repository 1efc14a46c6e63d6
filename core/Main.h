// The state every window of one run of the program shares: the bag, the banko balls, the
// column last drawn and the one column record buffer, with the ball draw and the few column
// operations that several windows perform in exactly the same way.
#pragma once

#include "core/ColumnFile.h"

#include <array>
#include <cstdint>
#include <span>

namespace rt {
class Random;
}

namespace core {

struct Main {
    // [0] is the count 0..49, [1..count] the balls. An empty bag stands for every ball that is
    // not a banko ball. No ball of the bag is a banko ball.
    std::array<std::int16_t, 50> BagBalls{};
    // [0] is the count 0..5, [1..count] the distinct banko balls; position k of every drawn
    // column receives BankoBalls[k].
    std::array<std::int16_t, 6> BankoBalls{};
    // Positions 1..6 of the column last drawn ([0] is not used); all zero before the first draw.
    std::array<std::int16_t, 7> DrawnColumn{};
    ColumnRecord ColumnRec;

    std::int16_t DrawBall(std::int16_t position, rt::Random& random);
    // Six distinct balls into DrawnColumn: the banko balls first, then bag balls. Refuses, and
    // draws nothing, when the selection cannot give six distinct balls (see canFillColumn).
    bool FillColumn(rt::Random& random);
    void SortColumn();
    void RemoveBankoFromBag();

    // True when FillColumn can end: an empty bag (its refill holds at least 44 balls), or enough
    // distinct bag balls besides the banko balls, which themselves are distinct and in 1..49.
    bool canFillColumn() const;
    // The bag as a list, and setting it from one (at most 49 balls are taken).
    std::span<const std::int16_t> bag() const {
        return std::span(BagBalls).subspan(1, static_cast<std::size_t>(BagBalls[0]));
    }
    std::span<const std::int16_t> banko() const {
        return std::span(BankoBalls).subspan(1, static_cast<std::size_t>(BankoBalls[0]));
    }
    void setBag(std::span<const std::int16_t> balls);
    void setBanko(std::span<const std::int16_t> balls);
    bool isBanko(std::int16_t ball) const;
};

inline bool isBall(int value) {
    return value >= 1 && value <= 49;
}

} // namespace core
