// Reading the numbers people write down, for a game of the column space's shape: the draw
// import, the archive and every import of columns share core's parser (core/ColumnText.h), so a
// line is taken or refused for the same reasons everywhere.
#pragma once

#include "core/ColumnText.h"
#include "core/Figures.h"
#include "space/ColumnMask.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace draws {

using core::ParsedNumbers;
using core::Refusal;
using core::splitFields;
using core::wholeNumber;

inline core::ColumnShape shapeOf(const space::GameShape& game) {
    return {game.balls, game.picks};
}

// The Turkish reason shown for a refused line.
std::string refusalText(Refusal refusal, const space::GameShape& game = space::kSayisalLoto);

// Exactly game.picks distinct whole numbers in 1..game.balls.
ParsedNumbers parseNumbers(std::string_view line,
                           const space::GameShape& game = space::kSayisalLoto);
ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const space::GameShape& game);

// A count as the windows write it, with a thousands point: "13.983.816".
using core::groupedText;

} // namespace draws
