// Undoing a list: VELOKRAN.OLD holds the list as it was before it was last replaced, so
// swapping it with VELOKRAN.LST brings that list back, and a second swap undoes the undo.
#pragma once

#include "runtime/Files.h"

#include <cstdint>

namespace main_window {

struct UndoCheck {
    enum class Backup { Usable, Missing, Empty, Damaged };
    Backup backup = Backup::Missing;
    std::int64_t backupColumns = 0;
    std::int64_t listColumns = 0;   // 0 when there is no list
    std::int64_t damagedRecord = 0; // the first record of the backup that is no column
};

// Whether the backup can become the list: it must hold at least one column and every record
// must be a whole column of six distinct balls 1..49.
UndoCheck checkUndo(rt::FileSystem& files);

// Swaps the list and its backup through a work file and renames only, so every step leaves
// whole files. On failure it puts back what it had moved and returns false.
bool swapListAndBackup(rt::FileSystem& files);

} // namespace main_window
