/*
 * Turns date fields into Date values and back into text. threeParts cuts a field at its separator,
 * and both looksLikeDate and parseDate start from it, so a caller can tell a misspelt day from a
 * field that is no date. parseDate then orders the parts by separator and lets isValidDate decide.
 */
#include "draws/Date.h"

#include "draws/Numbers.h"

#include <cstdio>

namespace draws {

bool isValidDate(const Date& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year through the 400 rule, 1900 is not. The month was range-checked above, so
    // it can index kDays.
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int last = d.month == 2 && leap ? 29 : kDays[d.month - 1];
    return d.day <= last;
}

namespace {

// Views into the caller's field, valid only as long as its text.
struct Parts {
    std::string_view a, b, c;
};

std::optional<Parts> threeParts(std::string_view field) {
    char sep = 0;
    for (char c : field)
        if (c == '.' || c == '/' || c == '-') {
            sep = c;
            break;
        }
    // The first separator found must occur exactly twice, so 18.12-2026 has no date shape.
    if (sep == 0)
        return std::nullopt;
    const auto p1 = field.find(sep);
    const auto p2 = field.find(sep, p1 + 1);
    if (p2 == std::string_view::npos || field.find(sep, p2 + 1) != std::string_view::npos)
        return std::nullopt;
    Parts parts{field.substr(0, p1), field.substr(p1 + 1, p2 - p1 - 1), field.substr(p2 + 1)};
    for (std::string_view p : {parts.a, parts.b, parts.c})
        if (wholeNumber(p) < 0)
            return std::nullopt;
    return parts;
}

} // namespace

bool looksLikeDate(std::string_view field) {
    return threeParts(field).has_value();
}

std::optional<Date> parseDate(std::string_view field) {
    const auto parts = threeParts(field);
    if (!parts)
        return std::nullopt;
    Date d;
    // A dash means year first, a dot or slash day first: 2026-12-18 and 18/12/2026 give the same
    // Date, while 18-12-2026 is refused for its two-digit first part.
    if (field.find('-') != std::string_view::npos) {
        if (parts->a.size() != 4)
            return std::nullopt;
        d = {wholeNumber(parts->a), wholeNumber(parts->b), wholeNumber(parts->c)};
    } else {
        if (parts->c.size() != 4)
            return std::nullopt;
        d = {wholeNumber(parts->c), wholeNumber(parts->b), wholeNumber(parts->a)};
    }
    if (parts->b.size() > 2 || (field.find('-') == std::string_view::npos && parts->a.size() > 2) ||
        (field.find('-') != std::string_view::npos && parts->c.size() > 2))
        return std::nullopt;
    if (!isValidDate(d))
        return std::nullopt;
    return d;
}

std::string isoText(const Date& d) {
    if (d.empty())
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string turkishText(const Date& d) {
    if (d.empty())
        return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

} // namespace draws
