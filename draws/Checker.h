// Checking columns against draws: every column and every draw is a ball mask, so the balls a
// column shares with a draw are one AND and one popcount. Columns come from the program's record
// files (VELOKRAN.RND, VELOKRAN.LST) or from a text file of columns; a record that is no column
// (a ball out of range, a repeated ball, a torn last record) is counted apart and never checked.
#pragma once

#include "draws/Numbers.h"
#include "runtime/Files.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace draws {

struct DamagedColumn {
    std::int64_t record = 0; // record or line number, from 1
    std::string reason;      // Turkish
};

struct ColumnSet {
    std::vector<space::Mask> masks;
    // The record (or line) number of each mask; empty when mask i is record i + 1, as for a
    // column file without damage. recordOf reads either.
    std::vector<std::int64_t> records;
    std::vector<DamagedColumn> damaged;
    std::int64_t damagedCount = 0; // all of them; `damaged` names the first few
    std::string error;             // Turkish: the file could not be read at all
    bool cancelled = false;
    std::int64_t recordOf(std::size_t mask) const {
        return records.empty() ? static_cast<std::int64_t>(mask) + 1 : records[mask];
    }
};

// Called now and then with the share done, 0..1.
using Progress = std::function<void(double)>;

inline constexpr std::size_t kNamedDamage = core::kNamedRefusals;

ColumnSet readColumnFile(rt::FileSystem& files, std::string_view name,
                         const space::GameShape& game = space::kSayisalLoto,
                         std::stop_token stop = {}, const Progress& progress = {});
// A text of columns, one a line, as core::readColumnText reads them: only a first line of column
// names is a heading, every other line that is no column is damaged.
ColumnSet readColumnText(std::string_view text, const space::GameShape& game = space::kSayisalLoto);

// counts[k]: the columns sharing exactly k balls with the draw (k = 0..picks).
using ClassCounts = std::array<std::int64_t, 65>;

ClassCounts countShared(std::span<const space::Mask> columns, space::Mask draw);

struct Winner {
    std::size_t index = 0; // into the column set
    int shared = 0;
};
// The columns sharing at least `least` balls, most shared first, then in file order.
std::vector<Winner> winners(std::span<const space::Mask> columns, space::Mask draw, int least);

// The counts and the winners of one draw in one pass over the columns.
struct DrawCheck {
    ClassCounts counts{};
    std::vector<Winner> winners;
};
DrawCheck checkDraw(std::span<const space::Mask> columns, space::Mask draw, int least);

// One row of counts per draw. Stops early (returning what it has) when stop is requested.
std::vector<ClassCounts> countAgainstAll(std::span<const space::Mask> columns,
                                         std::span<const space::Mask> drawMasks,
                                         std::stop_token stop = {}, const Progress& progress = {});

} // namespace draws
