// Small combination lists written straight to a test's directory, and reading them back.
#pragma once

#include "core/ColumnFile.h"
#include "runtime/Files.h"

#include <array>
#include <cstdint>
#include <vector>

namespace testing_support {

using Balls = std::array<std::int16_t, 6>;

// The record counts its balls from 1, so balls[0] goes to Balls[1] and balls[5] to Balls[6].
// Nothing is checked here, so a test can also build columns with repeated or out-of-range balls.
inline core::ColumnRecord column(std::int32_t mark, const Balls& balls) {
    core::ColumnRecord record;
    record.Mark = mark;
    for (std::size_t k = 0; k < 6; ++k)
        record.Balls[k + 1] = balls[k];
    return record;
}

inline void writeColumns(rt::FileSystem& files, std::string_view name,
                         const std::vector<core::ColumnRecord>& records) {
    auto file = core::ColumnFile::create(files, name);
    // ColumnFile numbers its records from 1, so records[0] becomes record 1.
    for (std::size_t i = 0; i < records.size(); ++i)
        file->write(static_cast<std::int64_t>(i) + 1, records[i]);
    file->close();
}

// count columns, record n marked n and holding n % 44 + 1 .. n % 44 + 6.
inline std::vector<core::ColumnRecord> numberedColumns(int count) {
    std::vector<core::ColumnRecord> records;
    for (int n = 1; n <= count; ++n) {
        // b runs from 0 to 43, which keeps the balls within 1..49: n = 43 gives 44 to 49, and n =
        // 44 starts again with 1 to 6.
        const auto b = static_cast<std::int16_t>(n % 44);
        records.push_back(
            column(n, {static_cast<std::int16_t>(b + 1), static_cast<std::int16_t>(b + 2),
                       static_cast<std::int16_t>(b + 3), static_cast<std::int16_t>(b + 4),
                       static_cast<std::int16_t>(b + 5), static_cast<std::int16_t>(b + 6)}));
    }
    return records;
}

inline std::vector<core::ColumnRecord> readColumns(rt::FileSystem& files, std::string_view name) {
    std::vector<core::ColumnRecord> records;
    // A missing file reads as an empty list, so a test that must tell the two apart has to ask
    // exists().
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

} // namespace testing_support
