/*
 * Draws random columns of six balls and writes them to the combination list, either as a new list
 * or behind the records already there. A ColumnDraw turns the selection into a pool and a row of
 * banko balls once per run; each column then works on its own copy of both, so the shared draw
 * never changes. Both writers pass their drawing loop as a callback to a core function that puts
 * the finished file in place, and translate its outcome with statusOf.
 */
#include "combination_list/ColumnGenerator.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"
#include "core/ListFile.h"

#include <algorithm>
#include <bitset>

namespace combination_list {

namespace {

struct Pool {
    std::array<std::int16_t, 50> balls{}; // [0] is the count, [1..count] the balls ascending
    // Takes out the ball at index (1..count) and closes the gap, so the rest stay ascending. With
    // balls 3 8 20 41, removing index 2 shifts 20 and 41 down and leaves 3 20 41 with count 3; the
    // old 41 in slot 4 now lies beyond the count.
    void remove(std::int16_t index) {
        // A loop, not std::copy: the few balls moved would cost a call to memmove each time.
        const std::int16_t count = balls[0];
        for (std::int16_t i = index; i < count; ++i)
            balls[static_cast<std::size_t>(i)] = balls[static_cast<std::size_t>(i + 1)];
        --balls[0];
    }
};

Pool poolOf(const core::Main& main) {
    // One bit per ball: a ball named twice in the bag counts once, and reading the bits back gives
    // the pool in ascending order whatever the bag's order.
    std::bitset<50> in;
    if (main.BagBalls[0] <= 0) {
        in.set();
        in.reset(0);
    } else {
        for (const std::int16_t ball : main.bag())
            if (core::isBall(ball))
                in.set(static_cast<std::size_t>(ball));
    }
    // This comes after the bag is filled in, so a ball that is both banko and bag leaves the pool
    // and cannot be drawn a second time.
    for (const std::int16_t ball : main.banko())
        if (core::isBall(ball))
            in.reset(static_cast<std::size_t>(ball));
    Pool pool;
    for (std::int16_t ball = 1; ball <= 49; ++ball)
        if (in.test(static_cast<std::size_t>(ball)))
            pool.balls[static_cast<std::size_t>(++pool.balls[0])] = ball;
    return pool;
}

// The draw of one selection, worked out once for a whole run of columns.
class ColumnDraw {
public:
    explicit ColumnDraw(const core::Main& main) : pool_(poolOf(main)) {
        const auto banko = main.banko();
        // Slot 0 stays unused, as in a finished column, and the cap of six keeps the copy inside
        // slots 1..6.
        for (; bankoCount_ < banko.size() && bankoCount_ < 6; ++bankoCount_)
            banko_[bankoCount_ + 1] = banko[bankoCount_];
    }

    std::array<std::int16_t, 7> next(rt::Random& random) const {
        std::array<std::int16_t, 7> column = banko_;
        Pool pool = pool_;
        // Fills the slots behind the banko balls: with two of them, k runs from 3 to 6. If the
        // pool runs dry first, the remaining slots stay 0.
        for (std::size_t k = bankoCount_ + 1; k <= 6 && pool.balls[0] > 0; ++k) {
            const auto index =
                static_cast<std::int16_t>(rt::pickIndex(random.next(), pool.balls[0]));
            // The index has to lie in 1..count, because slot 0 would give the count instead of a
            // ball.
            column[k] = pool.balls[static_cast<std::size_t>(index)];
            pool.remove(index);
        }
        // Six balls: an insertion sort in place, where std::sort would call memmove to shift.
        for (std::size_t k = 2; k <= 6; ++k) {
            // With 5 12 30 sorted and 9 next, 30 and 12 each move up one slot and 9 lands in slot
            // 2.
            const std::int16_t ball = column[k];
            std::size_t at = k;
            for (; at > 1 && column[at - 1] > ball; --at)
                column[at] = column[at - 1];
            column[at] = ball;
        }
        return column;
    }

    core::ColumnRecord record(rt::Random& random, std::int64_t n) const {
        core::ColumnRecord record;
        record.Mark = static_cast<std::int32_t>(n);
        record.Balls = next(random);
        return record;
    }

private:
    Pool pool_;
    std::array<std::int16_t, 7> banko_{};
    std::size_t bankoCount_ = 0;
};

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
    // Reached only by a value outside the four statuses, which then counts as a failure.
    return WriteStatus::Failed;
}

} // namespace

std::array<std::int16_t, 7> GenerateColumn(const core::Main& main, rt::Random& random) {
    return ColumnDraw(main).next(random);
}

WriteStatus writeNewList(rt::FileSystem& files, const core::Main& main, rt::Random& random,
                         std::int64_t count, const ColumnProgress& progress) {
    const ColumnDraw draw(main);
    const core::ListWrite done = core::writeList(files, [&](core::RecordWriter& out) {
        for (std::int64_t n = 1; n <= count; ++n) {
            if (progress)
                progress(n, n);
            if (!out.put(core::encode(draw.record(random, n))))
                return core::WriteStatus::Failed;
        }
        // Written is reported only after every put and this last flush have succeeded.
        return out.flush() ? core::WriteStatus::Written : core::WriteStatus::Failed;
    });
    return statusOf(done.replace);
}

WriteStatus appendToList(rt::FileSystem& files, const core::Main& main, rt::Random& random,
                         std::int64_t count, const ColumnProgress& progress) {
    if (core::tornTail(files.length(core::kListFile).value_or(0)))
        return WriteStatus::Damaged;
    // The new columns go behind a copy of the list, which takes the list's place only when every
    // one of them is written: a failure or a kill part way leaves the list as it was.
    const core::Replacement list{
        .target = core::kListFile, .work = core::kFilterWorkFile, .start = core::WorkStart::Target};
    const ColumnDraw draw(main);
    const auto done = core::replaceFile(files, list, [&](rt::File& out) {
        core::ColumnFile work(out);
        // The work file starts as a copy of the list, so this is the number of old records. With
        // 120 of them and a count of 3, records 121 to 123 are written and progress hears (121, 1)
        // to (123, 3).
        const std::int64_t base = work.count();
        for (std::int64_t j = 1; j <= count; ++j) {
            if (progress)
                progress(base + j, j);
            if (!work.write(base + j, draw.record(random, base + j)))
                return false;
        }
        return true;
    });
    return statusOf(done);
}

} // namespace combination_list
