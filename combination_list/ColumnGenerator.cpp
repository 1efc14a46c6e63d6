#include "combination_list/ColumnGenerator.h"

#include "core/ColumnFile.h"

#include <algorithm>
#include <bitset>

namespace combination_list {

namespace {

struct Pool {
    std::array<std::int16_t, 50> balls{}; // [0] is the count, [1..count] the balls ascending
    void remove(std::int16_t index) {
        std::copy(balls.begin() + index + 1, balls.begin() + balls[0] + 1, balls.begin() + index);
        --balls[0];
    }
};

Pool poolOf(const core::Main& main) {
    std::bitset<50> in;
    if (main.BagBalls[0] <= 0) {
        in.set();
        in.reset(0);
    } else {
        for (const std::int16_t ball : main.bag())
            if (core::isBall(ball))
                in.set(static_cast<std::size_t>(ball));
    }
    for (const std::int16_t ball : main.banko())
        if (core::isBall(ball))
            in.reset(static_cast<std::size_t>(ball));
    Pool pool;
    for (std::int16_t ball = 1; ball <= 49; ++ball)
        if (in.test(static_cast<std::size_t>(ball)))
            pool.balls[static_cast<std::size_t>(++pool.balls[0])] = ball;
    return pool;
}

core::ColumnRecord recordOf(const core::Main& main, rt::Random& random, std::int64_t n) {
    core::ColumnRecord record;
    record.Mark = static_cast<std::int32_t>(n);
    record.Balls = GenerateColumn(main, random);
    return record;
}

// Puts the list back to its first `keep` records, through the work file and one rename.
bool keepFirstRecords(rt::FileSystem& files, std::int64_t keep) {
    auto list = core::ColumnFile::open(files, core::kListFile);
    auto work = core::ColumnFile::create(files, core::kFilterWorkFile);
    bool ok = list && work;
    core::ColumnRecord record;
    for (std::int64_t n = 1; n <= keep && ok; ++n) {
        list->read(n, record);
        ok = work->write(n, record);
    }
    if (list)
        ok = list->close() && ok;
    if (work)
        ok = work->close() && ok;
    if (ok && files.rename(core::kFilterWorkFile, core::kListFile))
        return true;
    files.remove(core::kFilterWorkFile);
    return false;
}

} // namespace

std::array<std::int16_t, 7> GenerateColumn(const core::Main& main, rt::Random& random) {
    std::array<std::int16_t, 7> column{};
    Pool pool = poolOf(main);
    const auto banko = main.banko();
    std::size_t k = 1;
    for (; k <= banko.size() && k <= 6; ++k)
        column[k] = banko[k - 1];
    for (; k <= 6 && pool.balls[0] > 0; ++k) {
        const auto index = static_cast<std::int16_t>(rt::pickIndex(random.next(), pool.balls[0]));
        column[k] = pool.balls[static_cast<std::size_t>(index)];
        pool.remove(index);
    }
    std::sort(column.begin() + 1, column.end());
    return column;
}

WriteStatus writeNewList(rt::FileSystem& files, const core::Main& main, rt::Random& random,
                         std::int64_t count, const ColumnProgress& progress) {
    if (files.exists(core::kListFile) && !files.copy(core::kListFile, core::kBackupFile))
        return WriteStatus::BackupFailed;
    auto work = core::ColumnFile::create(files, core::kFilterWorkFile);
    if (!work)
        return WriteStatus::Failed;
    bool ok = true;
    for (std::int64_t n = 1; n <= count && ok; ++n) {
        if (progress)
            progress(n, n);
        ok = work->write(n, recordOf(main, random, n));
    }
    ok = work->close() && ok;
    if (ok && files.rename(core::kFilterWorkFile, core::kListFile))
        return WriteStatus::Written;
    files.remove(core::kFilterWorkFile);
    return WriteStatus::Failed;
}

WriteStatus appendToList(rt::FileSystem& files, const core::Main& main, rt::Random& random,
                         std::int64_t count, const ColumnProgress& progress) {
    const bool existed = files.exists(core::kListFile);
    auto list = core::ColumnFile::open(files, core::kListFile);
    if (!list)
        return WriteStatus::Failed;
    const std::int64_t base = list->count();
    bool ok = true;
    for (std::int64_t j = 1; j <= count && ok; ++j) {
        if (progress)
            progress(base + j, j);
        ok = list->write(base + j, recordOf(main, random, base + j));
    }
    ok = list->close() && ok;
    if (ok)
        return WriteStatus::Written;
    const bool restored = existed ? keepFirstRecords(files, base) : files.remove(core::kListFile);
    return restored ? WriteStatus::Failed : WriteStatus::FailedNotRestored;
}

} // namespace combination_list
