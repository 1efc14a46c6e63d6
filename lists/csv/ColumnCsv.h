// The two column lists as CSV for other programs: VELOKRAN.LST or VELOKRAN.RND written one column
// a line under a "t1;t2;t3;t4;t5;t6" header, and columns read back from any text of six numbers a
// line into the combination list. Lines are taken or refused by the same reader as the column
// check's files, and every write goes through core::replaceFile.
#pragma once

#include "core/ListFile.h"
#include "runtime/Files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lists_csv {

inline constexpr std::string_view kHeader = core::kCsvHeader;
using core::kMaxListColumns;

// A file the user chose anywhere on the disk, reached through a file system rooted at its folder.
struct ChosenFile {
    explicit ChosenFile(const std::filesystem::path& path)
        : folder(path.parent_path()), name(path.filename().string()) {}
    rt::DiskFileSystem folder;
    std::string name;
};

using core::csvLine;
using core::ListCsv;

// The list file as CSV (core::csvOfList).
inline ListCsv csvOfList(rt::FileSystem& program, std::string_view list) {
    return core::csvOfList(program, list);
}
// The CSV text in place of `name` in the folder `target`.
inline core::ReplaceResult writeCsv(rt::FileSystem& target, std::string_view name,
                                    std::string_view text) {
    return core::writeCsv(target, name, text);
}

struct LineRefusal {
    int line = 0;
    core::Refusal reason = core::Refusal::None;
    int offending = 0;
};

struct ColumnsRead {
    std::vector<core::ColumnRecord> columns; // balls ascending, mark 0
    std::vector<LineRefusal> refused;        // the first core::kNamedRefusals of them
    std::int64_t refusedCount = 0;           // all of them
    bool headerSkipped = false;
};

// The columns of a text, one a line, as core::readColumnText reads them for every tool: blank
// lines and a first line of column names are passed over, every other line that is no column is
// refused.
ColumnsRead readColumnLines(std::string_view text);

// "Satır 4: 1..49 dışında bir sayı var (50)".
std::string refusalLine(const LineRefusal& refusal);
// The counts taken and refused, and the refused lines (at most maxLines of them), for one box.
std::string importSummary(const ColumnsRead& read, std::size_t maxLines = 30);
// Every named refused line, one a line, and the count of the rest.
std::string refusalReport(const ColumnsRead& read);

enum class ImportMode { NewList, Append };

struct ImportResult {
    enum class Status { Imported, NoColumns, TooMany, Damaged, Failed } status = Status::Imported;
    std::int64_t listBefore = 0; // columns in the list before
    std::int64_t listAfter = 0;
    core::ReplaceResult write; // after Failed
};

// The columns written as the new combination list or after its columns, the list first kept in
// VELOKRAN.OLD. The list is never made longer than kMaxListColumns, and a list whose length is not
// whole records is not appended to (the new columns would land behind an invented one).
ImportResult importColumns(rt::FileSystem& files, std::span<const core::ColumnRecord> columns,
                           ImportMode mode);

} // namespace lists_csv
