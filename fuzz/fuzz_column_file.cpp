// Any bytes as a column file: every reader counts and reads without crashing, the counts agree
// with the length, and deleting a record leaves exactly the other records in order.
#include "FuzzSupport.h"
#include "core/ColumnFile.h"
#include "core/ListFile.h"

#include <vector>

namespace {

using fuzzing::check;
constexpr std::string_view kName = core::kRandomFile;
constexpr std::string_view kWork = core::kRandomDeleteWorkFile;

// Reads up to count(), not just the whole records: count() can be one higher when the file ends in
// a partial record, and that last read must fail. Its record is kept all the same, so the result
// has count() entries for the comparison after a deletion.
std::vector<core::ColumnRecord> readAll(core::ColumnFile& file) {
    std::vector<core::ColumnRecord> records;
    for (std::int64_t n = 1; n <= file.count(); ++n) {
        core::ColumnRecord record;
        check(file.read(n, record) == (n <= file.wholeRecords()), "read disagrees with the length");
        if (core::hasValidBalls(record)) {
            const int sum = core::ballSum(record);
            // The bounds are 6 and 294, wide enough for repeated balls; six distinct ones would
            // sum to at least 21.
            check(sum >= 6 && sum <= 6 * 49, "sum of valid balls out of range");
        }
        records.push_back(record);
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one directory serves all the inputs of a run; put() empties it before each, and
    // no file of the last input remains.
    static fuzzing::ScratchDir scratch;
    scratch.put(kName, data, size);
    auto& files = scratch.files();

    const auto length = static_cast<std::int64_t>(size);
    std::vector<core::ColumnRecord> before;
    {
        auto file = core::ColumnFile::open(files, kName);
        check(file != nullptr, "cannot open the column file");
        check(file->bytes() == length, "opening changed the length");
        check(file->count() == core::recordCountOf(files, kName), "two counts disagree");
        check(file->wholeRecords() == length / core::kRecordSize, "whole records miscounted");
        check(file->count() - file->wholeRecords() <= 1 && file->count() >= file->wholeRecords(),
              "rounded count too far from the whole records");
        core::ColumnRecord record;
        check(!file->read(0, record) && !file->read(file->wholeRecords() + 1, record),
              "read past the records succeeded");
        before = readAll(*file);
        check(file->close(), "closing a file only read failed");
    }
    check(files.length(kName) == length, "reading changed the file");
    {
        // The tools' reader takes exactly the records isColumn takes, and names the rest.
        const core::ColumnsRead read = core::readColumnFile(files, kName);
        check(read.ok(), "the list library could not read the file");
        const std::int64_t whole = length / core::kRecordSize;
        std::int64_t columns = 0;
        for (std::int64_t n = 1; n <= whole; ++n)
            columns += core::isColumn(before[static_cast<std::size_t>(n - 1)]) ? 1 : 0;
        check(static_cast<std::int64_t>(read.columns.size()) == columns,
              "the library's columns disagree with isColumn");
        // A torn tail counts as one more damaged record: with 5 whole records, 3 of them columns,
        // and a tail, the reader must report 5 - 3 + 1 = 3.
        check(read.damagedCount == whole - columns + (core::tornTail(length) ? 1 : 0),
              "damaged records miscounted");
        check(read.tornTail == core::tornTail(length), "the torn tail was missed");
        const core::ListCsv csv = core::csvOfList(files, kName);
        // A file without a whole record must not be Ready either, even when nothing in it is
        // damaged.
        check((csv.status == core::ListCsv::Status::Ready) == (whole > 0 && read.damagedCount == 0),
              "the CSV export disagrees with the reader");
    }

    // Out of range now and then: 0 and count + 1 must be refused.
    const auto count = static_cast<std::int64_t>(before.size());
    // The input's last byte picks the record. With 3 records the remainder is by 5: byte 7 gives
    // record 2, byte 9 gives 4, which must be refused. An empty input has no last byte, so k is 0.
    const std::int64_t k = size == 0 ? 0 : data[size - 1] % (count + 2);
    const bool deleted = core::deleteRecord(files, kName, kWork, k);
    check(deleted == (k >= 1 && k <= count), "deletion refused a record or took a missing one");
    check(!files.exists(kWork), "the work file was left behind");
    if (!deleted) {
        check(files.length(kName) == length, "a refused deletion changed the file");
        return 0;
    }
    if (count == 1) {
        check(!files.exists(kName), "deleting the only record left the file");
        return 0;
    }
    // count includes a partial tail that was rounded up, so such a tail, if it stays, must come
    // out as a full record; a tail not counted must be gone.
    check(files.length(kName) == (count - 1) * core::kRecordSize, "wrong length after deletion");
    auto file = core::ColumnFile::open(files, kName);
    check(file != nullptr, "cannot reopen the column file");
    // k counts from 1, the vector from 0.
    before.erase(before.begin() + (k - 1));
    check(readAll(*file) == before, "deletion did not keep the other records in order");
    file->close();
    return 0;
}
