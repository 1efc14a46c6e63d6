#include "space/ListFiles.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"

#include <array>
#include <vector>

namespace space {

namespace {

constexpr std::int64_t kBlockRecords = 4096;
constexpr std::size_t kRecord = static_cast<std::size_t>(core::kRecordSize);

// Reads a file block by block; f(record number, bytes of the record) for every whole record.
template <class F> bool forEachRecord(rt::File& file, std::int64_t records, F&& f) {
    std::vector<std::byte> block(static_cast<std::size_t>(kBlockRecords) * kRecord);
    for (std::int64_t first = 0; first < records; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, records - first);
        const std::span<std::byte> part(block.data(), static_cast<std::size_t>(n) * kRecord);
        if (!file.read(first * core::kRecordSize, part))
            return false;
        for (std::int64_t i = 0; i < n; ++i)
            if (!f(first + i + 1, part.subspan(static_cast<std::size_t>(i) * kRecord, kRecord)))
                return true;
    }
    return true;
}

// Writes records in blocks after a given record count; the block goes out when full or flushed.
class RecordWriter {
public:
    RecordWriter(rt::File& file, std::int64_t after) : file_(file), next_(after + 1) {
        block_.reserve(static_cast<std::size_t>(kBlockRecords) * kRecord);
    }
    bool put(std::span<const std::byte> record) {
        block_.insert(block_.end(), record.begin(), record.end());
        ++next_;
        return block_.size() < static_cast<std::size_t>(kBlockRecords) * kRecord || flush();
    }
    bool putColumn(Mask column) { return put(recordOf(column, next_)); }
    bool flush() {
        const std::int64_t count = static_cast<std::int64_t>(block_.size() / kRecord);
        const bool ok =
            block_.empty() || file_.write((next_ - 1 - count) * core::kRecordSize, block_);
        block_.clear();
        return ok;
    }
    std::int64_t written() const { return next_ - 1; }

private:
    rt::File& file_;
    std::int64_t next_;
    std::vector<std::byte> block_;
};

// Every command of this file replaces the list the one way (core::replaceFile), backed up to
// VELOKRAN.OLD first. fill returns Written, Cancelled or Failed.
void replaceList(rt::FileSystem& files, WriteResult& result,
                 const std::function<WriteOutcome(rt::File& work)>& fill) {
    WriteOutcome filled = WriteOutcome::Failed;
    const core::ReplaceResult done = core::replaceFile(
        files,
        {.target = core::kListFile, .work = core::kFilterWorkFile, .backup = core::kBackupFile},
        [&](rt::File& work) {
            filled = fill(work);
            return filled == WriteOutcome::Written;
        });
    result.reason = done.reason;
    result.refusal = done.refused();
    if (done)
        result.outcome = WriteOutcome::Written;
    else if (done.status == core::ReplaceStatus::BackupFailed)
        result.outcome = WriteOutcome::BackupFailed;
    else if (filled == WriteOutcome::Cancelled || filled == WriteOutcome::Damaged)
        result.outcome = filled;
    else
        result.outcome = WriteOutcome::Failed;
    if (result.outcome == WriteOutcome::Damaged)
        result.reason = core::tornFileText(core::kListFile);
}

// A list that ends in a torn record is refused before anything is written, the backup too; a link
// in its place is named as such first.
bool refusedTorn(rt::FileSystem& files, WriteResult& result) {
    if (core::checkWritable(files, {core::kListFile}) &&
        core::tornTail(files.length(core::kListFile).value_or(0))) {
        result.outcome = WriteOutcome::Damaged;
        result.reason = core::tornFileText(core::kListFile);
        return true;
    }
    return false;
}

// Writes the members of columns after `after` records, telling the progress every block.
WriteOutcome putColumns(RecordWriter& out, const ColumnSpace& space, const ColumnSet& columns,
                        const WriteProgress& progress) {
    const auto total = static_cast<std::int64_t>(columns.count());
    std::int64_t done = 0;
    WriteOutcome outcome = WriteOutcome::Written;
    ColumnCursor cursor(space);
    columns.forEach([&](Rank r) {
        if (!out.putColumn(cursor.columnAt(r))) {
            outcome = WriteOutcome::Failed;
            return false;
        }
        if (++done % kBlockRecords == 0 && progress && !progress(done, total)) {
            outcome = WriteOutcome::Cancelled;
            return false;
        }
        return true;
    });
    if (outcome == WriteOutcome::Written && !out.flush())
        outcome = WriteOutcome::Failed;
    if (outcome == WriteOutcome::Written && progress)
        progress(total, total);
    return outcome;
}

} // namespace

core::RecordBytes recordOf(Mask column, std::int64_t mark) {
    core::ColumnRecord r;
    r.Mark = static_cast<std::int32_t>(mark);
    std::span<std::int16_t> balls(r.Balls.data() + 1, 6);
    ballsOf(column, balls);
    return core::encode(r);
}

ColumnsRead readColumns(rt::FileSystem& files, std::string_view name, const ColumnSpace& space) {
    ColumnsRead out;
    out.columns = ColumnSet(space.size());
    if (!files.exists(name))
        return out;
    auto file = files.openRead(name);
    if (!file) {
        out.status = ReadStatus::Failed;
        return out;
    }
    const std::int64_t bytes = file->size();
    out.records = bytes / core::kRecordSize;
    out.status = ReadStatus::Read;
    const bool read =
        forEachRecord(*file, out.records, [&](std::int64_t n, std::span<const std::byte> rec) {
            const auto column = columnOfRecord(space.game(), rec);
            if (!column) {
                out.status = ReadStatus::Damaged;
                out.damagedRecord = n;
                return false;
            }
            out.columns.insert(space.rankOf(*column));
            return true;
        });
    file->close();
    if (!read) {
        out.status = ReadStatus::Failed;
    } else if (out.status == ReadStatus::Read && core::tornTail(bytes)) {
        out.status = ReadStatus::Damaged;
        out.damagedRecord = out.records + 1;
        out.tornTail = true;
    }
    if (out.status != ReadStatus::Read)
        out.columns = ColumnSet(space.size());
    return out;
}

WriteResult writeList(rt::FileSystem& files, const ColumnSpace& space, const ColumnSet& columns,
                      const WriteProgress& progress) {
    WriteResult result;
    replaceList(files, result, [&](rt::File& work) {
        RecordWriter out(work, 0);
        const WriteOutcome o = putColumns(out, space, columns, progress);
        result.records = out.written();
        return o;
    });
    return result;
}

WriteResult appendToList(rt::FileSystem& files, const ColumnSpace& space, const ColumnSet& columns,
                         const WriteProgress& progress) {
    WriteResult result;
    if (refusedTorn(files, result))
        return result;
    replaceList(files, result, [&](rt::File& work) {
        std::int64_t base = 0;
        RecordWriter out(work, 0);
        if (files.exists(core::kListFile)) {
            auto list = files.openRead(core::kListFile);
            if (!list)
                return WriteOutcome::Failed;
            if (core::tornTail(list->size())) {
                list->close();
                return WriteOutcome::Damaged;
            }
            base = list->size() / core::kRecordSize;
            bool ok = forEachRecord(*list, base, [&](std::int64_t, std::span<const std::byte> rec) {
                return out.put(rec);
            });
            ok = list->close() && ok && out.written() == base;
            if (!ok)
                return WriteOutcome::Failed;
        }
        const WriteOutcome o = putColumns(out, space, columns, progress);
        result.records = out.written();
        return o;
    });
    return result;
}

WriteResult removeRepeats(rt::FileSystem& files, const ColumnSpace& space,
                          const WriteProgress& progress) {
    WriteResult result;
    if (refusedTorn(files, result))
        return result;
    replaceList(files, result, [&](rt::File& work) {
        auto list = files.openRead(core::kListFile);
        if (!list)
            return WriteOutcome::Failed;
        if (core::tornTail(list->size())) {
            list->close();
            return WriteOutcome::Damaged;
        }
        const std::int64_t records = list->size() / core::kRecordSize;
        ColumnSet seen(space.size());
        RecordWriter out(work, 0);
        WriteOutcome outcome = WriteOutcome::Written;
        const bool read =
            forEachRecord(*list, records, [&](std::int64_t n, std::span<const std::byte> rec) {
                const auto column = columnOfRecord(space.game(), rec);
                if (!column) {
                    // The reason the user is told, in place of a system error there is none of.
                    rt::setFileError("VELOKRAN.LST bozuk: " + std::to_string(n) +
                                     ". kayıt bir kolon değil.");
                    outcome = WriteOutcome::Failed;
                    return false;
                }
                if (seen.insert(space.rankOf(*column))) {
                    if (!out.put(rec)) {
                        outcome = WriteOutcome::Failed;
                        return false;
                    }
                } else {
                    ++result.removed;
                }
                if (n % kBlockRecords == 0 && progress && !progress(n, records)) {
                    outcome = WriteOutcome::Cancelled;
                    return false;
                }
                return true;
            });
        if (!list->close() || !read)
            outcome = WriteOutcome::Failed;
        if (outcome == WriteOutcome::Written && !out.flush())
            outcome = WriteOutcome::Failed;
        result.records = out.written();
        return outcome;
    });
    if (result.outcome != WriteOutcome::Written)
        result.removed = 0;
    return result;
}

} // namespace space
