#include "main_window/ListUndo.h"

#include "core/ColumnFile.h"

#include <algorithm>
#include <array>

namespace main_window {

namespace {

constexpr std::string_view kSwapWorkFile = "VELOKRAN.GRA";

} // namespace

UndoCheck checkUndo(rt::FileSystem& files) {
    UndoCheck check;
    if (files.exists(core::kListFile))
        check.listColumns = core::recordCountOf(files, core::kListFile);
    if (!files.exists(core::kBackupFile))
        return check;
    const auto bytes = files.length(core::kBackupFile);
    auto backup = bytes ? core::ColumnFile::open(files, core::kBackupFile) : nullptr;
    if (!backup) {
        check.backup = UndoCheck::Backup::Damaged;
        check.damagedRecord = 1;
        return check;
    }
    if (*bytes == 0) {
        backup->close();
        check.backup = UndoCheck::Backup::Empty;
        return check;
    }
    const std::int64_t whole = backup->wholeRecords();
    core::ColumnRecord record;
    for (std::int64_t n = 1; n <= whole; ++n) {
        if (!backup->read(n, record) || !isColumn(record)) {
            check.damagedRecord = n;
            break;
        }
    }
    if (check.damagedRecord == 0 && *bytes % core::kRecordSize != 0)
        check.damagedRecord = whole + 1; // a torn last record
    backup->close();
    check.backupColumns = whole;
    check.backup = check.damagedRecord ? UndoCheck::Backup::Damaged : UndoCheck::Backup::Usable;
    return check;
}

bool swapListAndBackup(rt::FileSystem& files) {
    const bool hadList = files.exists(core::kListFile);
    if (hadList && !files.rename(core::kListFile, kSwapWorkFile))
        return false;
    if (!files.rename(core::kBackupFile, core::kListFile)) {
        if (hadList)
            files.rename(kSwapWorkFile, core::kListFile);
        return false;
    }
    if (hadList && !files.rename(kSwapWorkFile, core::kBackupFile)) {
        files.rename(core::kListFile, core::kBackupFile);
        files.rename(kSwapWorkFile, core::kListFile);
        return false;
    }
    return true;
}

} // namespace main_window
