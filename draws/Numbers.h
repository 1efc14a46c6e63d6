// Reading the numbers people write down: one draw or one column a line, the numbers separated
// by commas, semicolons, tabs or blanks. The draw import and any later import of columns share
// this parser, so a line is taken or refused for the same reasons everywhere.
#pragma once

#include "space/ColumnMask.h"

#include <string>
#include <string_view>
#include <vector>

namespace draws {

enum class Refusal {
    None,
    Empty,
    NotANumber, // a field with letters or signs in it
    TooFew,
    TooMany,
    OutOfRange,
    Repeated,
    BadDate,
    Conflict, // the archive holds another draw under the same number or date
};

// The Turkish reason shown for a refused line.
std::string refusalText(Refusal refusal, const space::GameShape& game = space::kSayisalLoto);

struct ParsedNumbers {
    std::vector<int> numbers; // as written, in order
    space::Mask mask = 0;
    Refusal refusal = Refusal::None;
    int offending = 0; // the number out of range or repeated
    bool ok() const { return refusal == Refusal::None; }
};

// Splits a line into its fields; quotes around a field and blanks around it are dropped, empty
// fields between two separators are skipped.
std::vector<std::string_view> splitFields(std::string_view line);

// Exactly game.picks distinct whole numbers in 1..game.balls.
ParsedNumbers parseNumbers(std::string_view line,
                           const space::GameShape& game = space::kSayisalLoto);
ParsedNumbers parseNumberFields(const std::vector<std::string_view>& fields,
                                const space::GameShape& game);

// A field of decimal digits only, as a number; -1 otherwise (or when it is absurdly long).
int wholeNumber(std::string_view field);

} // namespace draws
