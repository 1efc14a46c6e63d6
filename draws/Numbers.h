// Reading the numbers people write down, for a game of the column space's shape: the draw
// import, the archive and every import of columns share core's parser (core/ColumnText.h), so a
// line is taken or refused for the same reasons everywhere.
#pragma once

#include "core/ColumnText.h"
#include "core/Figures.h"
#include "games/Game.h"
#include "space/ColumnMask.h"

#include <cstdint>
#include <span>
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

using games::isSixOfFortyNine;

// The column space's shape of a game's main drum (6 of 49 for the default game).
inline space::GameShape shapeOf(const games::Game& game) {
    return {game.main.balls, game.main.picks};
}

// The Turkish reason shown for a refused line.
std::string refusalText(Refusal refusal, const space::GameShape& game = space::kSayisalLoto);

// Exactly game.picks distinct whole numbers in 1..game.balls.
ParsedNumbers parseNumbers(std::string_view line,
                           const space::GameShape& game = space::kSayisalLoto);
ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const space::GameShape& game);

// The balls of one draw of a game as written: its main balls, then its Joker or its second drum's
// balls. The default game reads exactly as parseNumberFields() reads six numbers; for another
// game a refusal also carries its reason in the game's terms, since the plain texts of a refusal
// know nothing of a Joker or of a second drum.
struct ParsedDraw {
    games::Mask main;
    int joker = 0;
    std::uint64_t second = 0;
    Refusal refusal = Refusal::None;
    int offending = 0;
    std::string detail; // Turkish; empty when refusalText() says it all
    bool ok() const { return refusal == Refusal::None; }
};
ParsedDraw parseDrawFields(const std::vector<std::string_view>& fields, const games::Game& game);

// Fields of a line of a game with a Joker or a second drum, whose extra balls may be set apart by
// "+", "J" or "Joker" ("3 7 12 19 30 + 5", "1 2 3 4 5 6 J 17"): split at "+", the marks dropped.
std::vector<std::string_view> withoutMarks(const std::vector<std::string_view>& fields);

// How many numbers a draw of the game holds, for the user: "6", "6 ve Joker", "5 + 1".
std::string drawFieldsText(const games::Game& game);
// The numbers of a draw's line: the main draw's and the Joker or the second drum's.
int drawFieldCount(const games::Game& game);

// A first line of column names over the draws of the game: the program's own headings and their
// like (core::isHeaderLine), with "joker" and the names of the game's prize classes among them.
// The default game takes core's headings only.
bool isDrawHeading(std::string_view line, const games::Game& game);

// The prize class a column name of a heading stands for: for 6 of 49 the balls shared
// (core::prizeClassOf: "6 bilen"), for another game the index of the prize class whose name it is
// ("5+1 Bilen", "5+Joker Bilen", "Hiç Bilmeyen"; capitals, blanks and underscores aside); -1 for
// none.
int prizeColumnOf(std::string_view field, const games::Game& game);

// The Turkish reason shown for a refused draw of a game.
std::string refusalText(Refusal refusal, const std::string& detail, const games::Game& game);

// A count as the windows write it, with a thousands point: "13.983.816".
using core::groupedText;

} // namespace draws
