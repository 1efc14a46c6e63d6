// Appending one column file to the end of another, as the viewer's F1 puts the saved columns
// behind the combination list. The appended list is built beside the target and renamed over it
// in one step, so a failure part way leaves the target as it was.
#pragma once

#include "core/FileReplace.h"
#include "runtime/Files.h"

#include <string_view>

namespace random_list {

struct AppendResult {
    enum Status { Appended, Damaged, Failed } status = Appended;
    core::ReplaceResult replace; // why it failed, after Failed
};

// Appends every record of from, unchanged, after the last record of to (which is created when
// missing). A damaged from (a torn length, or a record that is not a column) is refused before
// anything is written: its records would spread into a good list. After Damaged or Failed, to is
// unchanged.
AppendResult appendColumns(rt::FileSystem& files, std::string_view from, std::string_view to);

} // namespace random_list
