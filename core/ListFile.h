// The one way the program's tools read and write column lists: a column file read into columns
// (with its damaged records named and its torn tail told), a new list written, columns appended,
// repeats removed, and a list exported as CSV. Every read opens its file read-only and reads it
// in large blocks; every write goes through core::replaceFile with the list backed up to
// VELOKRAN.OLD first. The limit of a list (kMaxListColumns), the torn-tail rule (tornTail) and the
// record format are core/ColumnFile's; the rules of a column text are core/ColumnText's.
#pragma once

#include "core/ColumnFile.h"
#include "core/ColumnText.h"
#include "core/FileReplace.h"
#include "runtime/Files.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace core {

using ColumnMask = std::uint64_t; // ball b is bit b - 1

// A read of a column file asks the system for 1 MB at a time.
inline constexpr std::int64_t kReadBlockRecords = 65536;

// The balls past the game's last, as mask bits.
constexpr ColumnMask ballsOutside(const ColumnShape& shape) {
    return shape.balls >= 64 ? 0 : ~((ColumnMask{1} << shape.balls) - 1);
}

// The column of one record's 16 bytes: six distinct balls of the game, or 0. Without a branch:
// checking a million records is mostly this loop, and a branch a ball would cost more than the
// reading. With ByCount the balls are told distinct by the count of the mask's bits, which is
// quicker where the processor counts bits in one instruction.
template <bool ByCount = false>
inline ColumnMask columnOf(const std::byte* record, ColumnMask outside, bool six) {
    const auto* at = reinterpret_cast<const unsigned char*>(record) + 4;
    ColumnMask m = 0;
    ColumnMask repeated = 0;
    unsigned places = 0;
#pragma GCC unroll 6
    for (int k = 0; k < 6; ++k) {
        const int ball = static_cast<std::int16_t>(at[2 * k] | unsigned{at[2 * k + 1]} << 8);
        // A ball below 1 wraps round to a large place: any place past 63 shows in the bits
        // above the sixth, and a ball past the game but below 65 in the mask's high bits.
        const auto place = static_cast<unsigned>(ball - 1);
        places |= place;
        const ColumnMask bit = ColumnMask{1} << (place & 63);
        if constexpr (!ByCount)
            repeated |= m & bit;
        m |= bit;
    }
    bool distinct = repeated == 0;
    if constexpr (ByCount)
        distinct = __builtin_popcountll(m) == 6;
    const bool whole = six && (places >> 6) == 0 && (m & outside) == 0 && distinct;
    return whole ? m : 0;
}

inline ColumnMask columnOfRecord(const std::byte* record, const ColumnShape& shape) {
    return columnOf(record, ballsOutside(shape), shape.picks == 6);
}

// Why a record is no column: its first ball outside the game, or the first one it holds twice.
Damage recordDamage(std::int64_t number, const std::byte* record, const ColumnShape& shape);
// The reason of a damaged record as the tools show it: "top 50 1..49 dışında", "top 7 iki kez
// var", "son kayıt yarım".
std::string recordDamageText(const Damage& damage, const ColumnShape& shape);

struct ReadOptions {
    ColumnShape shape{};
    // Stop at the first damaged record; the torn tail is then not looked at.
    bool untilDamage = false;
    std::stop_token stop; // asked before each block
    // After each block: the whole records done and their total.
    std::function<void(std::int64_t done, std::int64_t total)> progress;

    // Every damaged record counted, or only up to the first one.
    static ReadOptions of(const ColumnShape& shape, bool untilDamage) {
        ReadOptions options;
        options.shape = shape;
        options.untilDamage = untilDamage;
        return options;
    }
};

namespace detail {
// The read-only open of every read, with Missing or Unopened told in out.
std::unique_ptr<rt::File> openColumns(rt::FileSystem& files, std::string_view name,
                                      ColumnsRead& out);
} // namespace detail

// The reader under every other: visit(number, mask, record bytes) for each column of the file in
// order, returning false to stop. The damaged records, the torn tail and the status are in the
// result; its columns are left for the visitor to keep.
template <class Visit>
ColumnsRead scanColumnFile(rt::FileSystem& files, std::string_view name, const ReadOptions& options,
                           Visit&& visit) {
    ColumnsRead out;
    const ColumnShape shape = options.shape;
    auto file = detail::openColumns(files, name, out);
    if (!file)
        return out;
    const std::int64_t bytes = file->size();
    const std::int64_t whole = bytes / kRecordSize;
    out.records = whole;
    std::vector<std::byte> block(
        static_cast<std::size_t>(std::min(whole, kReadBlockRecords) * kRecordSize));
    bool stopped = false;
    for (std::int64_t first = 0; first < whole && !stopped;) {
        if (options.stop.stop_requested()) {
            out.status = ReadStatus::Cancelled;
            break;
        }
        const std::int64_t n = std::min(kReadBlockRecords, whole - first);
        const auto part = std::span(block).first(static_cast<std::size_t>(n * kRecordSize));
        if (!file->read(first * kRecordSize, part)) {
            out.status = ReadStatus::Failed;
            break;
        }
        const std::byte* at = part.data();
        for (std::int64_t i = 0; i < n; ++i, at += kRecordSize) {
            const ColumnMask mask = columnOfRecord(at, shape);
            if (mask != 0) [[likely]] {
                if (!visit(first + i + 1, mask, at)) {
                    stopped = true;
                    break;
                }
                continue;
            }
            out.damage(recordDamage(first + i + 1, at, shape));
            if (options.untilDamage) {
                stopped = true;
                break;
            }
        }
        first += n;
        if (options.progress)
            options.progress(first, whole);
    }
    file->close();
    if (out.ok() && !stopped && tornTail(bytes)) {
        out.tornTail = true;
        out.damage({whole + 1, Refusal::TornRecord, 0});
    }
    return out;
}

// The columns of a column file with the number of the record each stands on.
ColumnsRead readColumnFile(rt::FileSystem& files, std::string_view name,
                           const ReadOptions& options = {});

// The record of a column: its balls ascending, marked with mark. Written byte by byte in place:
// writing every column of the game is mostly this.
inline void putRecord(ColumnMask column, std::int64_t mark, std::byte* out) {
    const auto m = static_cast<std::uint32_t>(mark);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::byte>(m >> (8 * i));
    for (int k = 0; k < 6; ++k) {
        const unsigned ball = column != 0 ? static_cast<unsigned>(std::countr_zero(column) + 1) : 0;
        column &= column - 1;
        out[4 + 2 * k] = static_cast<std::byte>(ball);
        out[5 + 2 * k] = std::byte{0};
    }
}
inline RecordBytes recordOf(ColumnMask column, std::int64_t mark) {
    RecordBytes bytes;
    putRecord(column, mark, bytes.data());
    return bytes;
}

// Records go out 4096 at a time, and long writes tell their progress as often.
inline constexpr std::int64_t kWriteBlockRecords = kBlockRecords;

// Writes records into a work file in blocks, after the records it holds; a block goes out when
// full or flushed.
class RecordWriter {
public:
    RecordWriter(rt::File& file, std::int64_t after);
    bool put(std::span<const std::byte> record) {
        std::copy(record.begin(), record.end(), next());
        return advance();
    }
    // The column marked with its record number, as every list writer marks it.
    bool putColumn(ColumnMask column) {
        putRecord(column, next_, next());
        return advance();
    }
    bool flush();
    std::int64_t written() const { return next_ - 1; }

private:
    std::byte* next() { return block_.data() + used_; }
    bool advance() {
        ++next_;
        used_ += kRecordSize;
        return used_ < block_.size() || flush();
    }
    rt::File& file_;
    std::int64_t next_;
    std::vector<std::byte> block_;
    std::size_t used_ = 0;
};

enum class WriteStatus {
    Written,
    Cancelled,    // the list is as it was
    TooMany,      // the list would pass its limit: nothing was written
    Damaged,      // the list ends in a torn record (reason says so): nothing was written
    BackupFailed, // nothing was written
    Failed,       // the list is as it was
};

struct ListWrite {
    WriteStatus status = WriteStatus::Failed;
    std::int64_t records = 0; // records of the list written
    std::int64_t removed = 0; // repeats left out (removeRepeats)
    // Why it failed: the system's text, the Turkish refusal of a link or other file that is no
    // plain file (then refused() and nothing was touched), or tornFileText after Damaged.
    std::string reason;
    ReplaceResult replace; // how the replace itself ended
    bool refused() const { return replace.refused(); }
    explicit operator bool() const { return status == WriteStatus::Written; }
};

// Writes the records of the new list into out, after those it holds; Written, Cancelled or Failed.
using ListFill = std::function<WriteStatus(RecordWriter& out)>;

// A new combination list of what fill writes.
ListWrite writeList(rt::FileSystem& files, const ListFill& fill);
// The list's records followed by what fill writes. Refused before anything is written (the
// backup too): a link in the list's place, a list that ends in a torn record (Damaged), and a list
// that would pass limit records with `adding` more (TooMany).
ListWrite appendToList(rt::FileSystem& files, std::int64_t adding, std::int64_t limit,
                       const ListFill& fill);
// The list without the records whose column an earlier record holds (firstSeen(column) is true
// the first time only); the records kept stay as they were. A list with a record that is no
// column is left alone: Failed, and the file error names the record.
ListWrite removeRepeats(rt::FileSystem& files, const ColumnShape& shape,
                        const std::function<bool(ColumnMask)>& firstSeen,
                        const std::function<bool(std::int64_t done, std::int64_t total)>& progress);

// "5;12;17;23;38;41": the balls in the record's order, without a line end.
std::string csvLine(const ColumnRecord& record);
// One line a column, its balls ascending and separated by semicolons, each ending in CRLF.
std::string csvLines(std::span<const ColumnMask> columns);

struct ListCsv {
    enum class Status { Ready, Missing, Empty, Damaged, Unreadable } status = Status::Ready;
    std::string text; // the header and a line a column, CRLF ends, when Ready
    std::int64_t columns = 0;
    std::int64_t damagedRecord = 0; // the first record that is no column, or a torn last one
};

inline constexpr std::string_view kCsvHeader = "t1;t2;t3;t4;t5;t6";

// A column file as CSV under kCsvHeader. A file that holds anything but whole columns is
// Damaged: a user's other program would take an invented column for one of theirs.
ListCsv csvOfList(rt::FileSystem& files, std::string_view name);
// A text file in place of name, through its work file (rt::partialName), no backup kept.
ReplaceResult writeCsv(rt::FileSystem& files, std::string_view name, std::string_view text);

} // namespace core
