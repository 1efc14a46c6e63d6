// Rebuilding the combination list by a filter: a first pass judges every column and checks that
// the list holds no damaged record, writing nothing; then the list is backed up and the kept
// columns, marked 529, are copied in order into the work file, which replaces the list in one
// rename. The list itself is never written into, so a failure leaves it whole.
#pragma once

#include "core/ListFilters.h"
#include "runtime/Files.h"

#include <cstdint>

namespace combination_list {

// Told after every record (or every stride() records), so a window can show how far the filter
// has come.
class RebuildProgress {
public:
    virtual ~RebuildProgress() = default;
    // Told only after every stride()-th record of a phase and after its last: a caption that
    // changes at a person's pace need not hear of each of a million records.
    virtual std::int64_t stride() const { return 1; }
    // Phase 1 has judged record `record`; `remaining` columns are kept so far.
    virtual void marked(std::int64_t record, std::int64_t remaining) = 0;
    // Phase 2 has looked at one more record; `written` of the `remaining` kept are copied.
    virtual void copied(std::int64_t written, std::int64_t remaining) = 0;
};

enum class RebuildStatus {
    NoList,       // missing or empty: nothing to do
    Damaged,      // a record holds a ball outside 1..49: nothing was written
    BackupFailed, // the backup could not be made: nothing was written
    Failed,       // a step failed; see restored
    Refused,      // the list, its backup or the work file is a link or not a plain file
    Kept,         // the list now holds the kept columns
    NothingKept,  // no column was kept: the list is deleted
};

struct RebuildResult {
    RebuildStatus status = RebuildStatus::NoList;
    std::int64_t kept = 0;
    // After Failed: whether the list is as it was. It always is now that the list is never
    // written into; the window still tells the other case apart.
    bool restored = true;
};

// Checks every record of the list before it touches anything.
RebuildResult rebuildList(rt::FileSystem& files, const core::FilterRule& rule,
                          RebuildProgress& progress);

} // namespace combination_list
