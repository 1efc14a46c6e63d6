/*
 * Converts between column records and their 16-byte form, counts and validates records, and
 * deletes one by rebuilding its file. ColumnFile turns record numbers, which start at 1, into byte
 * offsets for single and block access. Counts are rounded, so a torn last record may be included;
 * code that needs complete records has to compare with wholeRecords. deleteRecord uses these parts
 * together, copying the kept records to a work file that then replaces the original.
 */
#include "core/ColumnFile.h"

#include "core/FileReplace.h"
#include "runtime/Numeric.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

namespace core {

RecordBytes encode(const ColumnRecord& record) {
    RecordBytes bytes{};
    rt::putI32(std::span(bytes).subspan(0, 4), record.Mark);
    // Ball k sits at byte 2 + 2k: ball 1 at 4 and ball 6 at 14, which ends the record at 16.
    // Balls[0] is not stored.
    for (int k = 1; k <= 6; ++k)
        rt::putI16(std::span(bytes).subspan(static_cast<std::size_t>(2 + 2 * k), 2),
                   record.Balls[k]);
    return bytes;
}

// Balls[0] keeps its initial 0, so decoded records can be compared with the default equality.
ColumnRecord decode(const RecordBytes& bytes) {
    ColumnRecord record;
    record.Mark = rt::getI32(std::span(bytes).subspan(0, 4));
    for (int k = 1; k <= 6; ++k)
        record.Balls[k] =
            rt::getI16(std::span(bytes).subspan(static_cast<std::size_t>(2 + 2 * k), 2));
    return record;
}

std::int64_t recordCount(std::int64_t bytes) {
    if (bytes <= 0)
        return 0;
    // Exact in integers: the quotient, plus one when the remainder is more than half, or exactly
    // half with an odd quotient.
    const std::int64_t quotient = bytes / kRecordSize;
    // For 24 bytes the quotient is 1 and twice the remainder is 16, so the odd quotient goes up to
    // 2. For 40 bytes the quotient 2 is even and stays.
    const std::int64_t twice = 2 * (bytes % kRecordSize);
    if (twice > kRecordSize || (twice == kRecordSize && quotient % 2 == 1))
        return quotient + 1;
    return quotient;
}

std::string exactRecordCountText(std::int64_t bytes) {
    std::string text = rt::str(bytes / kRecordSize);
    // A sixteenth has at most four decimals: 1/16 = 0.0625.
    std::int64_t fraction = bytes % kRecordSize * 625;
    if (fraction == 0)
        return text;
    // Adding 10000 keeps the leading zeros: 17 bytes give 625, then 10625, then "0625", so the
    // text is " 1.0625". The largest fraction is 9375, so there are five digits to cut from.
    std::string digits = std::to_string(fraction + 10000).substr(1);
    // The fraction is not 0 here, so a digit other than 0 is found and the erase position is
    // valid.
    digits.erase(digits.find_last_not_of('0') + 1);
    return text + "." + digits;
}

std::int64_t recordCountOf(const rt::FileSystem& files, std::string_view name) {
    return recordCount(files.length(name).value_or(0));
}

int ballSum(const ColumnRecord& record) {
    int sum = 0;
    for (int k = 1; k <= 6; ++k)
        sum += record.Balls[k];
    return sum;
}

bool hasValidBalls(const ColumnRecord& record) {
    for (int k = 1; k <= 6; ++k)
        if (record.Balls[k] < 1 || record.Balls[k] > 49)
            return false;
    return true;
}

bool isColumn(const ColumnRecord& record) {
    // Must come before the shifts below, since shifting by a negative number or by 64 and more is
    // undefined.
    if (!hasValidBalls(record))
        return false;
    std::uint64_t seen = 0;
    for (int k = 1; k <= 6; ++k)
        seen |= std::uint64_t{1} << record.Balls[k];
    // A repeated ball sets the same bit twice, so a record with one pair has only five bits set.
    return std::popcount(seen) == 6;
}

std::unique_ptr<ColumnFile> ColumnFile::open(rt::FileSystem& files, std::string_view name) {
    auto file = files.openRead(name);
    // The constructor is private, which std::make_unique cannot reach, so the object is created
    // with new.
    return file ? std::unique_ptr<ColumnFile>(new ColumnFile(std::move(file))) : nullptr;
}

std::unique_ptr<ColumnFile> ColumnFile::create(rt::FileSystem& files, std::string_view name) {
    auto file = files.create(name);
    return file ? std::unique_ptr<ColumnFile>(new ColumnFile(std::move(file))) : nullptr;
}

bool ColumnFile::read(std::int64_t n, ColumnRecord& record) {
    RecordBytes bytes{};
    const bool whole = n >= 1 && file_->read((n - 1) * kRecordSize, bytes);
    // Decoded even after a failed read, so the caller's record is overwritten and keeps nothing
    // from an earlier call.
    record = decode(bytes);
    return whole;
}

bool ColumnFile::readRecords(std::int64_t first, std::span<ColumnRecord> out) {
    block_.resize(out.size() * kRecordSize);
    const bool whole = first >= 1 && file_->read((first - 1) * kRecordSize, block_);
    // No read runs for a first below 1, and the reused buffer may still hold bytes of an earlier
    // block.
    if (first < 1)
        std::fill(block_.begin(), block_.end(), std::byte{0});
    // Decoded in place rather than through the field getters: a call per field would cost more
    // than the reading.
    const auto* at = reinterpret_cast<const std::uint8_t*>(block_.data());
    for (ColumnRecord& record : out) {
        // Each byte is widened to unsigned before its shift, so the top byte does not move into
        // the sign bit of an int.
        record.Mark =
            static_cast<std::int32_t>(std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                      std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
        // The caller may pass records used before, so the unused position is cleared as well.
        record.Balls[0] = 0;
        for (std::size_t k = 1; k <= 6; ++k)
            record.Balls[k] = static_cast<std::int16_t>(std::uint16_t{at[2 + 2 * k]} |
                                                        std::uint16_t{at[3 + 2 * k]} << 8);
        at += kRecordSize;
    }
    return whole;
}

bool ColumnFile::write(std::int64_t n, const ColumnRecord& record) {
    // Stops a negative byte offset from reaching the file.
    if (n < 1)
        return false;
    const RecordBytes bytes = encode(record);
    return file_->write((n - 1) * kRecordSize, bytes);
}

bool deleteRecord(rt::FileSystem& files, std::string_view name, std::string_view workName,
                  std::int64_t k) {
    // Covers both names and is held until the function returns, through the copy and the
    // replacement.
    const WriteClaim claim(name, {name, workName});
    if (!claim.held()) {
        claim.refusal();
        return false;
    }
    if (!checkWritable(files, {name, workName}))
        return false;
    auto source = ColumnFile::open(files, name);
    if (!source)
        return false;
    const std::int64_t count = source->count();
    if (k < 1 || k > count)
        return false;
    if (count == 1) {
        // Closed before the removal, because some platforms refuse to delete an open file.
        source->close();
        return files.remove(name);
    }
    // Only a short last record of a damaged file may read short; any other failed read would
    // put a record of zeros in the place of a column.
    const std::int64_t whole = source->wholeRecords();
    const auto done = replaceFile(files, {.target = name, .work = workName}, [&](rt::File& out) {
        ColumnFile work(out);
        ColumnRecord record;
        std::int64_t written = 0;
        for (std::int64_t r = 1; r <= count; ++r) {
            if (r == k)
                continue;
            // The write number advances only after an accepted read: with five records and k = 3,
            // records 1, 2, 4 and 5 become 1 to 4. A torn last record is written out at full
            // length, its missing bytes as zeros.
            if (!(source->read(r, record) || r > whole) || !work.write(++written, record))
                return false;
        }
        // The source is closed inside the callback, so it is no longer open when the work file
        // takes its place.
        return source->close();
    });
    return static_cast<bool>(done);
}

std::string tornFileText(std::string_view name) {
    std::string text(1, '\'');
    text += name;
    text += "' dosyası bozuk: uzunluğu tam kayıtlardan oluşmuyor.";
    return text;
}

} // namespace core
