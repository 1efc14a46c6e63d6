// The arithmetic of the two list viewers, which show a column file 25 records a page: where the
// page starts, how many lines it has, its number, how the paging keys move it, and the texts of
// one line. The windows only draw what this computes.
#pragma once

#include "core/ColumnFile.h"

#include <cstdint>
#include <string>

namespace core {

inline constexpr std::int64_t kPageLines = 25;

struct PageView {
    std::int64_t top = 0;   // records above the first line shown
    std::int64_t lines = 0; // 0..25
    std::int64_t page = 0;  // the page on which the last line shown falls; 0 for an empty file
};

// The page for a file of count records asked to start below top records: a top at or past the
// end goes back to the last page, a negative one to the first.
PageView layoutPage(std::int64_t count, std::int64_t top);

enum class PageKey { Down, Up, PageUp, PageDown, End, Home, Click };
// The new top offset after a paging key (before layoutPage corrects it).
std::int64_t pageMove(PageKey key, std::int64_t count, std::int64_t top);

// "Kolon - 7 : ", the text in front of a line's balls.
std::string lineLabel(std::int64_t number);
// The ball start x0 in twips, from the position x after the label.
double ballColumnStart(double afterLabel);
inline constexpr double kLabelX = 200;
inline constexpr double kBallStep = 400;
inline constexpr double kSumOffset = 2500;
inline constexpr double kFirstLineY = 200;
// " 7  ", one ball of a line.
std::string ballCell(std::int16_t ball);
// "[ 087 ]", the sum of a line.
std::string sumCell(int sum);

} // namespace core
