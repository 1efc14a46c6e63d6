// Numbers typed or stored as text, read the way every window of the program reads them:
// the number a text begins with, blanks anywhere ignored, and whole numbers rounded half to even.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The numeric value of a text: the number it begins with after blanks, tabs and line feeds are
// taken out anywhere in it; a sign, a decimal point and an exponent (E or D) are understood.
// A text that does not begin with a number gives 0; one too large to hold gives +/-infinity.
double val(std::string_view text);

// Rounds to the nearest whole number, halves to the even one. Empty when the result does not
// fit the type (or the value is not a number), so the caller decides what out of range means.
std::optional<std::int32_t> roundToInt32(double value);
std::optional<std::int16_t> roundToInt16(double value);

// The Str form: one leading blank when not negative (" 12", "-4"); the plain form has none.
std::string str(long long value);
std::string plain(long long value);

// Digits of a non-negative number, at least one ("0" has one digit).
int digitCount(long long value);

} // namespace rt
