// Replacing a file the user keeps, the one way every command changes one. The new content is
// written into a work file beside the target, which then takes the target's place in one rename:
// whatever happens on the way (a full disk, a cancel, a killed program), the target is either
// wholly the old file or wholly the new one.
//
//     const core::Replacement list{.target = core::kListFile, .work = core::kFilterWorkFile,
//                                  .backup = core::kBackupFile};
//     const core::ReplaceResult done = core::replaceFile(files, list, [&](rt::File& work) {
//         return writeEverything(work) && !cancelled; // false: the old file stays
//     });
//     if (!done)
//         log(done.reason); // the system's text, or the Turkish refusal when done.refused()
//
// Steps, in order: the names are claimed for this write, so that no other replace in the program
// writes the same target, work file or backup meanwhile (it is refused, not kept waiting); every
// name is checked to be free or a plain file (never a link, never a file the user marked
// read-only); the free space is checked against what the write needs; the target is copied to
// the backup, when one is named and the target exists; the work file is created anew (a work
// file left by a killed run is removed first), empty or as a copy of the target for an append;
// the writer fills it; it is flushed to the disk, closed and renamed over the target, and the
// folder is flushed, so that even a power cut leaves the old file or the new one. On a failure or a
// false from the writer the work file is removed and the target is left as it was; a backup once
// made stays. The target itself is never written into, so no failure ever needs it put back from
// the backup. A long write (millions of records) calls the whole routine on its worker thread, with
// progress and a cancel inside the writer; failure reasons are kept per thread, as errno is.
#pragma once

#include "runtime/Files.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class ReplaceStatus {
    Replaced,
    Refused,      // a name may not be written, another write holds it, or the disk is too
                  // full: nothing was touched
    BackupFailed, // the backup could not be made: nothing else was touched
    Failed,       // a later step failed or the writer gave up: the target is as it was
};

struct ReplaceResult {
    ReplaceStatus status = ReplaceStatus::Replaced;
    // Why it failed: the system's error text, or the Turkish refusal after Refused.
    std::string reason;

    explicit operator bool() const { return status == ReplaceStatus::Replaced; }
    bool refused() const { return status == ReplaceStatus::Refused; }
};

enum class WorkStart {
    Empty,  // the writer writes the whole new file
    Target, // the work file starts as a copy of the target (empty when it is missing)
};

struct Replacement {
    std::string_view target;
    std::string_view work;
    std::string_view backup = {}; // none when empty
    WorkStart start = WorkStart::Empty;
    // Bytes the writer puts into the work file beyond its start: the whole new file after an
    // empty start, the appended records after a copy of the target. With the backup and the
    // work copy it is what the write needs free before it begins.
    std::int64_t adds = 0;
};

using WorkWriter = std::function<bool(rt::File& work)>;

// What the replacement needs free on the disk at its peak, when the backup and the work file
// both stand beside the target: the backup's copy, the work file's copy of the target, the adds.
std::int64_t bytesNeeded(const rt::FileSystem& files, const Replacement& how);

ReplaceResult replaceFile(rt::FileSystem& files, const Replacement& how, const WorkWriter& write);

// The target becomes a copy of source, byte for byte, after the backup of the old target.
ReplaceResult copyOver(rt::FileSystem& files, std::string_view source, std::string_view target,
                       std::string_view backup = {});

// Only the first step: the target copied to the backup (when the target exists).
ReplaceResult backUp(rt::FileSystem& files, std::string_view target, std::string_view backup);

// Refused, with the error of this thread set, when a named file (empty names are passed over) is
// a link or not a plain file.
ReplaceResult checkWritable(const rt::FileSystem& files,
                            std::initializer_list<std::string_view> names);

// A failed result that carries the current file error of this thread.
ReplaceResult failedNow(ReplaceStatus status);

// True while a replace (or a copy over, a backup, a record deletion) of the program writes the
// named file, as its target, its work file or its backup, on any thread.
bool writeRunning(std::string_view name);
// True while the combination list is being written: a window may wait or refuse before asking.
bool listWriteRunning();

// Holds names for one write for as long as it lives; the names held by another thread's write
// are not taken, and held() is false. The thread that holds a name may claim it again, for the
// steps of one command.
class WriteClaim {
public:
    WriteClaim(std::string_view target, std::initializer_list<std::string_view> names);
    ~WriteClaim();
    WriteClaim(const WriteClaim&) = delete;
    WriteClaim& operator=(const WriteClaim&) = delete;

    bool held() const { return held_; }
    // Refused, with the Turkish reason naming the file the other write is writing.
    ReplaceResult refusal() const;

private:
    std::vector<std::string> names_;
    std::string busyTarget_;
    bool held_ = false;
};

} // namespace core
