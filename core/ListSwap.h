// Swapping the combination list and its backup, which "Listeyi Geri Al" does, so that no moment
// of it can lose either list. Where the file system swaps two names in one step the swap is that
// step. Elsewhere it is three renames through VELOKRAN.GRA, recorded first in VELOKRAN.GRJ: a
// kill between them leaves one list under the work name, and the next start (holding the
// folder's lock) puts it back where it belongs with finishInterruptedSwap(), before anything else
// touches the folder.
#pragma once

#include "runtime/Files.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kSwapWorkFile = "VELOKRAN.GRA";
inline constexpr std::string_view kSwapJournal = "VELOKRAN.GRJ";

enum class SwapStatus {
    Swapped,
    Busy,   // a VELOKRAN.GRA or VELOKRAN.GRJ is there, and may hold a list: nothing was touched
    Failed, // nothing changed
    Torn,   // a step failed and could not be put back: the next start finishes the swap
};

struct SwapResult {
    SwapStatus status = SwapStatus::Swapped;
    std::string reason; // the system's text after Failed or Torn
};

// VELOKRAN.OLD becomes VELOKRAN.LST and the list, when there is one, VELOKRAN.OLD. Never renames
// over a file that holds a list.
SwapResult swapListAndBackup(rt::FileSystem& files);

struct SwapRecovery {
    enum class Found {
        Nothing,    // no swap was under way
        Finished,   // the backup had become the list: the old list is the backup now
        RolledBack, // the list had only been moved aside: it is the list again
        Whole,      // only the record was left: both lists were in their places
        Conflict,   // VELOKRAN.GRA is there beside both lists: it was left alone
        Failed,     // the rename that would mend it failed (reason): nothing changed
    };
    Found found = Found::Nothing;
    bool recorded = false; // VELOKRAN.GRJ told of the swap
    std::string reason;
    std::int64_t listColumns = 0;   // afterwards
    std::int64_t backupColumns = 0; // afterwards
    std::int64_t workColumns = 0;   // what VELOKRAN.GRA holds after Conflict or Failed
};

// At start, with the folder's lock held: finishes or rolls back a swap a kill interrupted. A
// VELOKRAN.GRA left without a record (by a program that did not keep one) is put back the same
// way, by the name that is missing.
SwapRecovery finishInterruptedSwap(rt::FileSystem& files);

} // namespace core
