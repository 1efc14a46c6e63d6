// Searching the archive of draws: the draws that hold every one of some numbers, the draws a
// column shares at least k balls with, and the last draw each ball came in. For the draws of a
// game of at most 64 balls (the ledger's 6 of 49), whose main balls fill one word.
#pragma once

#include "draws/Archive.h"

#include <optional>
#include <span>
#include <vector>

namespace draws {

// The draws holding every ball of `numbers`, newest first.
std::vector<Draw> drawsHoldingAll(std::span<const Draw> archive, space::Mask numbers);

struct SharedDraw {
    Draw draw;
    int shared = 0;
};
// The draws sharing at least `least` balls with the column, newest first.
std::vector<SharedDraw> drawsSharing(std::span<const Draw> archive, space::Mask column, int least);

struct LastSeen {
    int ball = 0;
    std::optional<Draw> draw; // none: the ball never came
    int drawsSince = 0;       // draws of the archive after it (all of them when it never came)
};
// For each ball 1..game.balls, the newest draw that held it.
std::vector<LastSeen> lastSeen(std::span<const Draw> archive,
                               const space::GameShape& game = space::kSayisalLoto);

} // namespace draws
