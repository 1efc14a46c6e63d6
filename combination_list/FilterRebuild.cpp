#include "combination_list/FilterRebuild.h"

#include "core/ColumnFile.h"

#include <algorithm>
#include <span>
#include <vector>

namespace combination_list {

namespace {

// Records move a block at a time: one call to the file for thousands of records keeps a filter
// over a million records to a few passes over memory.
constexpr std::int64_t kBlockRecords = 4096;

using Block = std::vector<std::byte>;

std::byte* recordAt(Block& block, std::int64_t i) {
    return block.data() + i * core::kRecordSize;
}

std::int16_t i16At(const std::byte* at) {
    return static_cast<std::int16_t>(std::to_integer<std::uint16_t>(at[0]) |
                                     std::to_integer<std::uint16_t>(at[1]) << 8);
}

// The six balls of a record; the mark is left 0, no test reads it.
core::ColumnRecord ballsAt(Block& block, std::int64_t i) {
    const std::byte* record = recordAt(block, i);
    core::ColumnRecord column;
    for (std::size_t k = 1; k <= 6; ++k)
        column.Balls[k] = i16At(record + 2 + 2 * k);
    return column;
}

void putMark(std::byte* record, std::int32_t mark) {
    const auto bits = static_cast<std::uint32_t>(mark);
    for (int i = 0; i < 4; ++i)
        record[i] = static_cast<std::byte>(bits >> (8 * i) & 0xFF);
}

bool removalMarked(const std::byte* record) {
    return i16At(record) == -1 && i16At(record + 2) == -1;
}

// Reads records first..first+n-1 (from 0) into block; a record past the end reads as zeros.
void readBlock(rt::File& file, std::int64_t first, std::int64_t n, Block& block) {
    block.resize(static_cast<std::size_t>(n * core::kRecordSize));
    file.read(first * core::kRecordSize, block);
}

bool allBallsValid(rt::File& file, std::int64_t count) {
    Block block;
    for (std::int64_t first = 0; first < count; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, count - first);
        readBlock(file, first, n, block);
        for (std::int64_t i = 0; i < n; ++i)
            if (!core::hasValidBalls(ballsAt(block, i)))
                return false;
    }
    return true;
}

// Phase 1: every record written back with the kept or the removal mark. False on a failed write.
bool markRecords(rt::File& list, std::int64_t count, const FilterRule& rule,
                 RebuildProgress& progress, std::int64_t& remaining) {
    Block block;
    remaining = count;
    for (std::int64_t first = 0; first < count; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, count - first);
        readBlock(list, first, n, block);
        for (std::int64_t i = 0; i < n; ++i) {
            const bool keep = keepsColumn(rule, ballsAt(block, i));
            putMark(recordAt(block, i), keep ? core::kKeptMark : core::kRemovedMark);
            if (!keep)
                --remaining;
            progress.marked(first + i + 1, remaining);
        }
        if (!list.write(first * core::kRecordSize, block))
            return false;
    }
    return true;
}

// Phase 2: the records not marked for removal, in order, into the work file.
bool copyKept(rt::File& list, std::int64_t count, rt::File& work, std::int64_t remaining,
              RebuildProgress& progress) {
    Block block;
    Block kept;
    std::int64_t written = 0;
    for (std::int64_t first = 0; first < count; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, count - first);
        readBlock(list, first, n, block);
        kept.clear();
        for (std::int64_t i = 0; i < n; ++i) {
            const std::byte* record = recordAt(block, i);
            if (!removalMarked(record)) {
                kept.insert(kept.end(), record, record + core::kRecordSize);
                ++written;
            }
            progress.copied(written, remaining);
        }
        const std::int64_t at =
            written * core::kRecordSize - static_cast<std::int64_t>(kept.size());
        if (!kept.empty() && !work.write(at, kept))
            return false;
    }
    return true;
}

RebuildResult failed(rt::FileSystem& files) {
    RebuildResult result;
    result.status = RebuildStatus::Failed;
    result.restored = files.copy(core::kBackupFile, core::kListFile);
    return result;
}

} // namespace

RebuildResult rebuildList(rt::FileSystem& files, const FilterRule& rule,
                          RebuildProgress& progress) {
    using core::kListFile;
    RebuildResult result;
    if (!files.exists(kListFile))
        return result;
    {
        auto list = files.open(kListFile);
        if (!list) {
            result.status = RebuildStatus::BackupFailed;
            return result;
        }
        const std::int64_t count = core::recordCount(list->size());
        const bool valid = count < 1 || allBallsValid(*list, count);
        list->close();
        if (count < 1)
            return result;
        if (!valid) {
            result.status = RebuildStatus::Damaged;
            return result;
        }
    }
    if (!files.copy(kListFile, core::kBackupFile)) {
        result.status = RebuildStatus::BackupFailed;
        return result;
    }

    auto list = files.open(kListFile);
    if (!list)
        return failed(files);
    const std::int64_t count = core::recordCount(list->size());
    std::int64_t remaining = 0;
    if (!markRecords(*list, count, rule, progress, remaining)) {
        list->close();
        return failed(files);
    }
    if (remaining < 1) {
        if (!list->close() || !files.remove(kListFile))
            return failed(files);
        result.status = RebuildStatus::NothingKept;
        return result;
    }
    // A work file left by an interrupted filter is replaced by a new empty one.
    auto work = files.create(core::kFilterWorkFile);
    if (!work) {
        list->close();
        return failed(files);
    }
    const bool copied = copyKept(*list, count, *work, remaining, progress);
    const bool listClosed = list->close();
    const bool workClosed = work->close();
    if (!copied || !listClosed || !workClosed || !files.rename(core::kFilterWorkFile, kListFile)) {
        files.remove(core::kFilterWorkFile);
        return failed(files);
    }
    result.status = RebuildStatus::Kept;
    result.kept = remaining;
    return result;
}

} // namespace combination_list
