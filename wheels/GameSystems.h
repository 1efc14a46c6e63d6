// A guarantee system for any game: a pool of up to 64 of the game's numbers, columns of the
// game's size taken from it, and the game's own draw (22 of 80 for On Numara). "t if m" means
// that whenever m drawn numbers fall in the pool, some column has at least t of them; the
// distribution counts, over every draw of the game, the best column's main hits. A game with a
// second drum plays each column with the second-drum numbers the user chooses, which changes
// neither figure.
#pragma once

#include "games/Game.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wheels {

// Empty when the pool and the columns make a system of the game; else why not, in Turkish.
std::string gameSystemProblem(const games::Game& game, games::Mask pool,
                              std::span<const games::Column> columns);

struct GameHoles {
    std::uint64_t holes = 0; // m-subsets of the pool in which no column has t hits
    std::string error;       // Turkish, when it cannot be told
};
GameHoles gameHoles(const games::Game& game, games::Mask pool,
                    std::span<const games::Column> columns, int t, int m);

struct GameDistribution {
    // draws[h]: draws of the game whose best column has h main hits; they add up to
    // C(balls, drawn), which may pass 64 bits (C(80, 22) does).
    std::vector<unsigned __int128> draws;
    std::string error;
};
GameDistribution gameDrawDistribution(const games::Game& game, games::Mask pool,
                                      std::span<const games::Column> columns);

// What "Sistemi Doğrula" tells of a system of the game, for each m from 1 to the draw's size
// within the pool: the strongest t that every m-subset of the pool meets in some column, and the
// m-subsets that miss t + 1 (none when t is already all a column or m can give).
struct GameGuaranteeRow {
    int m = 0;
    int strongest = -1; // -1: too many m-subsets to try them all
    std::uint64_t missing = 0;
    std::vector<games::Mask> firstMissing; // the first few the check met
};
struct GameCheck {
    std::vector<GameGuaranteeRow> rows;
    GameDistribution draws;
    std::string error; // Turkish; the rest is then empty
};
GameCheck gameCheck(const games::Game& game, games::Mask pool,
                    std::span<const games::Column> columns, std::size_t holesShown = 10);

// For a game with a second drum: draws[e] is how many of the second drum's draws give the best
// column e second-drum hits (that drum is drawn apart from the main one). Empty without one, or
// when its draws are too many to try.
std::vector<std::uint64_t> secondDrumDistribution(const games::Game& game,
                                                  std::span<const games::Column> columns);

} // namespace wheels
