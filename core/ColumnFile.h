// Column record files: every column the program keeps is one 16-byte record, Mark (32-bit)
// then six 16-bit balls, little-endian and packed; record n starts at byte (n - 1) * 16.
#pragma once

#include "runtime/Files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::string_view kRandomFile = "VELOKRAN.RND";
inline constexpr std::string_view kListFile = "VELOKRAN.LST";
inline constexpr std::string_view kBackupFile = "VELOKRAN.OLD";
inline constexpr std::string_view kFilterWorkFile = "VELOKRAN.TMP";
inline constexpr std::string_view kListDeleteWorkFile = "VELOKRAN.YLS";
inline constexpr std::string_view kRandomDeleteWorkFile = "VELOKRAN.YND";
inline constexpr std::string_view kSelectionFile = "VELOKRAN.DAT";
inline constexpr std::string_view kPositionFile = "VK2005.CFG";
inline constexpr std::string_view kTextFile = "VELOKRAN.TXT";

inline constexpr int kRecordSize = 16;
inline constexpr std::int32_t kKeptMark = 529;
inline constexpr std::int32_t kRemovedMark = -1;

struct ColumnRecord {
    std::int32_t Mark = 0;
    std::array<std::int16_t, 7> Balls{}; // positions 1..6; [0] is not used
    bool operator==(const ColumnRecord&) const = default;
};

using RecordBytes = std::array<std::byte, kRecordSize>;
RecordBytes encode(const ColumnRecord& record);
ColumnRecord decode(const RecordBytes& bytes);

// The record count of a file of this many bytes: the quotient by 16 rounded to the nearest whole
// number, halves to even (24 bytes count as 2 records, 40 bytes too).
std::int64_t recordCount(std::int64_t bytes);
// The same quotient unrounded, in the Str form: " 12" for 192 bytes, " 1.5" for 24.
std::string exactRecordCountText(std::int64_t bytes);
// The record count of a named file; 0 when it is missing.
std::int64_t recordCountOf(const rt::FileSystem& files, std::string_view name);

int ballSum(const ColumnRecord& record);
// True when all six balls lie in 1..49, so they can index a table of 50 entries.
bool hasValidBalls(const ColumnRecord& record);
// True when the record is a column: six different balls of 1..49. Anything else is damaged and
// is never saved, appended or drawn from.
bool isColumn(const ColumnRecord& record);

// An open column file; every read and write is one whole record.
class ColumnFile {
public:
    // Opens an existing file for reading only; null when it is missing or cannot be opened.
    static std::unique_ptr<ColumnFile> open(rt::FileSystem& files, std::string_view name);
    // A new empty file in place of any old one.
    static std::unique_ptr<ColumnFile> create(rt::FileSystem& files, std::string_view name);
    // Records over a file someone else owns and closes, such as a work file being written.
    explicit ColumnFile(rt::File& file) : file_(&file) {}

    std::int64_t bytes() const { return file_->size(); }
    // The rounded record count, as every reader counts.
    std::int64_t count() const { return recordCount(bytes()); }
    // Only the records that are whole in the file.
    std::int64_t wholeRecords() const { return bytes() / kRecordSize; }

    // Reads record n (from 1). False when the record is not whole in the file; what was missing
    // reads as 0.
    bool read(std::int64_t n, ColumnRecord& record);
    // Reads out.size() records from record first (from 1) in one call to the file. False when
    // any of them is not whole in the file or the read failed; what was missing reads as 0.
    bool readRecords(std::int64_t first, std::span<ColumnRecord> out);
    // Calls visit(n, record) for the records first..last in order, a block at a time; visit
    // returns false to stop. A record past the whole ones (the torn last record of a damaged
    // file) is visited as the file holds it, zeros for what is missing. False when a read of a
    // whole record failed: nothing of the block it failed in is visited.
    template <class Visit> bool forEach(std::int64_t first, std::int64_t last, Visit&& visit);
    bool write(std::int64_t n, const ColumnRecord& record);
    bool close() { return file_->close(); }

private:
    explicit ColumnFile(std::unique_ptr<rt::File> file)
        : owned_(std::move(file)), file_(owned_.get()) {}
    std::unique_ptr<rt::File> owned_;
    rt::File* file_;
    std::vector<std::byte> block_; // the bytes of the last block read
    std::vector<ColumnRecord> records_;
};

// A block of 64 KB: one read of the file's own window size.
inline constexpr std::int64_t kBlockRecords = 4096;

template <class Visit>
bool ColumnFile::forEach(std::int64_t first, std::int64_t last, Visit&& visit) {
    const std::int64_t whole = wholeRecords();
    records_.resize(static_cast<std::size_t>(kBlockRecords));
    std::int64_t r = first;
    for (; r <= last && r <= whole;) {
        const std::int64_t n = std::min({kBlockRecords, last - r + 1, whole - r + 1});
        const auto block = std::span(records_).first(static_cast<std::size_t>(n));
        if (!readRecords(r, block))
            return false;
        for (const ColumnRecord& record : block)
            if (!visit(r++, record))
                return true;
    }
    ColumnRecord torn;
    for (; r <= last; ++r) {
        read(r, torn);
        if (!visit(r, torn))
            break;
    }
    return true;
}

// Rebuilds a file without its record k (1..count): the records before it keep their numbers, the
// records after it move up one. The work file is started empty, and the finished copy replaces
// the file in one rename, so the file is either wholly the old one or wholly the new one. A file
// whose only record is k is deleted. False when any step failed (a record that cannot be read
// among them); the file is then unchanged and rt::lastFileError() says why.
bool deleteRecord(rt::FileSystem& files, std::string_view name, std::string_view workName,
                  std::int64_t k);

// The most columns the combination list and the saved columns hold: the list windows count, page
// and number their records up to it.
inline constexpr std::int64_t kMaxListColumns = 32767;

// A column file whose length is not whole records ends in a torn record. Nothing is ever appended
// to one: the new records would follow a record made up of its bytes and zeros. Every append
// refuses it before anything (the backup too) is written, and says tornFileText.
inline bool tornTail(std::int64_t bytes) {
    return bytes % kRecordSize != 0;
}
// "'VELOKRAN.LST' dosyası bozuk: uzunluğu tam kayıtlardan oluşmuyor."
std::string tornFileText(std::string_view name);

} // namespace core
