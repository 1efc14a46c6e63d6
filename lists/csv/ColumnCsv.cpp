#include "lists/csv/ColumnCsv.h"

#include "draws/TextFile.h"

#include <algorithm>
#include <span>
#include <utility>

namespace lists_csv {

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
    bool first = true;
    draws::forEachLine(text, [&](int number, std::string_view line) {
        const draws::ParsedNumbers parsed = draws::parseNumbers(line);
        if (parsed.refusal == draws::Refusal::Empty)
            return;
        const bool wasFirst = std::exchange(first, false);
        if (parsed.ok()) {
            core::ColumnRecord record;
            std::vector<int> balls = parsed.numbers;
            std::sort(balls.begin(), balls.end());
            for (std::size_t k = 0; k < 6; ++k)
                record.Balls[k + 1] = static_cast<std::int16_t>(balls[k]);
            out.columns.push_back(record);
            return;
        }
        if (wasFirst && parsed.refusal == draws::Refusal::NotANumber) {
            const auto fields = draws::splitFields(line);
            if (std::none_of(fields.begin(), fields.end(),
                             [](std::string_view f) { return draws::wholeNumber(f) >= 0; }))
                return; // a header
        }
        out.refused.push_back({number, parsed.refusal, parsed.offending});
    });
    return out;
}

std::string refusalLine(const LineRefusal& refusal) {
    std::string s =
        "Satır " + std::to_string(refusal.line) + ": " + draws::refusalText(refusal.reason);
    if (refusal.reason == draws::Refusal::OutOfRange || refusal.reason == draws::Refusal::Repeated)
        s += " (" + std::to_string(refusal.offending) + ")";
    return s;
}

std::string importSummary(const ColumnsRead& read, std::size_t maxLines) {
    std::string s = "Alınan kolon: ";
    s.append(std::to_string(read.columns.size()))
        .append("\nAlınmayan satır: ")
        .append(std::to_string(read.refused.size()));
    if (!read.refused.empty()) {
        s += "\n\nAlınmayan satırlar:";
        for (std::size_t i = 0; i < read.refused.size() && i < maxLines; ++i)
            s.append("\n").append(refusalLine(read.refused[i]));
        if (read.refused.size() > maxLines)
            s.append("\n... ve ")
                .append(std::to_string(read.refused.size() - maxLines))
                .append(" satır daha");
    }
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
