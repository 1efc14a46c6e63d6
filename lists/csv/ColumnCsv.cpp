#include "lists/csv/ColumnCsv.h"

#include "core/TextFile.h"

#include <algorithm>
#include <span>
#include <utility>

namespace lists_csv {

namespace {

// The balls of a column mask (ball b is bit b - 1) into a record, lowest first.
void ballsOf(std::uint64_t mask, core::ColumnRecord& record) {
    std::size_t k = 1;
    for (int ball = 1; mask != 0 && k < record.Balls.size(); ++ball, mask >>= 1)
        if (mask & 1)
            record.Balls[k++] = static_cast<std::int16_t>(ball);
}

} // namespace

std::string csvLine(const core::ColumnRecord& record) {
    std::string line;
    for (std::size_t k = 1; k <= 6; ++k) {
        if (k > 1)
            line += ';';
        line += std::to_string(record.Balls[k]);
    }
    return line;
}

ListCsv csvOfList(rt::FileSystem& program, std::string_view list) {
    ListCsv out;
    using Status = ListCsv::Status;
    if (!program.exists(list)) {
        out.status = Status::Missing;
        return out;
    }
    auto file = core::ColumnFile::open(program, list);
    if (!file) {
        out.status = Status::Unreadable;
        return out;
    }
    out.text = kHeader;
    out.text += "\r\n";
    const std::int64_t whole = file->wholeRecords();
    core::ColumnRecord record;
    for (std::int64_t n = 1; n <= whole; ++n) {
        if (!file->read(n, record) || !core::isColumn(record)) {
            out.damagedRecord = n;
            break;
        }
        out.text += csvLine(record);
        out.text += "\r\n";
    }
    const std::int64_t bytes = file->bytes();
    file->close();
    if (out.damagedRecord == 0 && bytes % core::kRecordSize != 0)
        out.damagedRecord = whole + 1;
    if (out.damagedRecord != 0 || whole == 0) {
        out.status = out.damagedRecord != 0 ? Status::Damaged : Status::Empty;
        out.text.clear();
        return out;
    }
    out.columns = whole;
    return out;
}

core::ReplaceResult writeCsv(rt::FileSystem& target, std::string_view name, std::string_view text) {
    const std::string work = rt::partialName(name);
    return core::replaceFile(target, {.target = name, .work = work}, [&](rt::File& f) {
        return f.write(0, std::as_bytes(std::span(text)));
    });
}

ColumnsRead readColumnLines(std::string_view text) {
    ColumnsRead out;
    core::ColumnText read = core::readColumnText(text, core::ColumnShape{});
    out.columns.reserve(read.columns.size());
    for (const std::uint64_t mask : read.columns) {
        core::ColumnRecord record;
        ballsOf(mask, record);
        out.columns.push_back(record);
    }
    read.columns = {};
    for (const core::RefusedLine& refused : read.refused)
        out.refused.push_back({static_cast<int>(refused.line), refused.reason, refused.offending});
    out.refusedCount = read.refusedCount;
    out.headerSkipped = read.headerSkipped;
    return out;
}

std::string refusalLine(const LineRefusal& refusal) {
    std::string s = "Satır " + std::to_string(refusal.line) + ": " +
                    core::refusalText(refusal.reason, core::ColumnShape{});
    if (refusal.reason == core::Refusal::OutOfRange || refusal.reason == core::Refusal::Repeated)
        s += " (" + std::to_string(refusal.offending) + ")";
    return s;
}

std::string importSummary(const ColumnsRead& read, std::size_t maxLines) {
    std::string s = "Alınan kolon: ";
    s.append(std::to_string(read.columns.size()))
        .append("\nAlınmayan satır: ")
        .append(std::to_string(read.refusedCount));
    if (read.refusedCount > 0) {
        s += "\n\nAlınmayan satırlar:";
        const std::size_t named = std::min(maxLines, read.refused.size());
        for (std::size_t i = 0; i < named; ++i)
            s.append("\n").append(refusalLine(read.refused[i]));
        if (read.refusedCount > static_cast<std::int64_t>(named))
            s.append("\n... ve ")
                .append(std::to_string(read.refusedCount - static_cast<std::int64_t>(named)))
                .append(" satır daha");
    }
    return s;
}

std::string refusalReport(const ColumnsRead& read) {
    std::string s;
    for (const LineRefusal& refusal : read.refused)
        s.append(refusalLine(refusal)).append("\n");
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
    const std::int64_t bytes = files.length(core::kListFile).value_or(0);
    out.listBefore = core::recordCount(bytes);
    out.listAfter = out.listBefore;
    if (columns.empty()) {
        out.status = Status::NoColumns;
        return out;
    }
    const bool append = mode == ImportMode::Append;
    if (append && bytes % core::kRecordSize != 0) {
        out.status = Status::Damaged;
        return out;
    }
    const std::int64_t start = append ? bytes / core::kRecordSize : 0;
    const std::int64_t after = start + static_cast<std::int64_t>(columns.size());
    if (after > kMaxListColumns) {
        out.status = Status::TooMany;
        return out;
    }
    const core::Replacement how{.target = core::kListFile,
                                .work = core::kFilterWorkFile,
                                .backup = core::kBackupFile,
                                .start = append ? core::WorkStart::Target : core::WorkStart::Empty};
    out.write = core::replaceFile(files, how, [&](rt::File& work) {
        // Every list writer numbers its records in the mark, as the generator does.
        std::vector<std::byte> all;
        all.reserve(columns.size() * core::kRecordSize);
        std::int64_t n = start;
        for (core::ColumnRecord record : columns) {
            record.Mark = static_cast<std::int32_t>(++n);
            const core::RecordBytes encoded = core::encode(record);
            all.insert(all.end(), encoded.begin(), encoded.end());
        }
        return work.write(start * core::kRecordSize, all);
    });
    if (!out.write) {
        out.status = Status::Failed;
        return out;
    }
    out.listAfter = after;
    return out;
}

} // namespace lists_csv
