// Calendar dates of draws, read in the three forms people write them (18.12.2026, 18/12/2026,
// 2026-12-18) and kept in the archive in the last one, which sorts as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace draws {

struct Date {
    int year = 0, month = 0, day = 0; // all zero: no date
    bool empty() const { return year == 0; }
    bool operator==(const Date&) const = default;
    int key() const { return year * 10000 + month * 100 + day; }
    bool operator<(const Date& o) const { return key() < o.key(); }
    bool operator>(const Date& o) const { return key() > o.key(); }
};

bool isValidDate(const Date& d);
// True when the field has the shape of a date (digits and one kind of . / - separator twice),
// whether or not it names a real day.
bool looksLikeDate(std::string_view field);
// The date of a field of one of the three forms; nothing when it is no real day.
std::optional<Date> parseDate(std::string_view field);
std::string isoText(const Date& d);     // 2026-12-18; empty for no date
std::string turkishText(const Date& d); // 18.12.2026; empty for no date

} // namespace draws
