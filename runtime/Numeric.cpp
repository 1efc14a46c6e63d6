#include "runtime/Numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace rt {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an unsigned decimal number (digits, a point, an exponent) lies below 1 in magnitude,
// from the place of its first significant digit and its exponent: "0.000...1" has many zeros and
// no exponent yet is tiny, "1234e-330" has a large mantissa and is tiny too.
bool belowOne(std::string_view number) {
    const std::size_t exponentAt = std::min(number.find('e'), number.size());
    const std::string_view mantissa = number.substr(0, exponentAt);
    long long exponent = 0;
    bool negativeExponent = false;
    for (const char c : number.substr(std::min(exponentAt + 1, number.size()))) {
        if (c == '-')
            negativeExponent = true;
        else if (isDigit(c))
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    }
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto significant = mantissa.find_first_not_of("0.");
    if (significant == std::string_view::npos)
        return true;
    const auto place = significant < point ? static_cast<long long>(point - significant) - 1
                                           : -static_cast<long long>(significant - point);
    return place + (negativeExponent ? -exponent : exponent) < 0;
}

} // namespace

double val(std::string_view text) {
    // Keep only the characters that take part, stopping at the first that cannot continue the
    // number; from_chars then does the exact decimal conversion, independent of the locale.
    std::string number;
    number.reserve(text.size());
    enum class Stage { Sign, Integer, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    bool haveDigits = false;
    std::size_t beforeExponent = 0;
    for (char c : text) {
        if (isBlank(c))
            continue;
        if (stage == Stage::Sign) {
            stage = Stage::Integer;
            if (c == '+')
                continue;
            if (c == '-') {
                number.push_back('-');
                continue;
            }
        }
        if (isDigit(c)) {
            number.push_back(c);
            if (stage == Stage::ExponentSign)
                stage = Stage::Exponent;
            if (stage == Stage::Integer || stage == Stage::Fraction)
                haveDigits = true;
            continue;
        }
        if (c == '.' && stage == Stage::Integer) {
            number.push_back('.');
            stage = Stage::Fraction;
            continue;
        }
        if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && haveDigits &&
            (stage == Stage::Integer || stage == Stage::Fraction)) {
            beforeExponent = number.size();
            number.push_back('e');
            stage = Stage::ExponentSign;
            continue;
        }
        if ((c == '+' || c == '-') && stage == Stage::ExponentSign &&
            number.size() == beforeExponent + 1) {
            number.push_back(c);
            continue;
        }
        break;
    }
    if (!haveDigits)
        return 0.0;
    if (stage == Stage::ExponentSign)
        number.resize(beforeExponent); // an exponent mark without digits is not part of it

    const char* first = number.data();
    const char* last = number.data() + number.size();
    bool negative = false;
    if (first != last && *first == '-') {
        negative = true;
        ++first;
    }
    double result = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, result, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow; tell the two apart.
        result =
            belowOne(std::string_view(first, last)) ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        result = 0.0;
    }
    return negative ? -result : result;
}

namespace {

template <typename Int> std::optional<Int> roundTo(double value) {
    if (std::isnan(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

std::optional<std::int32_t> roundToInt32(double value) {
    return roundTo<std::int32_t>(value);
}
std::optional<std::int16_t> roundToInt16(double value) {
    return roundTo<std::int16_t>(value);
}

std::string plain(long long value) {
    return std::to_string(value);
}

std::string str(long long value) {
    std::string text = value < 0 ? "" : " ";
    text += plain(value);
    return text;
}

int digitCount(long long value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

} // namespace rt
