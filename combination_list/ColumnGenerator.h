// The random combination list's own draw: each column takes the banko balls and fills up with
// bag balls drawn without replacement from a pool, so no column ever needs a redraw. Writing a
// new list or appending to the list, with the crash safety the user's list deserves.
#pragma once

#include "core/Main.h"
#include "runtime/Clock.h"
#include "runtime/Files.h"

#include <cstdint>
#include <functional>

namespace combination_list {

// One column of six distinct balls in ascending order: the banko balls and picks from the bag
// (every ball that is not a banko ball when the bag is empty). The caller makes sure the
// selection can fill a column (Main::canFillColumn).
std::array<std::int16_t, 7> GenerateColumn(const core::Main& main, rt::Random& random);

enum class WriteStatus {
    Written,
    BackupFailed, // nothing was written
    Failed,       // the list is as it was before
    FailedNotRestored,
    Refused, // the list or a work file is a link or not a plain file: nothing was written
    Damaged, // the list's length is not whole records: nothing was written
};

// Told before each column with its record number n and its place j in the run.
using ColumnProgress = std::function<void(std::int64_t n, std::int64_t j)>;

// A new list of count columns, marks 1..count. The old list is backed up, the new one is
// written beside it and takes its place in one rename, so a run cut short leaves the old list.
WriteStatus writeNewList(rt::FileSystem& files, const core::Main& main, rt::Random& random,
                         std::int64_t count, const ColumnProgress& progress);

// Appends count columns after the records the list holds, each marked with its record number.
// The list changes only when every column is written. A list that ends in a torn record is
// Damaged: the new columns would follow a record made up of its bytes and zeros.
WriteStatus appendToList(rt::FileSystem& files, const core::Main& main, rt::Random& random,
                         std::int64_t count, const ColumnProgress& progress);

} // namespace combination_list
