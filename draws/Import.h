// Importing draws from the text and CSV files people have: one draw a line, six numbers with or
// without a date and a draw number, a header line, any line end, UTF-8 with or without a BOM.
// Every line that is not taken is told with its number and reason; a draw already in the
// archive is counted and skipped, so importing a file twice imports nothing the second time.
//
// A file may carry the prize paid per column of each class after the balls, when its heading
// names those columns by the balls shared:
//     no;tarih;t1;t2;t3;t4;t5;t6;6 bilen;5 bilen;4 bilen;3 bilen
//     1972;2026-12-18;3;14;22;31;40;45;;1.234.567,80;2.345,10;21,50
// ("6bilen", "6_bilen" and the like name them too); for another game by the names of its prize
// classes ("no;tarih;t1;...;t5;s1;5+1 Bilen;5 Bilen;..."). The heading tells where the balls end:
// its separator (a semicolon, else a tab, else a comma) splits the lines, and the fields under the
// prize names are the amounts, in lira with a Turkish or a plain decimal separator, "TL" after
// them or not. An empty amount is a class without a prize that draw (as when nobody won it); an
// amount that is no money refuses its line. The archive keeps no amounts: they are handed on.
#pragma once

#include "draws/Archive.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace draws {

struct DrawLine {
    Draw draw; // number 0 when the line names none
    Refusal refusal = Refusal::None;
    int offending = 0;
    std::string detail; // the reason in the game's terms (ParsedDraw::detail)
};

// One line: the six balls (the game's balls: for another game its main balls, then its Joker or
// its second drum's, set apart or not by "+", "J" or "Joker": "3 7 12 19 30 + 5"), a date in one
// of the three forms anywhere on the line, and a draw number only beside a date (the first
// number); one number more than a draw's without a date is refused, since nothing tells which of
// them is the draw number.
DrawLine parseDrawLine(std::string_view line, const games::Game& game = games::defaultGame());

// Lines of a report: the first few named, all of them counted, so a report stays small however
// many lines a file holds.
template <class Line, std::size_t Named> struct LineReport {
    std::vector<Line> named;
    std::int64_t count = 0;
    void add(Line line) {
        if (++count <= static_cast<std::int64_t>(Named))
            named.push_back(std::move(line));
    }
    bool empty() const { return count == 0; }
};

// The prize per column of each class of one draw, in kuruş: for 6 of 49 by the number of balls
// shared, for another game by the index of the prize class in the game's classes.
struct DrawPrizes {
    int draw = 0;
    std::map<int, std::int64_t> amounts;
    bool operator==(const DrawPrizes&) const = default;
};

struct ImportReport {
    std::string error; // the file as a whole could not be taken (not text)
    int imported = 0;
    int present = 0;
    LineReport<BadLine, core::kNamedRefusals> refused;
    LineReport<int, 20> futureLines; // accepted, dated after today
    LineReport<int, 20> earlyLines;  // accepted, dated before 1990
    bool headerSkipped = false;      // only a first line of column names is a heading
    // Of the draws whose lines carry amounts, the imported ones and those already in the archive.
    std::vector<DrawPrizes> prizes;
};

// Adds the new draws of text to archive, read as draws of the archive's game. Draws without a
// number get the next free numbers in the order of their dates.
ImportReport importDraws(std::string_view text, Archive& archive, const Date& today);

// The Turkish summary of an import, for one message box; at most `maxLines` refused lines are
// named one by one.
std::string importSummary(const ImportReport& report, std::size_t maxLines = 30);

} // namespace draws
