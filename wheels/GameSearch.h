// The guarantee search for any game. The pool's numbers become the balls 1..v of a game of v balls
// whose columns hold the game's picks, so the search, the bounds and the verifier of 6/49 serve
// every game unchanged; the columns found are mapped back to the game's own numbers. A game with
// a second drum plays every main column with each set of second-drum numbers the user ticked.
#pragma once

#include "games/Game.h"
#include "wheels/Search.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wheels {

// The verifier walks subsets of at most this many pool numbers.
inline constexpr int kMaxGameDrawn = 16;

// The "t if m" a window offers for the game: t from 2 to a column's size, m from t to four more,
// within the game's draw.
std::vector<Guarantee> offeredGuarantees(const games::Game& game);

// Empty when a system can be searched; else why not, in Turkish.
std::string gameSearchProblem(const games::Game& game, games::Mask pool, Guarantee g);

// The search's own problem over the pool's positions; only when gameSearchProblem is empty.
Problem positionsProblem(const games::Game& game, games::Mask pool, Guarantee g);

struct GameSearchResult {
    std::vector<games::Column> columns; // the game's numbers; empty when none was found
    bool cancelled = false;
    bool reachedBound = false;
    std::chrono::milliseconds elapsed{0};
};

// gameSearchProblem must be empty.
GameSearchResult searchGameSystem(const games::Game& game, games::Mask pool, Guarantee g,
                                  const SearchOptions& options, std::stop_token stop,
                                  const SearchProgressFn& progress = {});

// Every set of second-drum numbers a ticket plays from the ticked ones (bit b - 1 for ball b):
// each ticked number alone for a drum of one pick, each pair of them for a drum of two. One empty
// set for a game without a second drum.
std::vector<std::uint64_t> secondDrumPlays(const games::Game& game, std::uint64_t ticked);

// Each main column with each play, column by column.
std::vector<games::Column> playedColumns(std::span<const games::Column> mains,
                                         std::span<const std::uint64_t> plays);

} // namespace wheels
