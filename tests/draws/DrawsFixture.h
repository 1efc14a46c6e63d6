// What the draw tools' tests share: masks written as balls, text files and column files.
#pragma once

#include "core/ColumnFile.h"
#include "games/Mask.h"
#include "space/ColumnMask.h"

#include "TempDir.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace draws_testing {

inline space::Mask mask(std::initializer_list<int> balls) {
    space::Mask m = 0;
    for (int b : balls)
        m |= space::ballBit(b);
    return m;
}

// The same balls as a mask of any game, up to 128 balls.
inline games::Mask wide(std::initializer_list<int> balls) {
    games::Mask m;
    for (int b : balls)
        m |= games::Mask::ball(b);
    return m;
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& p) {
    const auto bytes = testing_support::readBytes(p);
    return {bytes.begin(), bytes.end()};
}

// A record file of kept columns, as the program saves them.
inline void writeColumns(rt::FileSystem& files, std::string_view name,
                         const std::vector<std::array<std::int16_t, 6>>& columns) {
    auto file = core::ColumnFile::create(files, name);
    std::int64_t n = 0;
    for (const auto& balls : columns) {
        core::ColumnRecord r;
        r.Mark = core::kKeptMark;
        std::copy(balls.begin(), balls.end(), r.Balls.begin() + 1);
        file->write(++n, r);
    }
    file->close();
}

} // namespace draws_testing
