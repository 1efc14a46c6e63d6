#include "combination_list/ColumnGenerator.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"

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

WriteStatus statusOf(const core::ReplaceResult& done) {
    switch (done.status) {
    case core::ReplaceStatus::Replaced:
        return WriteStatus::Written;
    case core::ReplaceStatus::Refused:
        return WriteStatus::Refused;
    case core::ReplaceStatus::BackupFailed:
        return WriteStatus::BackupFailed;
    case core::ReplaceStatus::Failed:
        return WriteStatus::Failed;
    }
    return WriteStatus::Failed;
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
    const core::Replacement list{
        .target = core::kListFile, .work = core::kFilterWorkFile, .backup = core::kBackupFile};
    const auto done = core::replaceFile(files, list, [&](rt::File& out) {
        core::ColumnFile work(out);
        for (std::int64_t n = 1; n <= count; ++n) {
            if (progress)
                progress(n, n);
            if (!work.write(n, recordOf(main, random, n)))
                return false;
        }
        return true;
    });
    return statusOf(done);
}

WriteStatus appendToList(rt::FileSystem& files, const core::Main& main, rt::Random& random,
                         std::int64_t count, const ColumnProgress& progress) {
    if (files.length(core::kListFile).value_or(0) % core::kRecordSize != 0)
        return WriteStatus::Damaged;
    // The new columns go behind a copy of the list, which takes the list's place only when every
    // one of them is written: a failure or a kill part way leaves the list as it was.
    const core::Replacement list{
        .target = core::kListFile, .work = core::kFilterWorkFile, .start = core::WorkStart::Target};
    const auto done = core::replaceFile(files, list, [&](rt::File& out) {
        core::ColumnFile work(out);
        const std::int64_t base = work.count();
        for (std::int64_t j = 1; j <= count; ++j) {
            if (progress)
                progress(base + j, j);
            if (!work.write(base + j, recordOf(main, random, base + j)))
                return false;
        }
        return true;
    });
    return statusOf(done);
}

} // namespace combination_list
