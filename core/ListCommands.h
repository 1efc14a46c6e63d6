// The file transactions of the windows' commands, as plain functions: a window asks the user,
// calls one of these and shows what it returns.
#pragma once

#include "core/ColumnFile.h"
#include "core/FileReplace.h"

#include <array>
#include <cstdint>
#include <optional>

namespace core {

// The record a drawn column is saved as: its balls ascending, mark 0.
ColumnRecord savedRecordOf(const std::array<std::int16_t, 7>& drawn);

struct SaveResult {
    enum Status { Saved, Damaged, Failed } status = Saved;
    std::int64_t recordNumber = 0; // the new record's number after Saved
    ReplaceResult replace;         // why it failed, after Failed
};

// Appends the record to VELOKRAN.RND. A file whose length is not whole records is Damaged and
// stays as it is: the new record would land behind an invented one.
SaveResult appendSavedColumn(rt::FileSystem& files, const ColumnRecord& record);

struct ListPick {
    bool opened = false;
    bool read = false; // record k was whole and read
    ColumnRecord record;
};

// After the viewer deleted VELOKRAN.RND: the file is left behind empty, as the viewer has always
// left it, so that it shows page 0 and a later copy finds the file. Nothing is made where the
// folder cannot be written, nor in place of a file someone made meanwhile.
void leaveEmptyRandomFile(rt::FileSystem& files);

// Record k of the combination list, opened for reading only.
ListPick readListRecord(rt::FileSystem& files, std::int64_t k);

struct DeleteResult {
    enum Status { Deleted, BackupFailed, Failed, Refused } status = Deleted;
    std::string reason;
};

// Column k of the combination list deleted, after the list is kept in VELOKRAN.OLD.
DeleteResult deleteListColumn(rt::FileSystem& files, std::int64_t k);

// Which number of an output range is not valid for a list of count records, if any.
enum class RangeFault { None, Start, End };
RangeFault outputRangeFault(std::optional<std::int64_t> start, std::optional<std::int64_t> end,
                            std::int64_t count);

} // namespace core
