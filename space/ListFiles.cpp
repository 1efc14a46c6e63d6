/*
 * Moves columns between 16-byte file records and rank bitmaps, leaving file handling to core.
 * Reading turns each record into a rank and sets its bit, so file order and repeats vanish from
 * the set. Writing goes the other way: putColumns walks the set and feeds a record writer that
 * core hands to the callback. Core's statuses are then translated into this module's own outcomes.
 */
#include "space/ListFiles.h"

#include <cstdint>

namespace space {

namespace {

core::ColumnShape shapeOf(const GameShape& game) {
    return {game.balls, game.picks};
}

WriteOutcome outcomeOf(core::WriteStatus status) {
    switch (status) {
    case core::WriteStatus::Written:
        return WriteOutcome::Written;
    case core::WriteStatus::Cancelled:
        return WriteOutcome::Cancelled;
    case core::WriteStatus::Damaged:
        return WriteOutcome::Damaged;
    case core::WriteStatus::BackupFailed:
        return WriteOutcome::BackupFailed;
    // TooMany has no outcome of its own and is reported as Failed.
    case core::WriteStatus::TooMany:
    case core::WriteStatus::Failed:
        break;
    }
    return WriteOutcome::Failed;
}

WriteResult resultOf(const core::ListWrite& done) {
    return {.outcome = outcomeOf(done.status),
            .records = done.records,
            .removed = done.removed,
            .reason = done.reason,
            .refusal = done.refused()};
}

// Writes the members of columns, telling the progress every block.
core::WriteStatus putColumns(core::RecordWriter& out, const ColumnSpace& space,
                             const ColumnSet& columns, const WriteProgress& progress) {
    using core::WriteStatus;
    const auto total = static_cast<std::int64_t>(columns.count());
    std::int64_t done = 0;
    WriteStatus status = WriteStatus::Written;
    // Ranks come out of forEach ascending, which lets the cursor step over gaps of up to 8 ranks
    // instead of converting each rank afresh.
    ColumnCursor cursor(space);
    columns.forEach([&](Rank r) {
        if (!out.putColumn(cursor.columnAt(r))) {
            status = WriteStatus::Failed;
            return false;
        }
        // Progress is asked only at whole blocks, so a cancel takes effect at a block boundary. An
        // empty progress function means nobody can cancel.
        if (++done % core::kWriteBlockRecords == 0 && progress && !progress(done, total)) {
            status = WriteStatus::Cancelled;
            return false;
        }
        return true;
    });
    // Flushing waits for a complete walk; a failed flush turns the success into Failed.
    if (status == WriteStatus::Written && !out.flush())
        status = WriteStatus::Failed;
    // The closing call reports total of total and its answer is ignored: by now every record is
    // out and a cancel comes too late.
    if (status == WriteStatus::Written && progress)
        progress(total, total);
    return status;
}

} // namespace

ColumnsRead readColumns(rt::FileSystem& files, std::string_view name, const ColumnSpace& space) {
    ColumnsRead out;
    out.columns = ColumnSet(space.size());
    const core::ColumnsRead read =
        core::scanColumnFile(files, name, core::ReadOptions::of(shapeOf(space.game()), true),
                             [&](std::int64_t, Mask column, const std::byte*) {
                                 // A repeated column sets the same bit again, so the set may count
                                 // fewer members than records says.
                                 out.columns.insert(space.rankOf(column));
                                 return true;
                             });
    out.records = read.records;
    switch (read.status) {
    case core::ReadStatus::Missing:
        out.status = ReadStatus::Missing;
        break;
    case core::ReadStatus::Read:
        out.status = read.damagedCount > 0 ? ReadStatus::Damaged : ReadStatus::Read;
        break;
    default:
        out.status = ReadStatus::Failed;
        break;
    }
    if (out.status == ReadStatus::Damaged) {
        out.damagedRecord = read.damaged.front().number;
        out.tornTail = read.tornTail;
    }
    // The scan may have inserted good columns before it met a damaged record or a read error; they
    // are dropped here so that no caller takes a partial set.
    if (out.status != ReadStatus::Read)
        out.columns = ColumnSet(space.size());
    return out;
}

WriteResult writeList(rt::FileSystem& files, const ColumnSpace& space, const ColumnSet& columns,
                      const WriteProgress& progress) {
    return resultOf(core::writeList(
        files, [&](core::RecordWriter& out) { return putColumns(out, space, columns, progress); }));
}

WriteResult appendToList(rt::FileSystem& files, const ColumnSpace& space, const ColumnSet& columns,
                         const WriteProgress& progress) {
    // The column space writes lists of any length: its own limit is the space.
    const core::ListWrite done =
        core::appendToList(files, 0, INT64_MAX, [&](core::RecordWriter& out) {
            return putColumns(out, space, columns, progress);
        });
    return resultOf(done);
}

WriteResult removeRepeats(rt::FileSystem& files, const ColumnSpace& space,
                          const WriteProgress& progress) {
    // One bit per rank remembers the columns met so far. insert answers true the first time only:
    // for columns A, B, A it gives true, true, false, and the third record is the repeat.
    ColumnSet seen(space.size());
    return resultOf(core::removeRepeats(
        files, shapeOf(space.game()),
        [&](Mask column) { return seen.insert(space.rankOf(column)); }, progress));
}

} // namespace space
