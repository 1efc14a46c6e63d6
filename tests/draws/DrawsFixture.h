// What the draw tools' tests share: masks written as balls, text files and column files.
#pragma once

#include "core/ColumnFile.h"
#include "games/Game.h"
#include "space/ColumnMask.h"

#include "TempDir.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace draws_testing {

inline space::Mask mask(std::initializer_list<int> balls) {
    space::Mask m = 0;
    for (int b : balls)
        m |= space::ballBit(b);
    return m;
}

// Main balls of any game, and the balls of a second drum.
inline games::Mask balls(std::initializer_list<int> list) {
    games::Mask m;
    for (int b : list)
        m |= games::Mask::ball(b);
    return m;
}
inline std::uint64_t second(std::initializer_list<int> list) {
    std::uint64_t m = 0;
    for (int b : list)
        m |= std::uint64_t{1} << (b - 1);
    return m;
}

// A built-in game by the stem of its files: VKSUPER, VKCILGIN, VKSANS, VKONNUM.
inline const games::Game& builtIn(std::string_view stem) {
    for (const games::Game& g : games::builtInGames())
        if (g.stem == stem)
            return g;
    throw std::invalid_argument("no built-in game " + std::string(stem));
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
