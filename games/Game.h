// One value for a lotto game, passed to every engine of the program: its main drum (how many
// balls, how many a column holds, how many are drawn), an optional second drum whose balls a
// column also holds (Şans Topu's 1 of 14), an optional Joker (a ball drawn after the main draw
// from the same drum, matched against the column's main balls), its prize classes, draw days,
// column price and the stem of its file names. The built-in games come first, "Sayısal Loto 6/49"
// the default; the user's own games are checked by validate() before anything uses them.
#pragma once

#include "games/Mask.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace games {

struct Drum {
    int balls = 0; // numbered 1..balls
    int picks = 0; // balls a column holds
    int drawn = 0; // balls a draw holds
    bool operator==(const Drum&) const = default;
};

// A prize class: a column wins it with exactly `main` hits of the main draw and, where the game
// has one, `extra` hits of the second drum or the Joker; kAnyExtra when those do not matter.
inline constexpr int kAnyExtra = -1;
struct PrizeClass {
    int main = 0;
    int extra = kAnyExtra;
    std::string name;
    bool operator==(const PrizeClass&) const = default;
};

enum class Extra {
    None,
    SecondDrum,
    Joker,
};

// A game's name is kept in the header of its list files.
inline constexpr std::size_t kMaxNameBytes = 44;

struct Game {
    std::string name;
    std::string stem; // VELOKRAN for 6 of 49: its files keep their names
    Drum main;
    Extra extra = Extra::None;
    Drum second;                    // only with Extra::SecondDrum
    std::vector<PrizeClass> prizes; // best first: a column wins the first it meets
    std::vector<int> drawDays;      // 1 Pazartesi .. 7 Pazar
    std::int64_t priceKurus = 0;    // the price of one column in kuruş
    bool operator==(const Game&) const = default;

    bool hasSecondDrum() const { return extra == Extra::SecondDrum; }
    bool hasJoker() const { return extra == Extra::Joker; }
    // Every column of the game; validate() keeps it within 64 bits.
    std::uint64_t columns() const;
};

// The built-in games in the menu's order; the first is the default.
const std::vector<Game>& builtInGames();
const Game& defaultGame();
// 6 of 49, whose files and windows stay as they always were (known by its stem, so a changed
// price keeps it 6 of 49).
bool isSixOfFortyNine(const Game& game);

// Empty when the game can be played; else the first fault, in Turkish, for the user.
std::string validate(const Game& game);
// A pool of a guarantee system is one word of balls.
std::string validatePool(const Game& game, int poolSize);

// A column: its main balls and, for a game with a second drum, its second-drum balls.
struct Column {
    Mask main;
    std::uint64_t second = 0;
    bool operator==(const Column&) const = default;
};

// A draw: its main balls, the Joker (0 when the game has none) and the second drum's balls.
struct Draw {
    Mask main;
    int joker = 0;
    std::uint64_t second = 0;
};

// Empty when the column (or the draw) fits the game; else why not, in Turkish.
std::string columnProblem(const Game& game, const Column& column);
std::string drawProblem(const Game& game, const Draw& draw);

// The index of the prize class a column wins against a draw, or -1.
int prizeOf(const Game& game, const Column& column, const Draw& draw);

// The prize class tables of a game, precomputed for checking many columns at once.
class PrizeTable {
public:
    explicit PrizeTable(const Game& game);
    // The class of main hits h and extra hits e (0 or more), -1 for none.
    int at(int h, int e) const { return table_[static_cast<std::size_t>(h * width_ + e)]; }
    int width() const { return width_; }

private:
    int width_ = 1;
    std::vector<int> table_;
};

// Adds up, for every column, the prize class it wins: counts[c] for class c (counts.size() is
// the number of classes). Returns the columns that won anything.
std::uint64_t checkColumns(const Game& game, const PrizeTable& table,
                           std::span<const Column> columns, const Draw& draw,
                           std::span<std::uint64_t> counts);

} // namespace games
