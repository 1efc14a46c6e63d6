#include "combination_list/FilterRebuild.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"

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

void putMark(std::byte* record, std::int32_t mark) {
    const auto bits = static_cast<std::uint32_t>(mark);
    for (int i = 0; i < 4; ++i)
        record[i] = static_cast<std::byte>(bits >> (8 * i) & 0xFF);
}

// Reads records first..first+n-1 (from 0) into block. False when the read failed: a block read
// badly is never judged, counted or written.
bool readBlock(rt::File& file, std::int64_t first, std::int64_t n, Block& block) {
    block.resize(static_cast<std::size_t>(n * core::kRecordSize));
    return file.read(first * core::kRecordSize, block);
}

enum class Pass { Done, Damaged, Failed };

// One bit a record: what phase 1 decided, so that phase 2 only copies.
using Decisions = std::vector<std::uint64_t>;

bool isKept(const Decisions& keep, std::int64_t i) {
    return (keep[static_cast<std::size_t>(i >> 6)] >> (i & 63) & 1) != 0;
}

// Phase 1: every record judged, nothing written. Damaged at the first record that holds a ball
// outside 1..49; otherwise `remaining` is the number of columns the rule keeps.
Pass judgeRecords(rt::File& list, std::int64_t count, const core::FilterRule& rule,
                  RebuildProgress& progress, Decisions& keep, std::int64_t& remaining) {
    core::ColumnFile records(list);
    std::vector<core::ColumnRecord> block(static_cast<std::size_t>(kBlockRecords));
    keep.assign(static_cast<std::size_t>((count + 63) / 64), 0);
    remaining = count;
    for (std::int64_t first = 0; first < count; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, count - first);
        if (!records.readRecords(first + 1, std::span(block).first(static_cast<std::size_t>(n))))
            return Pass::Failed;
        for (std::int64_t i = 0; i < n; ++i) {
            const core::ColumnRecord& column = block[static_cast<std::size_t>(i)];
            if (!core::hasValidBalls(column))
                return Pass::Damaged;
            if (core::keepsColumn(rule, column))
                keep[static_cast<std::size_t>((first + i) >> 6)] |= std::uint64_t{1}
                                                                    << ((first + i) & 63);
        }
        for (std::int64_t i = 0; i < n; ++i) {
            if (!isKept(keep, first + i))
                --remaining;
            progress.marked(first + i + 1, remaining);
        }
    }
    return Pass::Done;
}

// Phase 2: the kept records, in order and with the kept mark, into the work file.
bool copyKept(rt::File& list, std::int64_t count, const Decisions& keep, rt::File& work,
              std::int64_t remaining, RebuildProgress& progress) {
    Block block;
    Block kept;
    std::int64_t written = 0;
    for (std::int64_t first = 0; first < count; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, count - first);
        if (!readBlock(list, first, n, block))
            return false;
        kept.clear();
        for (std::int64_t i = 0; i < n; ++i) {
            if (isKept(keep, first + i)) {
                std::byte* record = recordAt(block, i);
                putMark(record, core::kKeptMark);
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
    // The list cannot have changed between the passes unless someone else wrote it.
    return written == remaining;
}

RebuildResult withStatus(RebuildStatus status) {
    RebuildResult result;
    result.status = status;
    return result;
}

} // namespace

RebuildResult rebuildList(rt::FileSystem& files, const core::FilterRule& rule,
                          RebuildProgress& progress) {
    using core::kListFile;
    if (!files.exists(kListFile))
        return {};
    if (!core::checkWritable(files, {kListFile, core::kBackupFile, core::kFilterWorkFile}))
        return withStatus(RebuildStatus::Refused);
    auto list = files.openRead(kListFile);
    if (!list)
        return withStatus(RebuildStatus::BackupFailed);
    const std::int64_t count = core::recordCount(list->size());
    if (count < 1)
        return {};
    // A torn last record, counted by the rounding, holds no column.
    if (count > list->size() / core::kRecordSize)
        return withStatus(RebuildStatus::Damaged);
    std::int64_t remaining = 0;
    Decisions keep;
    switch (judgeRecords(*list, count, rule, progress, keep, remaining)) {
    case Pass::Done:
        break;
    case Pass::Damaged:
        return withStatus(RebuildStatus::Damaged);
    case Pass::Failed:
        return withStatus(RebuildStatus::Failed);
    }
    if (remaining < 1) {
        list->close();
        if (!core::backUp(files, kListFile, core::kBackupFile))
            return withStatus(RebuildStatus::BackupFailed);
        if (!files.remove(kListFile))
            return withStatus(RebuildStatus::Failed);
        return withStatus(RebuildStatus::NothingKept);
    }
    const core::Replacement replacement{
        .target = kListFile, .work = core::kFilterWorkFile, .backup = core::kBackupFile};
    const auto done = core::replaceFile(files, replacement, [&](rt::File& work) {
        return copyKept(*list, count, keep, work, remaining, progress);
    });
    switch (done.status) {
    case core::ReplaceStatus::Replaced:
        break;
    case core::ReplaceStatus::Refused:
        return withStatus(RebuildStatus::Refused);
    case core::ReplaceStatus::BackupFailed:
        return withStatus(RebuildStatus::BackupFailed);
    case core::ReplaceStatus::Failed:
        return withStatus(RebuildStatus::Failed);
    }
    RebuildResult result = withStatus(RebuildStatus::Kept);
    result.kept = remaining;
    return result;
}

} // namespace combination_list
