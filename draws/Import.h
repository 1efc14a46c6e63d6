// Importing draws from the text and CSV files people have: one draw a line, six numbers with or
// without a date and a draw number, a header line, any line end, UTF-8 with or without a BOM.
// Every line that is not taken is told with its number and reason; a draw already in the
// archive is counted and skipped, so importing a file twice imports nothing the second time.
#pragma once

#include "draws/Archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace draws {

struct DrawLine {
    Draw draw; // number 0 when the line names none
    Refusal refusal = Refusal::None;
    int offending = 0;
};

// One line: the six balls, a date in one of the three forms anywhere on the line, and a draw
// number only beside a date (the first of seven numbers); seven numbers without a date are
// refused, since nothing tells which of them is the draw number.
DrawLine parseDrawLine(std::string_view line, const space::GameShape& game = space::kSayisalLoto);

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

struct ImportReport {
    std::string error; // the file as a whole could not be taken (not text)
    int imported = 0;
    int present = 0;
    LineReport<BadLine, core::kNamedRefusals> refused;
    LineReport<int, 20> futureLines; // accepted, dated after today
    LineReport<int, 20> earlyLines;  // accepted, dated before 1990
    bool headerSkipped = false;      // only a first line of column names is a heading
};

// Adds the new draws of text to archive. Draws without a number get the next free numbers in
// the order of their dates.
ImportReport importDraws(std::string_view text, Archive& archive, const Date& today);

// The Turkish summary of an import, for one message box; at most `maxLines` refused lines are
// named one by one.
std::string importSummary(const ImportReport& report, std::size_t maxLines = 30);

} // namespace draws
