// What a check of columns against draws found, and that finding as the lines of its printed
// report and as CSV: plain functions, so the report reads the same whether it is printed,
// exported or tested.
#pragma once

#include "draws/Archive.h"
#include "draws/Checker.h"

#include <span>
#include <string>
#include <vector>

namespace draws {

// The lowest prize class of a game: three of six.
inline constexpr int kLowestPrize = 3;

struct CheckResult {
    bool all = false; // against every draw of the archive, or against one draw
    std::string source;
    Draw draw; // the one draw
    ColumnSet columns;
    ClassCounts counts{};          // against the one draw
    std::vector<Winner> winners;   // against the one draw
    std::vector<Draw> draws;       // every draw, oldest first
    std::vector<ClassCounts> rows; // per draw
    ClassCounts total{};
};

// The columns checked against one draw: the count of each class and the winning columns.
CheckResult checkDraw(ColumnSet columns, std::string source, const Draw& draw);

// The report's lines, UTF-8, without its heading. Against every draw: a line per draw, newest
// first, with its prize classes. Against one: the count of each class, then each winning column
// with the draw's balls in brackets. Counts have a thousands point; the CSV keeps plain figures.
std::vector<std::string> checkReportLines(const CheckResult& r, int picks);

// Against every draw: "no;tarih;6 bilen;...;0 bilen" and a line per draw. Against one: the
// count of each class, a blank line, then the winning columns with their hits.
std::string checkReportCsv(const CheckResult& r, int picks);

// A game's own columns (its list <stem>.LST) checked against one of its draws: the count of each
// of the game's prize classes and the winning columns with their hits in each drum.
struct GameWinner {
    std::size_t index = 0; // into the columns
    int prize = 0;         // the index of the class it won
    int mainHits = 0;
    int extraHits = 0; // of the second drum, or 1 for the Joker
};

struct GameCheck {
    std::string source;
    Draw draw;
    std::vector<games::Column> columns;
    // The line of a text file each column stands on; empty for a list, whose columns are its
    // records 1..n.
    std::vector<std::int64_t> records;
    std::vector<DamagedColumn> damaged; // lines of a text file that are no column of the game
    std::int64_t damagedCount = 0;
    std::string error;                 // Turkish: the columns could not be read
    bool torn = false;                 // the list's last record was not whole and is not checked
    std::vector<std::uint64_t> counts; // per prize class of the game
    std::vector<GameWinner> winners;   // best class first, then in list order
    std::int64_t recordOf(std::size_t column) const {
        return records.empty() ? static_cast<std::int64_t>(column) + 1 : records[column];
    }
};

GameCheck checkGameDraw(const games::Game& game, std::vector<games::Column> columns,
                        std::string source, const Draw& draw);
// The same for columns read already (from a text file, with their lines).
GameCheck checkGameDraw(const games::Game& game, GameCheck columns, const Draw& draw);

// The columns of a game in a text, one a line: its main numbers, then its second drum's ("3 7 12
// 19 30 + 5" for Şans Topu). Blank lines and a first line of column names are passed over; every
// other line that is no column of the game is damaged, named with its reason.
GameCheck readGameColumnText(std::string_view text, const games::Game& game);

// The counts and the winners alone, into counts (one a class) and winners.
void checkGameColumns(const games::Game& game, std::span<const games::Column> columns,
                      const Draw& draw, std::vector<std::uint64_t>& counts,
                      std::vector<GameWinner>& winners);

// The hits of a winning column in each drum: "5", "5 + 1", "5 + Joker".
std::string hitsText(const games::Game& game, const GameWinner& w);

// The report's lines: the count of each prize class of the game, then each winning column with
// the drawn balls in brackets and its hits.
std::vector<std::string> gameCheckLines(const games::Game& game, const GameCheck& c);

// "sinif;kolon" and the count of each class, a blank line, then the winning columns.
std::string gameCheckCsv(const games::Game& game, const GameCheck& c);

} // namespace draws
