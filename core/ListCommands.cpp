/*
 * Carries out the saves, reads and deletions behind the windows' commands and hands back small
 * results for the caller to show. A save writes straight onto the end of the random file, while a
 * deletion claims the list, copies it to the backup and then takes the record out through a work
 * file. Nothing is kept between calls, and records are numbered from 1.
 */
#include "core/ListCommands.h"

#include "runtime/Files.h"

#include <algorithm>

namespace core {

// Slot 0 is skipped on both sides: drawn {0, 38, 5, 41, 12, 23, 17} gives Balls[1..6] = 5, 12, 17,
// 23, 38, 41.
ColumnRecord savedRecordOf(const std::array<std::int16_t, 7>& drawn) {
    ColumnRecord record;
    std::copy(drawn.begin() + 1, drawn.end(), record.Balls.begin() + 1);
    std::sort(record.Balls.begin() + 1, record.Balls.end());
    return record;
}

SaveResult appendSavedColumn(rt::FileSystem& files, const ColumnRecord& record) {
    SaveResult result;
    if (tornTail(files.length(kRandomFile).value_or(0))) {
        result.status = SaveResult::Damaged;
        return result;
    }
    // One record written in place, as the file grows by one record a save: the open refuses a
    // link or a special file, so the write cannot leave the folder.
    auto file = files.open(kRandomFile);
    bool ok = file != nullptr;
    if (ok) {
        ColumnFile column(*file);
        result.recordNumber = column.count() + 1;
        ok = column.write(result.recordNumber, record);
        // close() stands first so that it runs after a failed write too; a failed close also makes
        // the save Failed.
        ok = file->close() && ok;
    }
    if (!ok)
        result.replace = failedNow(ReplaceStatus::Failed);
    if (!result.replace)
        result.status = SaveResult::Failed;
    return result;
}

void leaveEmptyRandomFile(rt::FileSystem& files) {
    if (auto file = files.createNew(kRandomFile))
        file->close();
}

ListPick readListRecord(rt::FileSystem& files, std::int64_t k) {
    ListPick pick;
    auto list = ColumnFile::open(files, kListFile);
    if (!list)
        return pick;
    pick.opened = true;
    // A k past the last whole record gives opened without read.
    pick.read = list->wholeRecords() >= k && list->read(k, pick.record);
    list->close();
    return pick;
}

DeleteResult deleteListColumn(rt::FileSystem& files, std::int64_t k) {
    // The backup and the deletion are one write: no other may come between them.
    const WriteClaim claim(kListFile, {kListFile, kListDeleteWorkFile, kBackupFile});
    if (!claim.held())
        return {DeleteResult::Refused, claim.refusal().reason};
    if (const auto refused = checkWritable(files, {kListFile, kListDeleteWorkFile}); !refused)
        return {refused.refused() ? DeleteResult::Refused : DeleteResult::Failed, refused.reason};
    if (const auto backed = backUp(files, kListFile, kBackupFile); !backed)
        return {backed.refused() ? DeleteResult::Refused : DeleteResult::BackupFailed,
                backed.reason};
    if (!deleteRecord(files, kListFile, kListDeleteWorkFile, k))
        return {DeleteResult::Failed, rt::lastFileError().text};
    return {};
}

RangeFault outputRangeFault(std::optional<std::int64_t> start, std::optional<std::int64_t> end,
                            std::int64_t count) {
    // With count 10, 3..12 is an End fault and 11..12 a Start fault. Start is settled first, so
    // the end test can read it.
    if (!start || *start < 1 || *start > count)
        return RangeFault::Start;
    if (!end || *end < *start || *end > count)
        return RangeFault::End;
    return RangeFault::None;
}

} // namespace core
