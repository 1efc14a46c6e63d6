// Counts and sizes as the window shows them, with Turkish digit grouping.
#pragma once

#include "runtime/TurkishNumbers.h"

#include <QString>

#include <cstdint>

namespace space_ui {

using rt::turkish;

// The least and the most the balls of a column of picks of 1..balls add up to.
inline int lowestSum(int picks) {
    return picks * (picks + 1) / 2;
}
inline int highestSum(int balls, int picks) {
    return picks * (2 * balls - picks + 1) / 2;
}

inline QString thousands(std::uint64_t n) {
    return rt::integerText(n);
}

// A file size in MB, or in KB below one MB.
inline QString megabytes(std::uint64_t bytes) {
    if (bytes < 1024 * 1024)
        return turkish().toString(static_cast<double>(bytes) / 1024.0, 'f', 1) +
               QStringLiteral(" KB");
    return turkish().toString(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) +
           QStringLiteral(" MB");
}

} // namespace space_ui
