// What a column must be to stay: the bag and the banko balls, the four filters of the list
// window taken in as plain masks, and the shape filters (sum, odd and low counts, consecutive
// numbers, decades, last digits, past draws). select() runs them over the whole space at once,
// each filter one part of the walk (filters/).
#pragma once

#include "space/ColumnSet.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace space {

struct Range {
    int min = INT_MIN;
    int max = INT_MAX;
    bool holds(int v) const { return v >= min && v <= max; }
};

enum class RunLimit {
    None,
    Pairs, // at most runMax pairs of consecutive numbers
    Run,   // no run of consecutive numbers longer than runMax
};

struct Criteria {
    Mask allowed = ~Mask{0}; // every ball a column may take
    Mask required = 0;       // balls every column holds
    Mask wantedAny = 0;      // when not 0: at least one of these
    Mask atMostOne = 0;      // no column holds two of these (the unwanted pair)
    // Wanted pairs: partners[b - 1] holds the partners of ball b; a column stays when it holds
    // at least one pair complete. Empty: no wanted pairs.
    std::vector<Mask> partners;
    Range sum;
    Range odd;
    Range low; // balls 1..balls/2
    RunLimit runLimit = RunLimit::None;
    int runMax = 0;
    int perDecadeMax = 64; // 1-9, 10-19, ...
    int perDigitMax = 64;  // the same last digit
    // Columns sharing at least sharedWithDraw balls with one of draws are left out.
    std::vector<Mask> draws;
    int sharedWithDraw = 0;
};

// The columns the bag and the banko balls allow, as the generator fills them: every banko ball,
// the others from the bag (every ball that is not banko when the bag is empty).
Criteria selectionCriteria(const GameShape& game, std::span<const std::int16_t> bag,
                           std::span<const std::int16_t> banko);

// Balls low, odd, of one decade or of one last digit.
Mask lowBalls(const GameShape& game);
Mask oddBalls(const GameShape& game);

struct Selection {
    ColumnSet columns;
    Rank count = 0;
    // sums[s]: columns left whose balls add up to s.
    std::vector<Rank> sums;
};

// Every column of the space that meets the criteria and is not in excluded (when given). Empty
// when cancel was set while it ran. The engine judges the columns by their last two balls at
// once, so it serves games of at least two picks; for fewer the set is empty.
std::optional<Selection> select(const ColumnSpace& space, const Criteria& criteria,
                                const ColumnSet* excluded = nullptr,
                                const std::atomic<bool>* cancel = nullptr);

} // namespace space
