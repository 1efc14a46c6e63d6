// What the draw tools' tests share: masks written as balls, and text files.
#pragma once

#include "space/ColumnMask.h"

#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace draws_testing {

inline space::Mask mask(std::initializer_list<int> balls) {
    space::Mask m = 0;
    for (int b : balls)
        m |= space::ballBit(b);
    return m;
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& p) {
    const auto bytes = testing_support::readBytes(p);
    return {bytes.begin(), bytes.end()};
}

} // namespace draws_testing
