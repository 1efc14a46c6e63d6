// Column files written straight to a test's directory through ColumnFile, and read back.
#pragma once

#include "core/ColumnFile.h"
#include "runtime/Files.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace testing_support {

using Balls = std::array<std::int16_t, 6>;

inline core::ColumnRecord column(const Balls& balls, std::int32_t mark = 0) {
    core::ColumnRecord record;
    record.Mark = mark;
    for (std::size_t k = 0; k < 6; ++k)
        record.Balls[k + 1] = balls[k];
    return record;
}

// A distinct column for record n, marked n so that moved records can be told apart.
inline core::ColumnRecord numbered(std::int64_t n) {
    const auto b = static_cast<std::int16_t>(n % 7);
    return column({static_cast<std::int16_t>(1 + b), static_cast<std::int16_t>(9 + b), 17, 25,
                   static_cast<std::int16_t>(33 + n % 5), static_cast<std::int16_t>(40 + n % 9)},
                  static_cast<std::int32_t>(n));
}

// count columns, record n marked n and holding n % 44 + 1 .. n % 44 + 6, so that every ball
// number turns up in a list of some length.
inline std::vector<core::ColumnRecord> numberedColumns(int count) {
    std::vector<core::ColumnRecord> records;
    for (int n = 1; n <= count; ++n) {
        const auto b = static_cast<std::int16_t>(n % 44);
        records.push_back(
            column({static_cast<std::int16_t>(b + 1), static_cast<std::int16_t>(b + 2),
                    static_cast<std::int16_t>(b + 3), static_cast<std::int16_t>(b + 4),
                    static_cast<std::int16_t>(b + 5), static_cast<std::int16_t>(b + 6)},
                   n));
    }
    return records;
}

inline void writeColumns(rt::FileSystem& files, std::string_view name,
                         const std::vector<core::ColumnRecord>& records) {
    auto file = core::ColumnFile::create(files, name);
    for (std::size_t i = 0; i < records.size(); ++i)
        file->write(static_cast<std::int64_t>(i) + 1, records[i]);
    file->close();
}

// count records, record n made by make(n).
inline void writeColumns(rt::FileSystem& files, std::string_view name, std::int64_t count,
                         const std::function<core::ColumnRecord(std::int64_t)>& make = numbered) {
    auto file = core::ColumnFile::create(files, name);
    for (std::int64_t n = 1; n <= count; ++n)
        file->write(n, make(n));
    file->close();
}

// The records of the file; none when it does not exist, which reading leaves so.
inline std::vector<core::ColumnRecord> readColumns(rt::FileSystem& files, std::string_view name) {
    std::vector<core::ColumnRecord> records;
    if (!files.exists(name))
        return records;
    auto file = core::ColumnFile::open(files, name);
    core::ColumnRecord record;
    for (std::int64_t n = 1; n <= file->count(); ++n) {
        file->read(n, record);
        records.push_back(record);
    }
    file->close();
    return records;
}

inline std::vector<std::int32_t> marksOf(rt::FileSystem& files, std::string_view name) {
    std::vector<std::int32_t> marks;
    for (const auto& record : readColumns(files, name))
        marks.push_back(record.Mark);
    return marks;
}

} // namespace testing_support
