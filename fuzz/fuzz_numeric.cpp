// The numeric value of any text, and rounding any double: never a crash or undefined behaviour,
// whole numbers in range or explicitly out of range, and the texts the program writes read back.
#include "FuzzSupport.h"
#include "runtime/Numeric.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using fuzzing::check;

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <typename Int> void checkRounding(double value, std::optional<Int> rounded) {
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min()) - 0.5;
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max()) + 0.5;
    if (!rounded) {
        check(!(value > low && value < high), "a value in range did not round");
        return;
    }
    const double r = static_cast<double>(*rounded);
    check(std::fabs(r - value) <= 0.5, "rounded more than half away");
    if (std::fabs(r - value) == 0.5)
        check(*rounded % 2 == 0, "a half did not round to even");
}

void checkRoundTrip(double value) {
    const auto r32 = rt::roundToInt32(value);
    const auto r16 = rt::roundToInt16(value);
    checkRounding(value, r32);
    checkRounding(value, r16);
    if (r16)
        check(r32 && *r32 == *r16, "16- and 32-bit rounding disagree");
    if (r32) {
        check(rt::val(rt::str(*r32)) == *r32, "Str form does not read back");
        check(rt::val(rt::plain(*r32)) == *r32, "plain form does not read back");
        const long long magnitude = std::llabs(static_cast<long long>(*r32));
        check(rt::digitCount(magnitude) == static_cast<int>(rt::plain(magnitude).size()),
              "digit count differs from the plain form");
    }
}

// The C library's conversion of the same number, for texts made only of the characters a
// number can hold, with the blanks taken out and D as an exponent read as E.
std::optional<double> referenceValue(const std::string& text) {
    std::string cleaned;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (std::strchr("0123456789+-.eEdD", c) == nullptr || c == '\0')
            return std::nullopt;
        cleaned.push_back(c == 'd' || c == 'D' ? 'e' : c);
    }
    return std::strtod(cleaned.c_str(), nullptr);
}

bool closeEnough(double a, double b) {
    // Below the smallest normal double, either side may give zero or a subnormal.
    if (std::fabs(a) < DBL_MIN && std::fabs(b) < DBL_MIN)
        return true;
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = rt::val(text);
    check(!std::isnan(value), "val gave NaN");
    checkRoundTrip(value);
    if (const auto reference = referenceValue(text))
        check(closeEnough(value, *reference), "val differs from the C library's conversion");

    // Blanks are ignored anywhere, and a character that cannot continue a number ends it.
    std::string spaced = text;
    spaced.insert(size / 2, " ");
    check(same(rt::val(spaced), value), "a blank changed the value");
    check(same(rt::val(text + "x"), value), "a trailing letter changed the value");
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos || (text[first] != '+' && text[first] != '-'))
        check(same(rt::val("-" + text), -value), "a minus sign did not negate");

    // Every bit pattern as a double: NaN, infinities and subnormals included.
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkRoundTrip(raw);
    }
    return 0;
}
