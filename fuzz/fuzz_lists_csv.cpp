// Any bytes as a text of columns to import into the list: no crash, every column taken is six
// distinct balls of 1..49 in ascending order, every refused line says why, no line is both
// taken and refused, every line that holds a field is taken, refused or a first line of column
// names, and the CSV of the columns taken reads back into the same columns.
#include "FuzzSupport.h"
#include "core/TextFile.h"
#include "lists/csv/ColumnCsv.h"

#include <cstdint>
#include <string>
#include <string_view>

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lists_csv::ColumnsRead read = lists_csv::readColumnLines(text);
    std::string csv(lists_csv::kHeader);
    for (const core::ColumnRecord& c : read.columns) {
        check(core::isColumn(c), "a column taken is no column");
        for (std::size_t k = 2; k <= 6; ++k)
            check(c.Balls[k - 1] < c.Balls[k], "the balls are not ascending");
        csv += '\n' + lists_csv::csvLine(c);
    }
    int last = 0;
    for (const lists_csv::LineRefusal& r : read.refused) {
        check(r.line > last, "refused lines out of order or refused twice");
        check(r.reason != core::Refusal::None, "a refused line without a reason");
        last = r.line;
    }
    const std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    std::int64_t fields = 0;
    core::forEachLine(
        body, [&](int, std::string_view line) { fields += !core::splitFields(line).empty(); });
    const std::int64_t taken = static_cast<std::int64_t>(read.columns.size());
    check(taken + read.refusedCount + read.headerSkipped == fields,
          "a line neither taken nor refused");
    check(read.refused.size() <= core::kNamedRefusals, "the report is not bounded");
    const lists_csv::ColumnsRead again = lists_csv::readColumnLines(csv);
    check(again.refused.empty() && again.columns == read.columns, "the CSV does not read back");
    return 0;
}
