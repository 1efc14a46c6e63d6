#include "combination_list/FilterRebuild.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

namespace combination_list {

namespace {

// Records move a block at a time: one call to the file for thousands of records keeps a filter
// over a million records to a few passes over memory. Each record is read from the block's bytes
// where it lies; nothing is allocated per record or per block.
constexpr std::int64_t kBlockRecords = 4096;

using Block = std::vector<std::byte>;

// Ball k (1..6) as the file stores it, little-endian: one 16-bit load where the machine is
// little-endian too.
std::int16_t ballAt(const std::byte* record, std::size_t k) {
    std::uint16_t bits = 0;
    std::memcpy(&bits, record + 2 + 2 * k, sizeof bits);
    if constexpr (std::endian::native == std::endian::big)
        bits = static_cast<std::uint16_t>(bits >> 8 | bits << 8);
    return static_cast<std::int16_t>(bits);
}

void putMark(std::byte* record, std::int32_t mark) {
    const auto bits = static_cast<std::uint32_t>(mark);
    for (int i = 0; i < 4; ++i)
        record[i] = static_cast<std::byte>(bits >> (8 * i) & 0xFF);
}

// Reads records first..first+n-1 (from 0) into the front of block. False when the read failed: a
// block read badly is never judged, counted or written.
bool readBlock(rt::File& file, std::int64_t first, std::int64_t n, Block& block) {
    return file.read(first * core::kRecordSize,
                     std::span(block).first(static_cast<std::size_t>(n * core::kRecordSize)));
}

// Which records of a phase the progress hears of: every stride-th and the last.
class Pace {
public:
    Pace(std::int64_t stride, std::int64_t last)
        : stride_(std::max<std::int64_t>(stride, 1)), last_(last), next_(stride_) {}
    // Record n (from 1) of the phase, in order.
    bool due(std::int64_t n) {
        if (n != next_ && n != last_)
            return false;
        if (n == next_)
            next_ += stride_;
        return true;
    }

private:
    std::int64_t stride_;
    std::int64_t last_;
    std::int64_t next_;
};

enum class Pass { Done, Damaged, Failed };

// One bit a record: what phase 1 decided, so that phase 2 only copies.
using Decisions = std::vector<std::uint64_t>;

bool isKept(const Decisions& keep, std::int64_t i) {
    return (keep[static_cast<std::size_t>(i >> 6)] >> (i & 63) & 1) != 0;
}

// The six balls of a record, each checked to lie in 1..49. Inlined into the loops over the
// records, where a call per record would cost as much as the judging.
[[gnu::always_inline]] inline bool ballsOf(const std::byte* record,
                                           std::array<std::int16_t, 6>& balls) {
    unsigned outside = 0;
#pragma GCC unroll 6
    for (std::size_t k = 0; k < 6; ++k) {
        balls[k] = ballAt(record, k + 1);
        outside |= static_cast<unsigned>(balls[k] - 1) > 48u ? 1u : 0u;
    }
    return outside == 0;
}

// core::keepsColumn for balls known to lie in 1..49, with the kind fixed for a whole pass, so the
// loop over a million records carries no test of the kind and no test of a ball's range.
template <core::FilterKind kind>
[[gnu::always_inline]] inline bool keeps(const core::FilterRule& rule,
                                         const std::array<std::int16_t, 6>& balls) {
    if constexpr (kind == core::FilterKind::WantedPairs) {
        // A pair a-b with a before b: a's flags meet the balls after it.
        std::uint64_t after = 0;
        std::uint64_t met = 0;
#pragma GCC unroll 6
        for (std::size_t i = 0; i < 6; ++i) {
            const std::int16_t ball = balls[5 - i];
            met |= rule.pairFlags[static_cast<std::size_t>(ball)] & after;
            after |= std::uint64_t{1} << ball;
        }
        return met != 0;
    } else {
        int hits = 0;
#pragma GCC unroll 6
        for (const std::int16_t ball : balls)
            hits += static_cast<int>(rule.ballFlags >> ball & 1);
        if constexpr (kind == core::FilterKind::UnwantedNumbers)
            return hits == 0;
        else if constexpr (kind == core::FilterKind::WantedNumbers)
            return hits > 0;
        else
            return hits < 2;
    }
}

// Judges n records of a block into their bits, from bit 0 of words[0]; false at the first record
// that holds a ball outside 1..49.
template <core::FilterKind kind>
bool judgeBlock(const core::FilterRule& rule, const std::byte* bytes, std::int64_t n,
                std::uint64_t* words) {
    std::array<std::int16_t, 6> balls{};
    for (std::int64_t i = 0; i < n; ++i) {
        if (!ballsOf(bytes + i * core::kRecordSize, balls))
            return false;
        words[i >> 6] |= static_cast<std::uint64_t>(keeps<kind>(rule, balls)) << (i & 63);
    }
    return true;
}

bool judgeBlock(const core::FilterRule& rule, const std::byte* bytes, std::int64_t n,
                std::uint64_t* words) {
    switch (rule.kind) {
    case core::FilterKind::UnwantedNumbers:
        return judgeBlock<core::FilterKind::UnwantedNumbers>(rule, bytes, n, words);
    case core::FilterKind::WantedNumbers:
        return judgeBlock<core::FilterKind::WantedNumbers>(rule, bytes, n, words);
    case core::FilterKind::UnwantedPair:
        return judgeBlock<core::FilterKind::UnwantedPair>(rule, bytes, n, words);
    case core::FilterKind::WantedPairs:
        return judgeBlock<core::FilterKind::WantedPairs>(rule, bytes, n, words);
    }
    return false;
}

// Phase 1: every record judged, nothing written. Damaged at the first record that holds a ball
// outside 1..49; otherwise `remaining` is the number of columns the rule keeps.
Pass judgeRecords(rt::File& list, std::int64_t count, const core::FilterRule& rule,
                  RebuildProgress& progress, Decisions& keep, std::int64_t& remaining) {
    static_assert(kBlockRecords % 64 == 0, "a block starts at a word of the decisions");
    Block block(static_cast<std::size_t>(kBlockRecords * core::kRecordSize));
    Pace told(progress.stride(), count);
    keep.assign(static_cast<std::size_t>((count + 63) / 64), 0);
    remaining = count;
    for (std::int64_t first = 0; first < count; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, count - first);
        if (!readBlock(list, first, n, block))
            return Pass::Failed;
        if (!judgeBlock(rule, block.data(), n, keep.data() + first / 64))
            return Pass::Damaged;
        for (std::int64_t i = 0; i < n; ++i) {
            remaining -= isKept(keep, first + i) ? 0 : 1;
            if (told.due(first + i + 1))
                progress.marked(first + i + 1, remaining);
        }
    }
    return Pass::Done;
}

// Phase 2: the kept records, in order and with the kept mark, into the work file. They are
// gathered at the front of the block they were read into and written with one call.
bool copyKept(rt::File& list, std::int64_t count, const Decisions& keep, rt::File& work,
              std::int64_t remaining, RebuildProgress& progress) {
    Block block(static_cast<std::size_t>(kBlockRecords * core::kRecordSize));
    Pace told(progress.stride(), count);
    std::int64_t written = 0;
    for (std::int64_t first = 0; first < count; first += kBlockRecords) {
        const std::int64_t n = std::min(kBlockRecords, count - first);
        if (!readBlock(list, first, n, block))
            return false;
        std::int64_t gathered = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            if (isKept(keep, first + i)) {
                std::byte* to = block.data() + gathered * core::kRecordSize;
                std::memmove(to, block.data() + i * core::kRecordSize, core::kRecordSize);
                putMark(to, core::kKeptMark);
                ++gathered;
            }
            if (told.due(first + i + 1))
                progress.copied(written + gathered, remaining);
        }
        const auto bytes =
            std::span(block).first(static_cast<std::size_t>(gathered * core::kRecordSize));
        if (gathered > 0 && !work.write(written * core::kRecordSize, bytes))
            return false;
        written += gathered;
    }
    // The list cannot have changed between the passes unless someone else wrote it.
    return written == remaining;
}

RebuildResult withStatus(RebuildStatus status) {
    RebuildResult result;
    result.status = status;
    return result;
}

} // namespace

RebuildResult rebuildList(rt::FileSystem& files, const core::FilterRule& rule,
                          RebuildProgress& progress) {
    using core::kListFile;
    if (!files.exists(kListFile))
        return {};
    if (!core::checkWritable(files, {kListFile, core::kBackupFile, core::kFilterWorkFile}))
        return withStatus(RebuildStatus::Refused);
    auto list = files.openRead(kListFile);
    if (!list)
        return withStatus(RebuildStatus::BackupFailed);
    const std::int64_t count = core::recordCount(list->size());
    if (count < 1)
        return {};
    // A torn last record, counted by the rounding, holds no column.
    if (count > list->size() / core::kRecordSize)
        return withStatus(RebuildStatus::Damaged);
    std::int64_t remaining = 0;
    Decisions keep;
    switch (judgeRecords(*list, count, rule, progress, keep, remaining)) {
    case Pass::Done:
        break;
    case Pass::Damaged:
        return withStatus(RebuildStatus::Damaged);
    case Pass::Failed:
        return withStatus(RebuildStatus::Failed);
    }
    if (remaining < 1) {
        list->close();
        if (!core::backUp(files, kListFile, core::kBackupFile))
            return withStatus(RebuildStatus::BackupFailed);
        if (!files.remove(kListFile))
            return withStatus(RebuildStatus::Failed);
        return withStatus(RebuildStatus::NothingKept);
    }
    const core::Replacement replacement{
        .target = kListFile, .work = core::kFilterWorkFile, .backup = core::kBackupFile};
    const auto done = core::replaceFile(files, replacement, [&](rt::File& work) {
        return copyKept(*list, count, keep, work, remaining, progress);
    });
    switch (done.status) {
    case core::ReplaceStatus::Replaced:
        break;
    case core::ReplaceStatus::Refused:
        return withStatus(RebuildStatus::Refused);
    case core::ReplaceStatus::BackupFailed:
        return withStatus(RebuildStatus::BackupFailed);
    case core::ReplaceStatus::Failed:
        return withStatus(RebuildStatus::Failed);
    }
    RebuildResult result = withStatus(RebuildStatus::Kept);
    result.kept = remaining;
    return result;
}

} // namespace combination_list
