// A system's columns in the program's files: written as the combination list (replacing it, with
// the old list backed up, or appended to it), exported as CSV, and read back from a column record
// file or a CSV file for checking. Damaged records are named and never taken as columns.
#pragma once

#include "core/ListFile.h"
#include "runtime/Files.h"
#include "space/ColumnMask.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wheels {

using space::Mask;

using core::kMaxListColumns;

enum class WriteOutcome {
    Written,
    TooMany,      // the list would pass kMaxListColumns; nothing was written
    BackupFailed, // nothing was written
    Failed,       // the target is as it was before
    Damaged,      // the list ends in a torn record (core::tornTail); nothing was written
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Written;
    // Why it failed: the system's text, or the Turkish refusal of a link or other file that is no
    // plain file (then refused() and nothing was touched).
    std::string reason;
    bool refusal = false;

    bool refused() const { return refusal; }
    operator WriteOutcome() const { return outcome; }
};

// Every write replaces its file through core::replaceFile; both writes of the list copy the old
// list to VELOKRAN.OLD first, as every list write of the program does.
// A new VELOKRAN.LST of these columns, marked 1..n.
WriteResult replaceList(rt::FileSystem& files, std::span<const Mask> columns);
// The columns after the records of VELOKRAN.LST, each marked with its record number. A list that
// ends in a torn record is Damaged and left alone.
WriteResult appendToList(rt::FileSystem& files, std::span<const Mask> columns);
// One line a column, its six balls ascending and separated by semicolons.
WriteResult exportCsv(rt::FileSystem& files, std::string_view name, std::span<const Mask> columns);

// The current list's whole records (0 when it is missing).
std::int64_t listColumns(const rt::FileSystem& files);

struct ReadColumns {
    bool opened = false;
    std::vector<Mask> columns;
    // Record numbers (column files) or line numbers (CSV) of the first records that could not be
    // a column; damagedCount counts them all.
    std::vector<std::int64_t> damaged;
    std::int64_t damagedCount = 0;
    bool tornEnd = false; // a column file whose length is not a whole number of records
};

// Both read through core/ListFile and core/ColumnText, so a column is taken or refused for the same
// reasons in every tool: a CSV line as parseNumbers reads it, a first line of words a heading.
ReadColumns readColumnFile(rt::FileSystem& files, std::string_view name);
ReadColumns readCsv(rt::FileSystem& files, std::string_view name);

} // namespace wheels
