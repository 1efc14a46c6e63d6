/*
 * Reads column files into 64-bit masks and writes the combination list and CSV text. A read takes
 * whole records block by block, turns each into a mask or an entry of damage, and looks at the
 * torn tail last. Writes of the list run through replaceList, which passes a work file to a fill
 * function and turns the outcome into a ListWrite. RecordWriter buffers what a fill puts, so it
 * must be flushed before the fill reports Written. Appending and removing repeats ask
 * refusedBefore first, so a list already torn is turned down before any work starts.
 */
#include "core/ListFile.h"

#include <array>
#include <cstring>
#include <numeric>

namespace core {

namespace {

constexpr std::size_t kRecord = static_cast<std::size_t>(kRecordSize);

// k counts from 0, past the 4 bytes of the mark. The low byte comes first and the value is signed:
// bytes 2C 01 are 300, and FF FF is -1, which the range test then catches.
int ballAt(const std::byte* record, int k) {
    const auto* at = reinterpret_cast<const unsigned char*>(record) + 4 + 2 * k;
    return static_cast<std::int16_t>(at[0] | unsigned{at[1]} << 8);
}

// Every write of the list replaces it the one way, backed up to VELOKRAN.OLD first. fill returns
// Written, Cancelled, Damaged or Failed.
void replaceList(rt::FileSystem& files, ListWrite& result, WorkStart start,
                 const std::function<WriteStatus(rt::File& work)>& fill) {
    // Stays Failed if replaceFile ends before it calls the fill, so that case is not taken for a
    // cancelled or damaged one.
    WriteStatus filled = WriteStatus::Failed;
    const ReplaceResult done = replaceFile(
        files,
        {.target = kListFile, .work = kFilterWorkFile, .backup = kBackupFile, .start = start},
        [&](rt::File& work) {
            filled = fill(work);
            return filled == WriteStatus::Written;
        });
    result.reason = done.reason;
    result.replace = done;
    // The order matters: the replace's own success and a failed backup come before what the fill
    // said. A fill that returned Written still ends as Failed here when the swap after it did not
    // succeed.
    if (done)
        result.status = WriteStatus::Written;
    else if (done.status == ReplaceStatus::BackupFailed)
        result.status = WriteStatus::BackupFailed;
    else if (filled == WriteStatus::Cancelled || filled == WriteStatus::Damaged)
        result.status = filled;
    else
        result.status = WriteStatus::Failed;
    // Set last, over the reason taken from replaceFile, which knows only that the fill returned
    // false.
    if (result.status == WriteStatus::Damaged)
        result.reason = tornFileText(kListFile);
}

// A list that ends in a torn record is refused before anything is written, the backup too; a link
// in its place is named as such first.
bool refusedBefore(rt::FileSystem& files, ListWrite& result) {
    if (const ReplaceResult refused = checkWritable(files, {kListFile}); !refused) {
        result.status = WriteStatus::Failed;
        result.reason = refused.reason;
        result.replace = refused;
        return true;
    }
    if (tornTail(files.length(kListFile).value_or(0))) {
        result.status = WriteStatus::Damaged;
        result.reason = tornFileText(kListFile);
        return true;
    }
    return false;
}

} // namespace

// Balls are taken in record order and the first fault ends the search: 7, 50, 7 in a game of 49
// gives OutOfRange with 50, not Repeated with 7. The range test must precede the shift, which is
// undefined for a negative count or one past 63. None comes back when the six balls pass, as for a
// record turned down because shape.picks is not 6.
Damage recordDamage(std::int64_t number, const std::byte* record, const ColumnShape& shape) {
    ColumnMask seen = 0;
    for (int k = 0; k < 6; ++k) {
        const int ball = ballAt(record, k);
        if (ball < 1 || ball > shape.balls)
            return {number, Refusal::OutOfRange, ball};
        const ColumnMask bit = ColumnMask{1} << (ball - 1);
        if (seen & bit)
            return {number, Refusal::Repeated, ball};
        seen |= bit;
    }
    return {number, Refusal::None, 0};
}

std::string recordDamageText(const Damage& damage, const ColumnShape& shape) {
    const std::string ball = "top " + std::to_string(damage.offending);
    switch (damage.reason) {
    case Refusal::OutOfRange:
        return ball + " 1.." + std::to_string(shape.balls) + " dışında";
    case Refusal::Repeated:
        return ball + " iki kez var";
    case Refusal::TornRecord:
        return refusalText(Refusal::TornRecord, shape);
    default:
        return {};
    }
}

namespace detail {

std::unique_ptr<rt::File> openColumns(rt::FileSystem& files, std::string_view name,
                                      ColumnsRead& out) {
    // Asked before the open, since a null file alone could not tell Missing from Unopened.
    if (!files.exists(name)) {
        out.status = ReadStatus::Missing;
        return nullptr;
    }
    auto file = files.openRead(name);
    if (!file)
        out.status = ReadStatus::Unopened;
    return file;
}

} // namespace detail

namespace {

// The masks of a block of records, 0 for a record that is no column; the count of those. Built
// twice, with and without the processor's popcount instruction, as the check's counting is.
__attribute__((target_clones("popcnt", "default"))) std::size_t
masksOfBlock(const std::byte* records, std::size_t n, const ColumnShape& shape, ColumnMask* out) {
    const ColumnMask outside = ballsOutside(shape);
    const bool six = shape.picks == 6;
    std::size_t damaged = 0;
    for (std::size_t i = 0; i < n; ++i, records += kRecordSize) {
        // A column has six bits set, so 0 can stand for a damaged record. Balls 5, 12, 17, 17, 23,
        // 38 set five bits, and that count of 5 turns the record down.
        out[i] = columnOf<true>(records, outside, six);
        damaged += out[i] == 0 ? 1 : 0;
    }
    return damaged;
}

} // namespace

ColumnsRead readColumnFile(rt::FileSystem& files, std::string_view name,
                           const ReadOptions& options) {
    // This path stops at the first damaged record and numbers each column it keeps, whereas the
    // block path below leaves numbers empty while no damage is met.
    if (options.untilDamage) {
        std::vector<ColumnMask> columns;
        std::vector<std::int64_t> numbers;
        ColumnsRead out = scanColumnFile(files, name, options,
                                         [&](std::int64_t n, ColumnMask mask, const std::byte*) {
                                             columns.push_back(mask);
                                             numbers.push_back(n);
                                             return true;
                                         });
        out.columns = std::move(columns);
        out.numbers = std::move(numbers);
        return out;
    }
    // The check's own path, as scanColumnFile reads but a block of masks at a time: a million
    // records are checked in about the time a plain read of the file takes, and a call a record
    // would cost more than the reading.
    ColumnsRead out;
    auto file = detail::openColumns(files, name, out);
    if (!file)
        return out;
    const std::int64_t bytes = file->size();
    // Rounds down: 40 bytes are 2 whole records, and the 8 bytes left over are reported as record
    // 3 after the loop.
    const std::int64_t whole = bytes / kRecordSize;
    out.records = whole;
    const auto blockRecords = static_cast<std::size_t>(std::min(whole, kReadBlockRecords));
    std::vector<std::byte> block(blockRecords * kRecord);
    std::vector<ColumnMask> masks(blockRecords);
    out.columns.reserve(static_cast<std::size_t>(whole));
    // The record numbers are kept only from the first damaged record on: before it, column i
    // stands on record i + 1.
    bool numbered = false;
    for (std::int64_t first = 0; first < whole;) {
        // A cancelled or failed read keeps the columns of the blocks already done, so the status
        // must be looked at before the columns are used.
        if (options.stop.stop_requested()) {
            out.status = ReadStatus::Cancelled;
            break;
        }
        const std::int64_t n = std::min(kReadBlockRecords, whole - first);
        const auto part = std::span(block).first(static_cast<std::size_t>(n) * kRecord);
        if (!file->read(first * kRecordSize, part)) {
            out.status = ReadStatus::Failed;
            break;
        }
        const std::size_t damaged =
            masksOfBlock(part.data(), static_cast<std::size_t>(n), options.shape, masks.data());
        if (damaged == 0 && !numbered) {
            out.columns.insert(out.columns.end(), masks.begin(), masks.begin() + n);
        } else {
            // Numbers for the columns already taken are filled in once, before this block adds its
            // own. If block one is clean and record 65538 is damaged, numbers gets 1..65536 here,
            // then 65537 and 65539, and stays in step with columns.
            if (!numbered) {
                numbered = true;
                out.numbers.resize(out.columns.size());
                std::iota(out.numbers.begin(), out.numbers.end(), std::int64_t{1});
            }
            for (std::int64_t i = 0; i < n; ++i) {
                const auto mask = masks[static_cast<std::size_t>(i)];
                if (mask != 0) {
                    out.columns.push_back(mask);
                    out.numbers.push_back(first + i + 1);
                } else {
                    out.damage(recordDamage(first + i + 1,
                                            part.data() + static_cast<std::size_t>(i) * kRecord,
                                            options.shape));
                }
            }
        }
        first += n;
        if (options.progress)
            options.progress(first, whole);
    }
    file->close();
    // After a cancelled or failed read the tail is left unreported, as the records before it were
    // not all looked at.
    if (out.ok() && tornTail(bytes)) {
        out.tornTail = true;
        out.damage({whole + 1, Refusal::TornRecord, 0});
    }
    return out;
}

// after is the count of records the file already holds, so next_ is the number of the coming
// record and putColumn marks it with that.
RecordWriter::RecordWriter(rt::File& file, std::int64_t after)
    : file_(file), next_(after + 1),
      block_(static_cast<std::size_t>(kWriteBlockRecords) * kRecord) {}

// next_ has already moved past the buffered records, so the block starts at next_ - 1 - count.
// With 10 records in the file and 3 put, next_ is 14 and the write goes to record offset 10, byte
// 160. An empty buffer succeeds without a write. The buffer is emptied even when the write fails,
// and written() still counts those records, so a false result must end the fill.
bool RecordWriter::flush() {
    const auto count = static_cast<std::int64_t>(used_ / kRecord);
    const bool ok = used_ == 0 ||
                    file_.write((next_ - 1 - count) * kRecordSize, std::span(block_).first(used_));
    used_ = 0;
    return ok;
}

ListWrite writeList(rt::FileSystem& files, const ListFill& fill) {
    ListWrite result;
    // Nothing here flushes out: the fill must call flush() before it returns Written, or the last
    // part block is missing from the new list.
    replaceList(files, result, WorkStart::Empty, [&](rt::File& work) {
        RecordWriter out(work, 0);
        const WriteStatus status = fill(out);
        result.records = out.written();
        return status;
    });
    return result;
}

ListWrite appendToList(rt::FileSystem& files, std::int64_t adding, std::int64_t limit,
                       const ListFill& fill) {
    ListWrite result;
    if (refusedBefore(files, result))
        return result;
    // The limit itself is allowed: 990 records with 10 more pass a limit of 1000, and 11 more do
    // not. It is tested against adding and not against what fill writes, so adding must be the
    // true number. A list whose length cannot be had counts as 0 records.
    if (files.length(kListFile).value_or(0) / kRecordSize + adding > limit) {
        result.status = WriteStatus::TooMany;
        return result;
    }
    replaceList(files, result, WorkStart::Target, [&](rt::File& work) {
        // The work file is a copy of the list as it is now, which another program may have cut.
        if (tornTail(work.size()))
            return WriteStatus::Damaged;
        // Writing starts behind the copied records, and written() counts them too, so
        // result.records is the length of the whole list and not of the addition.
        RecordWriter out(work, work.size() / kRecordSize);
        const WriteStatus status = fill(out);
        result.records = out.written();
        return status;
    });
    return result;
}

ListWrite
removeRepeats(rt::FileSystem& files, const ColumnShape& shape,
              const std::function<bool(ColumnMask)>& firstSeen,
              const std::function<bool(std::int64_t done, std::int64_t total)>& progress) {
    ListWrite result;
    if (refusedBefore(files, result))
        return result;
    // The list is read from its own file while the work file fills, so the source stays unchanged
    // during the scan. For columns A, B, A, C three records are written and removed is 1.
    replaceList(files, result, WorkStart::Empty, [&](rt::File& work) {
        const std::int64_t total = files.length(kListFile).value_or(0) / kRecordSize;
        RecordWriter out(work, 0);
        WriteStatus status = WriteStatus::Written;
        const ColumnsRead read =
            scanColumnFile(files, kListFile, ReadOptions::of(shape, true),
                           [&](std::int64_t n, ColumnMask column, const std::byte* record) {
                               if (firstSeen(column)) {
                                   // The record's bytes are copied as they are, mark included, so
                                   // a kept record may bear a mark that no longer matches its new
                                   // place.
                                   if (!out.put({record, kRecord})) {
                                       status = WriteStatus::Failed;
                                       return false;
                                   }
                               } else {
                                   ++result.removed;
                               }
                               // Asked once in 4096 records by the number in the old list, so
                               // repeats count towards progress too.
                               if (n % kWriteBlockRecords == 0 && progress && !progress(n, total)) {
                                   status = WriteStatus::Cancelled;
                                   return false;
                               }
                               return true;
                           });
        // A visitor that returned false leaves the read ok, and the status it set stands. The torn
        // tail is asked before the damage count because it is entered as damage as well.
        if (!read.ok()) {
            status = WriteStatus::Failed;
        } else if (read.tornTail) {
            status = WriteStatus::Damaged;
        } else if (read.damagedCount > 0) {
            // The reason the user is told, in place of a system error there is none of.
            rt::setFileError("VELOKRAN.LST bozuk: " + std::to_string(read.damaged.front().number) +
                             ". kayıt bir kolon değil.");
            status = WriteStatus::Failed;
        }
        // Sends out the last part block, which put() leaves in the buffer.
        if (status == WriteStatus::Written && !out.flush())
            status = WriteStatus::Failed;
        result.records = out.written();
        return status;
    });
    // The list was not replaced, so the repeats counted on the way are still in it.
    if (result.status != WriteStatus::Written)
        result.removed = 0;
    return result;
}

std::string csvLine(const ColumnRecord& record) {
    std::string line;
    // Balls is filled from index 1; slot 0 holds no ball of the column.
    for (std::size_t k = 1; k <= 6; ++k) {
        if (k > 1)
            line += ';';
        line += std::to_string(record.Balls[k]);
    }
    return line;
}

std::string csvLines(std::span<const ColumnMask> columns) {
    std::string text;
    for (const ColumnMask column : columns) {
        // Goes through the record form so that csvLine does the writing; recordOf takes the lowest
        // bit first, which puts the balls in ascending order.
        const ColumnRecord record = decode(recordOf(column, 0));
        text += csvLine(record);
        text += "\r\n";
    }
    return text;
}

ListCsv csvOfList(rt::FileSystem& files, std::string_view name) {
    ListCsv out;
    using Status = ListCsv::Status;
    out.text = kCsvHeader;
    out.text += "\r\n";
    std::int64_t taken = 0;
    const ColumnsRead read = scanColumnFile(files, name, ReadOptions::of({}, true),
                                            [&](std::int64_t, ColumnMask, const std::byte* at) {
                                                RecordBytes bytes;
                                                std::memcpy(bytes.data(), at, bytes.size());
                                                out.text += csvLine(decode(bytes));
                                                out.text += "\r\n";
                                                ++taken;
                                                return true;
                                            });
    if (read.status == ReadStatus::Missing || read.status == ReadStatus::Unopened) {
        out.status = read.status == ReadStatus::Missing ? Status::Missing : Status::Unreadable;
        out.text.clear();
        return out;
    }
    // A read that broke off has no damaged record to name, so the first one not taken is given: a
    // failure in the second block names record 65537.
    if (!read.ok())
        out.damagedRecord = taken + 1;
    else if (read.damagedCount > 0)
        out.damagedRecord = read.damaged.front().number;
    // Damage is asked before emptiness: a file of 8 bytes has no whole record but a torn record 1,
    // so it is Damaged and not Empty. The text is dropped in both cases, so a half-made export is
    // not handed on.
    if (out.damagedRecord != 0 || read.records == 0) {
        out.status = out.damagedRecord != 0 ? Status::Damaged : Status::Empty;
        out.text.clear();
        return out;
    }
    // With no damage found, each whole record gave one line, so the record count is the column
    // count.
    out.columns = read.records;
    return out;
}

ReplaceResult writeCsv(rt::FileSystem& files, std::string_view name, std::string_view text) {
    const std::string work = rt::partialName(name);
    return replaceFile(files, {.target = name, .work = work}, [&](rt::File& f) {
        // Empty text skips the write and counts as done.
        return text.empty() || f.write(0, std::as_bytes(std::span(text)));
    });
}

} // namespace core
