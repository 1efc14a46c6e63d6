// The draws a filter compares columns with: the newest draws of the archive VELOKRAN.CKL, a
// UTF-8 CSV of "no;tarih;t1;t2;t3;t4;t5;t6" lines whose highest numbers are the newest draws.
#pragma once

#include "space/ColumnMask.h"

#include "runtime/Files.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace space {

inline constexpr std::string_view kDrawArchiveFile = "VELOKRAN.CKL";

struct PastDraws {
    std::vector<Mask> newestFirst;
    // Why there are none to compare with, UTF-8; empty when the draws can be used.
    std::string unavailable;
};

// Where the window takes the draws from; the archive's own library can stand behind it.
using PastDrawsSource = std::function<PastDraws()>;

// Reads the archive's six ball columns. A line that is not a draw of the game makes the whole
// archive unusable, named with its line number.
PastDraws readDrawArchive(rt::FileSystem& files, const GameShape& game);

} // namespace space
