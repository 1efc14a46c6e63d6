// Names for the rows of a table-driven suite, so that a failing row says which case it is: the
// row's own words, every character gtest does not allow in a name turned into '_', and the row's
// index to keep two rows that read alike apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string rowName(std::string_view words, std::size_t index) {
    std::string name;
    for (const char c : words) {
        const bool plain =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        name += plain ? c : '_';
    }
    if (name.empty())
        name = "empty";
    return name + "_" + std::to_string(index);
}

} // namespace testing_support
