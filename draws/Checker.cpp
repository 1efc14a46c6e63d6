/*
 * Reads columns from a file or a text into a ColumnSet, and counts how many balls each column
 * shares with a draw by taking the popcount of the two masks ANDed together. The counting works on
 * plain spans of masks and so does not depend on how the columns were read. A winner carries its
 * index into that span, which means the caller has to keep the masks in the same order to find its
 * column and record again.
 */
#include "draws/Checker.h"

#include "core/ListFile.h"
#include "core/TextFile.h"

#include <algorithm>
#include <bit>

namespace draws {

namespace {

// Shared by both readers. The flag picks the wording of a damage: a reason in the game's terms for
// a line of text, or a description of the record for a column file.
ColumnSet columnSetOf(core::ColumnsRead read, const space::GameShape& game, bool lines) {
    ColumnSet set;
    set.masks = std::move(read.columns);
    set.records = std::move(read.numbers);
    set.damaged.reserve(read.damaged.size());
    const core::ColumnShape shape = shapeOf(game);
    for (const core::Damage& d : read.damaged)
        set.damaged.push_back(
            {d.number, lines ? refusalText(d.reason, game) : core::recordDamageText(d, shape)});
    set.damagedCount = read.damagedCount;
    return set;
}

} // namespace

ColumnSet readColumnFile(rt::FileSystem& files, std::string_view name, const space::GameShape& game,
                         std::stop_token stop, const Progress& progress) {
    core::ReadOptions options = core::ReadOptions::of(shapeOf(game), false);
    options.stop = std::move(stop);
    // The lambda holds progress by reference, which is sound because options does not outlive this
    // call. It turns the reader's two figures into a fraction.
    if (progress)
        options.progress = [&](std::int64_t done, std::int64_t total) {
            progress(static_cast<double>(done) / static_cast<double>(total));
        };
    core::ColumnsRead read = core::readColumnFile(files, name, options);
    // Copied out first, since read is moved from on the next line.
    const core::ReadStatus status = read.status;
    ColumnSet set = columnSetOf(std::move(read), game, false);
    switch (status) {
    case core::ReadStatus::Read:
        break;
    case core::ReadStatus::Missing:
        set.error = "Dosya yok: " + std::string(name);
        break;
    case core::ReadStatus::Unopened:
        set.error = "Dosya açılamadı: " + std::string(name);
        break;
    case core::ReadStatus::Failed:
        set.error = "Dosya okunamadı: " + std::string(name);
        break;
    // Cancelling sets a flag and leaves the error empty, so a caller must look at both before
    // using the columns.
    case core::ReadStatus::Cancelled:
        set.cancelled = true;
        break;
    }
    return set;
}

ColumnSet readColumnText(std::string_view text, const space::GameShape& game) {
    if (std::string error = core::textProblem(text); !error.empty()) {
        ColumnSet set;
        set.error = std::move(error);
        return set;
    }
    return columnSetOf(core::readColumnText(text, shapeOf(game)), game, true);
}

namespace {

// Built twice, with and without the processor's popcount instruction, and chosen when the program
// starts: without it a popcount is a dozen instructions, and it is all this loop does.
__attribute__((target_clones("popcnt", "default"))) void
countInto(const space::Mask* columns, std::size_t n, space::Mask draw, std::int64_t* out) {
    // Four counter tables so that neighbouring columns do not wait on the same counter.
    std::int64_t part[4][65] = {};
    std::size_t i = 0;
    // With 10 columns this loop takes 0 to 7 and the next one 8 and 9.
    for (; i + 4 <= n; i += 4) {
        ++part[0][__builtin_popcountll(columns[i] & draw)];
        ++part[1][__builtin_popcountll(columns[i + 1] & draw)];
        ++part[2][__builtin_popcountll(columns[i + 2] & draw)];
        ++part[3][__builtin_popcountll(columns[i + 3] & draw)];
    }
    for (; i < n; ++i)
        ++part[0][__builtin_popcountll(columns[i] & draw)];
    // A 64-bit mask can share 0 to 64 balls, hence 65 counters. The sums overwrite out, so nothing
    // carries over from an earlier call.
    for (int k = 0; k < 65; ++k)
        out[k] = part[0][k] + part[1][k] + part[2][k] + part[3][k];
}

} // namespace

ClassCounts countShared(std::span<const space::Mask> columns, space::Mask draw) {
    ClassCounts counts{};
    countInto(columns.data(), columns.size(), draw, counts.data());
    return counts;
}

namespace {

// Counts and collects in one pass. Columns are appended in ascending index, which checkDraw relies
// on to keep file order among equals.
__attribute__((target_clones("popcnt", "default"))) void checkInto(const space::Mask* columns,
                                                                   std::size_t n, space::Mask draw,
                                                                   int least, std::int64_t* counts,
                                                                   std::vector<Winner>& out) {
    // Two counter tables so that neighbouring columns do not wait on the same counter.
    std::int64_t part[2][65] = {};
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const int a = __builtin_popcountll(columns[i] & draw);
        const int b = __builtin_popcountll(columns[i + 1] & draw);
        ++part[0][a];
        ++part[1][b];
        if (a >= least) [[unlikely]]
            out.push_back({i, a});
        if (b >= least) [[unlikely]]
            out.push_back({i + 1, b});
    }
    for (; i < n; ++i) {
        const int a = __builtin_popcountll(columns[i] & draw);
        ++part[0][a];
        if (a >= least) [[unlikely]]
            out.push_back({i, a});
    }
    for (int k = 0; k < 65; ++k)
        counts[k] = part[0][k] + part[1][k];
}

} // namespace

DrawCheck checkDraw(std::span<const space::Mask> columns, space::Mask draw, int least) {
    DrawCheck out;
    std::vector<Winner> found;
    checkInto(columns.data(), columns.size(), draw, least, out.counts.data(), found);
    // Most shared first and file order within: placed by their count of shared balls, which a
    // column of 64 balls at most bounds, so no sort is needed.
    std::array<std::size_t, 66> start{};
    // Counts each group one place ahead, so that the running sums give its first slot. For shared
    // counts 3, 6, 3 the group of 6 (64 - 6 = 58) starts at slot 0 and the group of 3 (61) at slot
    // 1. A column sharing 0 balls uses index 65, the last of the 66.
    for (const Winner& w : found)
        ++start[static_cast<std::size_t>(64 - w.shared) + 1];
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    out.winners.resize(found.size());
    // Each placement moves its group's slot on by one, so found must be walked in file order: 3,
    // 6, 3 land in slots 1, 0, 2.
    for (const Winner& w : found)
        out.winners[start[static_cast<std::size_t>(64 - w.shared)]++] = w;
    return out;
}

std::vector<Winner> winners(std::span<const space::Mask> columns, space::Mask draw, int least) {
    return checkDraw(columns, draw, least).winners;
}

std::vector<ClassCounts> countAgainstAll(std::span<const space::Mask> columns,
                                         std::span<const space::Mask> drawMasks,
                                         std::stop_token stop, const Progress& progress) {
    std::vector<ClassCounts> rows;
    rows.reserve(drawMasks.size());
    for (std::size_t d = 0; d < drawMasks.size(); ++d) {
        // Looked at between draws only, so a count under way is finished first. Stopping returns
        // the rows done so far: row d still belongs to draw d, but there are fewer rows than
        // draws.
        if (stop.stop_requested())
            break;
        rows.push_back(countShared(columns, drawMasks[d]));
        // Reports after every 16th draw and after the last: 40 draws give calls at 16, 32 and 40.
        if (progress && (d % 16 == 15 || d + 1 == drawMasks.size()))
            progress(static_cast<double>(d + 1) / static_cast<double>(drawMasks.size()));
    }
    return rows;
}

} // namespace draws
