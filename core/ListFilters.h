// The four filters of the combination list: each reads an answer typed by the user into a set of
// flagged numbers or pairs, rewrites the answer into the form the confirmation shows, and decides
// for every column whether it stays. Plain functions, so the rules can be checked without a window.
#pragma once

#include "core/ColumnFile.h"
#include "core/Main.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class FilterKind {
    UnwantedNumbers, // removes every column holding one of the numbers
    WantedNumbers,   // removes every column holding none of the numbers
    UnwantedPair,    // removes every column holding both numbers of the pair
    WantedPairs,     // removes every column holding none of the pairs complete
};

struct FilterRule {
    FilterKind kind = FilterKind::UnwantedNumbers;
    // Bit k set: number k was entered (numbers and the unwanted pair).
    std::uint64_t ballFlags = 0;
    // Bit b of entry a set: the pair a-b was entered (and so b-a).
    std::array<std::uint64_t, 50> pairFlags{};
    int flaggedBalls = 0;
    // The answer as the confirmation shows it.
    std::string text;
};

// Reads an answer; empty when it holds nothing the filter can use, and the filter then stops
// without a word.
std::optional<FilterRule> parseFilter(FilterKind kind, std::string_view answer);

// True when the column stays in the list. Balls outside 1..49 are never flagged. Inline: it runs
// once for every record of a list of any length.
inline bool keepsColumn(const FilterRule& rule, const core::ColumnRecord& record) {
    const auto flagged = [](std::uint64_t flags, std::int16_t ball) {
        return ball >= 0 && ball < 50 && (flags >> ball & 1) != 0;
    };
    if (rule.kind == FilterKind::WantedPairs) {
        for (std::size_t j = 1; j <= 5; ++j) {
            const std::int16_t a = record.Balls[j];
            if (a < 0 || a >= 50)
                continue;
            for (std::size_t k = j + 1; k <= 6; ++k)
                if (flagged(rule.pairFlags[static_cast<std::size_t>(a)], record.Balls[k]))
                    return true;
        }
        return false;
    }
    int hits = 0;
    for (std::size_t k = 1; k <= 6; ++k)
        hits += flagged(rule.ballFlags, record.Balls[k]) ? 1 : 0;
    switch (rule.kind) {
    case FilterKind::UnwantedNumbers:
        return hits == 0;
    case FilterKind::WantedNumbers:
        return hits > 0;
    default:
        return hits < 2;
    }
}

// The texts of a filter, UTF-8.
const char* filterPrompt(FilterKind kind);
// "'" + normalised text + the closing that fits one or more numbers.
std::string filterQuestion(const FilterRule& rule);

} // namespace core
