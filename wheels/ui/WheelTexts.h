// The Turkish texts the guarantee windows share: the guarantees offered, why a problem is
// refused, and how a write went.
#pragma once

#include "wheels/Problem.h"
#include "wheels/SystemFiles.h"

#include <QString>

#include <array>
#include <string>

namespace wheels {

inline constexpr std::array<Guarantee, 9> kOfferedGuarantees{
    {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 4}, {4, 5}, {4, 6}, {5, 5}, {5, 6}}};

// "3 / 4: havuzdan 4 sayı çıkarsa en az 3 isabet"
QString guaranteeText(Guarantee g);
QString refusalText(Refusal why, const Problem& problem);
// The message for a write that did not succeed; empty for Written.
QString writeFailureText(WriteOutcome outcome, std::int64_t room);
// "3 11 19 27"
QString ballsQText(Mask balls);
// 13.983.816
QString countText(std::uint64_t n);
// The share n of total as a percentage and as one in so many: "%0,0715 (1 / 1.398)", "%0" for none.
QString chanceText(std::uint64_t n, std::uint64_t total);
// A typed piece that is no ball of the game.
QString badBallText(const std::string& piece, const GameShape& game);

// Counts past 64 bits, as the C(80, 22) draws of On Numara: "27.088.786.024.742.634.400".
QString wideCountText(unsigned __int128 n);
// chanceText for such counts.
QString wideChanceText(unsigned __int128 n, unsigned __int128 total);

} // namespace wheels
