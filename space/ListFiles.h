// The column files as sets of columns, and the writes of the column space's commands to the
// combination list: a whole new list, columns appended, the list without its repeats. All of them
// are core/ListFile's reads and writes: every write backs the list up to VELOKRAN.OLD first and
// builds the new list in a work file that one rename puts in its place (core::replaceFile), so a
// failure or a cancel leaves the old list whole.
#pragma once

#include "space/ColumnSet.h"

#include "core/ListFile.h"
#include "runtime/Files.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace space {

enum class ReadStatus {
    Read,
    Missing,
    Damaged, // a torn last record, a ball outside the game or a ball twice: nothing is taken
    Failed,  // the file could not be read
};

struct ColumnsRead {
    ReadStatus status = ReadStatus::Missing;
    ColumnSet columns;
    std::int64_t records = 0;
    std::int64_t damagedRecord = 0; // the first damaged record (1-based) when Damaged
    bool tornTail = false;          // Damaged by a length that is not whole records
};

// The columns of a column file (a list or the saved random columns).
ColumnsRead readColumns(rt::FileSystem& files, std::string_view name, const ColumnSpace& space);

// The record of a column: its balls ascending, marked with mark.
inline core::RecordBytes recordOf(Mask column, std::int64_t mark) {
    return core::recordOf(column, mark);
}

// Told after each block of records with how many are done of the total; false cancels.
using WriteProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

enum class WriteOutcome {
    Written,
    Cancelled,    // the list is as it was
    BackupFailed, // nothing was written
    Failed,       // the list is as it was
    Damaged,      // the list ends in a torn record (reason says so): nothing was written
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Failed;
    std::int64_t records = 0; // records of the list written
    std::int64_t removed = 0; // repeats left out (removeRepeats)
    // Why it failed: the system's text, or the Turkish refusal of a link or other file that is
    // no plain file (then refused() and nothing was touched).
    std::string reason;
    bool refusal = false;
    bool refused() const { return refusal; }
};

// The list as the members of columns in ascending order, each marked with its record number.
WriteResult writeList(rt::FileSystem& files, const ColumnSpace& space, const ColumnSet& columns,
                      const WriteProgress& progress);
// The list's records followed by the members of columns, marked with their record numbers.
// Every write backs the old list up first; the append and removeRepeats refuse a list whose
// length is not whole records (core::tornTail).
WriteResult appendToList(rt::FileSystem& files, const ColumnSpace& space, const ColumnSet& columns,
                         const WriteProgress& progress);
// The list without the records whose column an earlier record already holds; the records kept
// stay as they were. A list with a record that is no column is left alone (Failed with removed 0);
// check it first.
WriteResult removeRepeats(rt::FileSystem& files, const ColumnSpace& space,
                          const WriteProgress& progress);

// The bytes the list takes with this many records.
inline std::int64_t listBytes(std::int64_t records) {
    return records * 16;
}

} // namespace space
