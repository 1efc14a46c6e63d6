// The weekly entry of a draw: the next draw proposed from the archive (its number, and its date
// from the archive's usual interval), and a results line as people copy it from a results page
// ("3 11 19 27 35 46", "3-11-19-27-35-46", perhaps with the draw's number and date in front)
// read into one draw, or refused with the part of it that is wrong.
#pragma once

#include "draws/Archive.h"

#include <string>
#include <string_view>
#include <vector>

namespace draws {

// The date `days` days after d (before it when negative); no date stays no date.
Date addDays(const Date& d, int days);

// The most common gap in days between the newest dated draws that follow one another by number
// (at most `recent` gaps are looked at; a tie goes to the newer gap); 0 when no such two draws.
int usualInterval(const std::vector<Draw>& draws, std::size_t recent = 10);

struct NextDraw {
    int number = 1;
    Date date; // empty when the archive tells no interval
};
// draws ascending by number, as the archive keeps them.
NextDraw proposeNextDraw(const std::vector<Draw>& draws);

struct PastedDraw {
    Draw draw;           // number 0 and no date when the line names neither
    std::string problem; // Turkish: which part of the line is wrong; empty when it was read
    bool ok() const { return problem.empty(); }
};
// For a game with a Joker or a second drum its balls come last, set apart or not by "+", "J" or
// "Joker": "3 7 12 19 30 + 5", "1 2 3 4 5 6 J 17".
PastedDraw parsePastedDraw(std::string_view line, const games::Game& game = games::defaultGame());

// True when a text typed or pasted into one number's box holds more than one number, so it is
// to be read as a whole results line.
bool looksLikeResultsLine(std::string_view text);

} // namespace draws
