// What the system window needs to read and check for a game other than 6 of 49: the numbers and
// pairs typed into its fields (any ball of the game, where the list window's filters stop at 49),
// the filters that mean nothing for a game's shape, and the game's list as columns to sort, to
// count against the filters and to rid of repeats. Plain functions, tested without a window.
#pragma once

#include "games/Game.h"
#include "games/Space.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace space_ui {

// "5, 17 33": numbers apart by commas, semicolons or spaces, each 1..balls. Empty text reads as
// none. On a fault, nullopt with the piece that does not read in bad.
std::optional<games::Mask> readNumbers(std::string_view text, int balls, std::string& bad);
// "3-9, 15-16": pairs of two different numbers 1..balls joined by a dash.
std::optional<std::vector<std::pair<int, int>>> readPairs(std::string_view text, int balls,
                                                          std::string& bad);

enum class GameFilter { Pairs, Runs, Decades, Digits, Low };
// Why the filter tells nothing about the game's columns, in Turkish; empty when it fits.
std::string unfitReason(const games::Game& game, GameFilter filter);

// In the order of the 6/49 list: the main balls' rank first, then the second drum's balls.
void sortColumns(const games::Game& game, std::vector<games::Column>& columns);
// The columns with each repeat after its first left out, in the order they had.
std::vector<games::Column> withoutRepeats(std::span<const games::Column> columns);
// How many different columns of the list the filters' count holds: those meeting the filters and
// not left out already as one of filters.listed.
std::uint64_t distinctPassing(const games::Game& game, games::Filters filters,
                              std::span<const games::Column> columns);

} // namespace space_ui
