#include "draws/Checker.h"

#include "core/ColumnFile.h"
#include "core/TextFile.h"
#include "space/ListFiles.h"

#include <algorithm>
#include <bit>

namespace draws {

namespace {

void noteDamage(ColumnSet& set, std::int64_t record, std::string reason) {
    ++set.damagedCount;
    if (set.damaged.size() < kNamedDamage)
        set.damaged.push_back({record, std::move(reason)});
}

// The reason a record is no column of the game; empty when it is one.
std::string recordProblem(std::span<const std::byte> rec, const space::GameShape& game,
                          space::Mask& mask) {
    mask = 0;
    for (int i = 0; i < 6; ++i) {
        const int ball = rt::getI16(rec.subspan(static_cast<std::size_t>(4 + 2 * i), 2));
        if (ball < 1 || ball > game.balls)
            return "top " + std::to_string(ball) + " 1.." + std::to_string(game.balls) + " dışında";
        if (mask & space::ballBit(ball))
            return "top " + std::to_string(ball) + " iki kez var";
        mask |= space::ballBit(ball);
    }
    return {};
}

} // namespace

ColumnSet readColumnFile(rt::FileSystem& files, std::string_view name, const space::GameShape& game,
                         std::stop_token stop, const Progress& progress) {
    ColumnSet set;
    if (!files.exists(name)) {
        set.error = "Dosya yok: " + std::string(name);
        return set;
    }
    auto file = files.openRead(name);
    if (!file) {
        set.error = "Dosya açılamadı: " + std::string(name);
        return set;
    }
    const std::int64_t size = file->size();
    const std::int64_t whole = size / core::kRecordSize;
    set.masks.reserve(static_cast<std::size_t>(whole));
    set.records.reserve(static_cast<std::size_t>(whole));
    constexpr std::int64_t kChunk = 65536;
    std::vector<std::byte> buffer(static_cast<std::size_t>(kChunk * core::kRecordSize));
    for (std::int64_t first = 0; first < whole; first += kChunk) {
        if (stop.stop_requested()) {
            set.cancelled = true;
            break;
        }
        const std::int64_t n = std::min(kChunk, whole - first);
        const auto bytes = std::span(buffer).first(static_cast<std::size_t>(n * core::kRecordSize));
        if (!file->read(first * core::kRecordSize, bytes)) {
            set.error = "Dosya okunamadı: " + std::string(name);
            break;
        }
        for (std::int64_t i = 0; i < n; ++i) {
            const auto record =
                bytes.subspan(static_cast<std::size_t>(i * core::kRecordSize), core::kRecordSize);
            if (const auto mask = space::columnOfRecord(game, record)) {
                set.masks.push_back(*mask);
                set.records.push_back(first + i + 1);
            } else {
                space::Mask unused = 0;
                noteDamage(set, first + i + 1, recordProblem(record, game, unused));
            }
        }
        if (progress)
            progress(static_cast<double>(first + n) / static_cast<double>(whole));
    }
    file->close();
    if (size % core::kRecordSize != 0 && set.error.empty() && !set.cancelled)
        noteDamage(set, whole + 1, "son kayıt yarım");
    return set;
}

ColumnSet readColumnText(std::string_view text, const space::GameShape& game) {
    ColumnSet set;
    set.error = core::textProblem(text);
    if (!set.error.empty())
        return set;
    core::ColumnText read = core::readColumnText(text, shapeOf(game));
    set.masks = std::move(read.columns);
    set.records = std::move(read.lines);
    for (const core::RefusedLine& refused : read.refused)
        set.damaged.push_back({refused.line, refusalText(refused.reason, game)});
    set.damagedCount = read.refusedCount;
    return set;
}

namespace {

// Built twice, with and without the processor's popcount instruction, and chosen when the program
// starts: without it a popcount is a dozen instructions, and it is all this loop does.
__attribute__((target_clones("popcnt", "default"))) void
countInto(const space::Mask* columns, std::size_t n, space::Mask draw, std::int64_t* out) {
    // Four counter tables so that neighbouring columns do not wait on the same counter.
    std::int64_t part[4][65] = {};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++part[0][__builtin_popcountll(columns[i] & draw)];
        ++part[1][__builtin_popcountll(columns[i + 1] & draw)];
        ++part[2][__builtin_popcountll(columns[i + 2] & draw)];
        ++part[3][__builtin_popcountll(columns[i + 3] & draw)];
    }
    for (; i < n; ++i)
        ++part[0][__builtin_popcountll(columns[i] & draw)];
    for (int k = 0; k < 65; ++k)
        out[k] = part[0][k] + part[1][k] + part[2][k] + part[3][k];
}

} // namespace

ClassCounts countShared(std::span<const space::Mask> columns, space::Mask draw) {
    ClassCounts counts{};
    countInto(columns.data(), columns.size(), draw, counts.data());
    return counts;
}

std::vector<Winner> winners(std::span<const space::Mask> columns, space::Mask draw, int least) {
    std::vector<Winner> out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int shared = space::sharedBalls(columns[i], draw);
        if (shared >= least)
            out.push_back({i, shared});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Winner& a, const Winner& b) { return a.shared > b.shared; });
    return out;
}

std::vector<ClassCounts> countAgainstAll(std::span<const space::Mask> columns,
                                         std::span<const space::Mask> drawMasks,
                                         std::stop_token stop, const Progress& progress) {
    std::vector<ClassCounts> rows;
    rows.reserve(drawMasks.size());
    for (std::size_t d = 0; d < drawMasks.size(); ++d) {
        if (stop.stop_requested())
            break;
        rows.push_back(countShared(columns, drawMasks[d]));
        if (progress && (d % 16 == 15 || d + 1 == drawMasks.size()))
            progress(static_cast<double>(d + 1) / static_cast<double>(drawMasks.size()));
    }
    return rows;
}

} // namespace draws
