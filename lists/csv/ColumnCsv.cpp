/*
 * Turns text into column records, words the lines that were refused, and stores records in the
 * combination list. readColumnLines fills a ColumnsRead, from which the summary and the report are
 * built and whose columns can be passed to importColumns. Reading changes no file, so the result
 * can be shown before anything is imported. The import hands one fill callback to either
 * core::writeList or core::appendToList and translates the outcome into its own status.
 */
#include "lists/csv/ColumnCsv.h"

#include "core/Figures.h"
#include "core/TextFile.h"

#include <algorithm>
#include <span>
#include <utility>

namespace lists_csv {

ColumnsRead readColumnLines(std::string_view text) {
    ColumnsRead out;
    core::ColumnsRead read = core::readColumnText(text, core::ColumnShape{});
    out.columns.reserve(read.columns.size());
    for (const std::uint64_t mask : read.columns) {
        // A mask holds no order, so the order of the numbers on the line is lost here; the mark
        // stays 0 until importColumns numbers the record.
        core::ColumnRecord record = core::decode(core::recordOf(mask, 0));
        out.columns.push_back(record);
    }
    read.columns = {};
    for (const core::Damage& refused : read.damaged)
        out.refused.push_back(
            {static_cast<int>(refused.number), refused.reason, refused.offending});
    out.refusedCount = read.damagedCount;
    out.headerSkipped = read.headerSkipped;
    return out;
}

std::string refusalLine(const LineRefusal& refusal) {
    std::string s = "Satır " + std::to_string(refusal.line) + ": " +
                    core::refusalText(refusal.reason, core::ColumnShape{});
    // Only these two reasons show the offending number; for the others the text stands alone.
    if (refusal.reason == core::Refusal::OutOfRange || refusal.reason == core::Refusal::Repeated)
        s += " (" + std::to_string(refusal.offending) + ")";
    return s;
}

std::string importSummary(const ColumnsRead& read, std::size_t maxLines) {
    std::string s = "Alınan kolon: ";
    s.append(core::groupedText(static_cast<std::int64_t>(read.columns.size())))
        .append("\nAlınmayan satır: ")
        .append(core::groupedText(read.refusedCount));
    if (read.refusedCount > 0) {
        s += "\n\nAlınmayan satırlar:";
        const std::size_t named = std::min(maxLines, read.refused.size());
        for (std::size_t i = 0; i < named; ++i)
            s.append("\n").append(refusalLine(read.refused[i]));
        // Counted from refusedCount, because refused may itself be cut short: with 45 lines
        // refused and 30 named, the last line speaks of 15 more.
        if (read.refusedCount > static_cast<std::int64_t>(named))
            s.append("\n... ve ")
                .append(core::groupedText(read.refusedCount - static_cast<std::int64_t>(named)))
                .append(" satır daha");
    }
    return s;
}

std::string refusalReport(const ColumnsRead& read) {
    std::string s;
    for (const LineRefusal& refusal : read.refused)
        s.append(refusalLine(refusal)).append("\n");
    // Nothing is added when every refused line was kept.
    if (read.refusedCount > static_cast<std::int64_t>(read.refused.size()))
        s.append("... ve ")
            .append(
                std::to_string(read.refusedCount - static_cast<std::int64_t>(read.refused.size())))
            .append(" satır daha\n");
    return s;
}

ImportResult importColumns(rt::FileSystem& files, std::span<const core::ColumnRecord> columns,
                           ImportMode mode) {
    ImportResult out;
    using Status = ImportResult::Status;
    // Counted before any write, so listAfter keeps the old length in every outcome except
    // Imported.
    out.listBefore = core::recordCountOf(files, core::kListFile);
    out.listAfter = out.listBefore;
    // Returning here keeps an empty import in NewList mode from going on to replace the existing
    // list.
    if (columns.empty()) {
        out.status = Status::NoColumns;
        return out;
    }
    const auto adding = static_cast<std::int64_t>(columns.size());
    // Only a new list can be judged by the added columns alone. For an append the total depends on
    // the present list, so appendToList gets the limit instead.
    if (mode == ImportMode::NewList && adding > kMaxListColumns) {
        out.status = Status::TooMany;
        return out;
    }
    // Every list writer numbers its records in the mark, as the generator does; the balls stay in
    // the order they were read.
    const core::ListFill fill = [&](core::RecordWriter& put) {
        // Taken by copy, since the caller's records are const and the mark is about to change.
        for (core::ColumnRecord record : columns) {
            record.Mark = static_cast<std::int32_t>(put.written() + 1);
            if (!put.put(core::encode(record)))
                return core::WriteStatus::Failed;
        }
        // A failed flush fails the whole fill, even if every put succeeded.
        return put.flush() ? core::WriteStatus::Written : core::WriteStatus::Failed;
    };
    const core::ListWrite done = mode == ImportMode::Append
                                     ? core::appendToList(files, adding, kMaxListColumns, fill)
                                     : core::writeList(files, fill);
    out.write = done.replace;
    switch (done.status) {
    // The status already defaults to Imported, so only the new length needs setting.
    case core::WriteStatus::Written:
        out.listAfter = done.records;
        break;
    case core::WriteStatus::TooMany:
        out.status = Status::TooMany;
        break;
    case core::WriteStatus::Damaged:
        out.status = Status::Damaged;
        break;
    default:
        out.status = Status::Failed;
        break;
    }
    return out;
}

} // namespace lists_csv
