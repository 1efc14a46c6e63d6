// Column files for the tests of the random column list, written straight through ColumnFile.
#pragma once

#include "core/ColumnFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace testing_support {

// Balls counts from 1 in the record, so balls[0] goes to Balls[1] and the last one to Balls[6].
inline core::ColumnRecord column(std::array<std::int16_t, 6> balls, std::int32_t mark = 0) {
    core::ColumnRecord r;
    r.Mark = mark;
    for (std::size_t k = 0; k < 6; ++k)
        r.Balls[k + 1] = balls[k];
    return r;
}

// A distinct column for record n, marked n so that moved records can be told apart.
inline core::ColumnRecord numbered(std::int64_t n) {
    const auto b = static_cast<std::int16_t>(n % 7);
    // For n = 10 this gives 4, 12, 17, 25, 33, 41: ascending, without repeats and within 1 to 48.
    // The balls come round again after 7 * 5 * 9 = 315 records, but the mark does not.
    return column({static_cast<std::int16_t>(1 + b), static_cast<std::int16_t>(9 + b), 17, 25,
                   static_cast<std::int16_t>(33 + n % 5), static_cast<std::int16_t>(40 + n % 9)},
                  static_cast<std::int32_t>(n));
}

inline void writeColumns(rt::FileSystem& files, std::string_view name, std::int64_t count,
                         const std::function<core::ColumnRecord(std::int64_t)>& make = numbered) {
    // Record numbers start at 1, and make gets the same number as the record it fills.
    auto file = core::ColumnFile::create(files, name);
    for (std::int64_t n = 1; n <= count; ++n)
        file->write(n, make(n));
    // Closed before returning, so the code under test finds the file complete.
    file->close();
}

inline std::vector<core::ColumnRecord> readColumns(rt::FileSystem& files, std::string_view name) {
    std::vector<core::ColumnRecord> records;
    auto file = core::ColumnFile::open(files, name);
    core::ColumnRecord r;
    for (std::int64_t n = 1; n <= file->count(); ++n) {
        file->read(n, r);
        // Stores a copy, so r can be filled again by the next read.
        records.push_back(r);
    }
    file->close();
    return records;
}

// With records from numbered, the result shows the original record numbers in their present order.
inline std::vector<std::int32_t> marksOf(rt::FileSystem& files, std::string_view name) {
    std::vector<std::int32_t> marks;
    for (const auto& r : readColumns(files, name))
        marks.push_back(r.Mark);
    return marks;
}

} // namespace testing_support
