// Numbers typed by the user as a pool: separated by spaces, commas, semicolons or dashes.
#pragma once

#include "games/Mask.h"
#include "space/ColumnMask.h"

#include <string>
#include <string_view>

namespace wheels {

struct ParsedBalls {
    space::Mask balls = 0;
    std::string bad; // the first piece that is no ball of the game; empty when all are
};

ParsedBalls parseBalls(std::string_view text, const space::GameShape& game);
// "3 11 19 27": the balls ascending, separated by spaces.
std::string ballsText(space::Mask balls);

// The same for a game of up to 128 balls.
struct ParsedGameBalls {
    games::Mask balls;
    std::string bad;
};
ParsedGameBalls parseGameBalls(std::string_view text, int balls);
std::string gameBallsText(games::Mask balls);

} // namespace wheels
