// Undoing a list: VELOKRAN.OLD holds the list as it was before it was last replaced, so
// swapping it with VELOKRAN.LST (core::swapListAndBackup) brings that list back, and a second
// swap undoes the undo.
#pragma once

#include "core/ListSwap.h"
#include "runtime/Files.h"

#include <QString>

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

// What the start tells of a swap it found interrupted, or empty when there was none.
QString interruptedUndoText(const core::SwapRecovery& recovery);

} // namespace main_window
