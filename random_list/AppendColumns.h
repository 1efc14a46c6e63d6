// Appending one column file to the end of another, as the viewer's F1 puts the saved columns
// behind the combination list. The appended list is built beside the target and renamed over it
// in one step, so a failure part way leaves the target as it was.
#pragma once

#include "runtime/Files.h"

#include <string_view>

namespace random_list {

// Appends every record of from, unchanged, after the last record of to (which is created when
// missing). False when any step failed; to is then unchanged.
bool appendColumns(rt::FileSystem& files, std::string_view from, std::string_view to);

} // namespace random_list
