/*
 * Translates between the wheels types and the core file layer, which does the actual reading and
 * writing. List writes hand core a callback that emits the columns, and its status comes back as a
 * WriteOutcome; CSV export passes finished text instead. Both readers go through one conversion,
 * so record files and CSV files give the same kind of result. No state is kept between calls.
 */
#include "wheels/SystemFiles.h"

#include "core/ListFile.h"
#include "core/TextFile.h"

namespace wheels {

namespace {

WriteResult resultOf(const core::ListWrite& done) {
    // Starts as Failed, so Cancelled and Failed need no assignment below and a cancelled write is
    // reported as Failed.
    WriteResult result{WriteOutcome::Failed, done.reason, done.refused()};
    switch (done.status) {
    case core::WriteStatus::Written:
        result.outcome = WriteOutcome::Written;
        break;
    case core::WriteStatus::TooMany:
        result.outcome = WriteOutcome::TooMany;
        break;
    case core::WriteStatus::Damaged:
        result.outcome = WriteOutcome::Damaged;
        break;
    case core::WriteStatus::BackupFailed:
        result.outcome = WriteOutcome::BackupFailed;
        break;
    case core::WriteStatus::Cancelled:
    case core::WriteStatus::Failed:
        break;
    }
    return result;
}

core::ListFill putAll(std::span<const Mask> columns) {
    // The capture copies the span, not the masks, so the caller's columns must stay alive until
    // the write has run.
    return [columns](core::RecordWriter& out) {
        for (Mask c : columns)
            if (!out.putColumn(c))
                return core::WriteStatus::Failed;
        // Accepted records count as Written only once the flush succeeds too.
        return out.flush() ? core::WriteStatus::Written : core::WriteStatus::Failed;
    };
}

ReadColumns columnsOf(core::ColumnsRead read) {
    ReadColumns result;
    result.opened = read.ok();
    if (!result.opened)
        return result;
    result.columns = std::move(read.columns);
    for (const core::Damage& d : read.damaged)
        result.damaged.push_back(d.number);
    // Copied separately because the damaged list may hold fewer entries than the full count.
    result.damagedCount = read.damagedCount;
    result.tornEnd = read.tornTail;
    return result;
}

} // namespace

std::int64_t listColumns(const rt::FileSystem& files) {
    // Integer division drops a trailing partial record.
    return files.length(core::kListFile).value_or(0) / core::kRecordSize;
}

WriteResult replaceList(rt::FileSystem& files, std::span<const Mask> columns) {
    // Exactly kMaxListColumns columns still pass; a larger span returns before files is used.
    if (static_cast<std::int64_t>(columns.size()) > kMaxListColumns)
        return {WriteOutcome::TooMany, {}, false};
    return resultOf(core::writeList(files, putAll(columns)));
}

WriteResult appendToList(rt::FileSystem& files, std::span<const Mask> columns) {
    // The limit goes to core because the total also depends on the records already in the list.
    return resultOf(core::appendToList(files, static_cast<std::int64_t>(columns.size()),
                                       kMaxListColumns, putAll(columns)));
}

WriteResult exportCsv(rt::FileSystem& files, std::string_view name, std::span<const Mask> columns) {
    const core::ReplaceResult done = core::writeCsv(files, name, core::csvLines(columns));
    WriteResult result{WriteOutcome::Written, done.reason, done.refused()};
    // Any failure other than BackupFailed becomes Failed; reason and the refusal flag keep the
    // detail.
    if (!done)
        result.outcome = done.status == core::ReplaceStatus::BackupFailed
                             ? WriteOutcome::BackupFailed
                             : WriteOutcome::Failed;
    return result;
}

ReadColumns readColumnFile(rt::FileSystem& files, std::string_view name) {
    return columnsOf(core::readColumnFile(files, name));
}

ReadColumns readCsv(rt::FileSystem& files, std::string_view name) {
    const core::TextRead text = core::readText(files, name);
    // Unreadable text and text with a problem both come back with opened false, so callers cannot
    // tell them apart.
    if (!text.ok() || !core::textProblem(text.text).empty())
        return {};
    return columnsOf(core::readColumnText(text.text, core::ColumnShape{}));
}

} // namespace wheels
