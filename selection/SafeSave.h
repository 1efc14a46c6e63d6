// The editors' saves write VELOKRAN.DAT record by record; a write that fails halfway would leave
// a file whose count no longer matches its balls. So a save works on a copy of the file and the
// copy replaces the file only when every write of it succeeded.
#pragma once

#include "runtime/Files.h"

#include <functional>

namespace selection {

// Runs save on a file system in which the selection file is a fresh work copy of it, then puts
// the copy in its place. False, with VELOKRAN.DAT as it was, when any step failed.
bool saveSelectionSafely(rt::FileSystem& files, const std::function<bool(rt::FileSystem&)>& save);

} // namespace selection
