// The editors' saves write VELOKRAN.DAT record by record; a write that fails halfway would leave
// a file whose count no longer matches its balls. So a save works on a copy of the file and the
// copy replaces the file only when every write of it succeeded.
#pragma once

#include "core/FileReplace.h"
#include "runtime/Files.h"

#include <functional>

namespace selection {

// Runs save on a file system in which the selection file is a fresh work copy of it, then puts
// the copy in its place. On a failure of any step VELOKRAN.DAT is as it was.
core::ReplaceResult saveSelectionSafely(rt::FileSystem& files,
                                        const std::function<bool(rt::FileSystem&)>& save);

} // namespace selection
