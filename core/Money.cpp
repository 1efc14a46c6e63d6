/*
 * Turns typed amounts into whole kuruş and writes them back with a point and two decimals.
 * parseMoney strips blanks and a TL ending, decides which sign splits lira from kuruş, and checks
 * the thousands groups before it converts the digits; plainMoney needs only the number.
 */
#include "core/Money.h"

#include <charconv>

namespace core {

std::optional<std::int64_t> parseMoney(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t')
            s += c;
    if (s.size() >= 2 && (s.ends_with("TL") || s.ends_with("tl") || s.ends_with("Tl")))
        s.resize(s.size() - 2);
    if (s.empty() || s.find_first_not_of("0123456789.,") != std::string::npos)
        return std::nullopt;
    std::string whole, fraction;
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) {
        // Turkish: a comma before the kuruş, points between thousands.
        if (s.find(',', comma + 1) != std::string::npos || s.find('.', comma) != std::string::npos)
            return std::nullopt;
        whole = s.substr(0, comma);
        fraction = s.substr(comma + 1);
    } else {
        // A single point with at most two digits after it is a decimal point; otherwise points are
        // thousands marks. So "1.234" is 1234 lira, while "12.5" is 12 lira 50.
        const std::size_t point = s.rfind('.');
        if (point != std::string::npos && s.find('.') == point && s.size() - point - 1 <= 2) {
            whole = s.substr(0, point); // "12.5", "12.50": a decimal point
            fraction = s.substr(point + 1);
        } else {
            whole = s;
        }
    }
    // Thousands points stand between groups of three.
    std::string digits;
    // Digits since the last point. With points, the first group may have one to three digits and
    // later ones exactly three: "1.234.567" passes, "1234.567" and "1.23.456" do not.
    std::size_t group = 0;
    bool grouped = false;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == '.') {
            if (i == 0 || (grouped && group != 3) || (!grouped && group > 3))
                return std::nullopt;
            grouped = true;
            group = 0;
            continue;
        }
        digits += whole[i];
        ++group;
    }
    if (digits.empty() || (grouped && group != 3) || fraction.size() > 2 ||
        fraction.find('.') != std::string::npos || digits.size() > 13)
        return std::nullopt;
    while (fraction.size() < 2)
        fraction += '0';
    // At most 13 lira digits get this far, so the multiplication by 100 stays well inside 64 bits.
    std::int64_t lira = 0, kurus = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), lira);
    std::from_chars(fraction.data(), fraction.data() + 2, kurus);
    return lira * 100 + kurus;
}

std::string plainMoney(std::int64_t kurus) {
    // The sign is written once, in front, so that a loss under one lira keeps it ("-0.50").
    const std::uint64_t size =
        kurus < 0 ? 0 - static_cast<std::uint64_t>(kurus) : static_cast<std::uint64_t>(kurus);
    const std::uint64_t rest = size % 100;
    std::string text = kurus < 0 ? "-" : "";
    text.append(std::to_string(size / 100)).append(".");
    // Without this zero 1205 kuruş would come out as "12.5", which reads as 12 lira 50.
    if (rest < 10)
        text.append("0");
    return text.append(std::to_string(rest));
}

} // namespace core
