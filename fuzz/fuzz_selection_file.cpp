// Any bytes as VELOKRAN.DAT through the four readers in the orders the windows use them: no
// crash, the selection in memory always sound, and a draw from it either refused or finished
// with six distinct balls.
#include "FuzzSupport.h"
#include "core/Main.h"
#include "core/SelectionFile.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <vector>

namespace {

using fuzzing::check;
using Reader = std::function<void(rt::FileSystem&, core::Main&)>;

// A 2-byte record of the input as the readers see it: bytes past the end read as 0.
std::int16_t storedAt(const std::uint8_t* data, std::size_t size, std::size_t record) {
    // Records count from 1: record 1 is bytes 0 and 1, record 51 is bytes 100 and 101.
    const std::size_t at = 2 * (record - 1);
    // Each byte is tested by itself, so a file of one byte still gives its low byte with a high
    // byte of 0.
    const unsigned low = at < size ? data[at] : 0;
    const unsigned high = at + 1 < size ? data[at + 1] : 0;
    // The low byte comes first, and the cast restores the sign: FF FF reads as -1, so a stored
    // count can be negative.
    return static_cast<std::int16_t>(low | (high << 8));
}

// Runs after each reader, so the state between two readers must be as sound as the final one.
void checkSelection(const core::Main& main) {
    check(main.BagBalls[0] >= 0 && main.BagBalls[0] <= 49, "bag count out of range");
    check(main.BankoBalls[0] >= 0 && main.BankoBalls[0] <= 5, "banko count out of range");
    std::bitset<50> seen;
    for (const std::int16_t ball : main.banko()) {
        // isBall stands before the bitset test on purpose: && stops there, so a negative or too
        // large ball never becomes an index, for which test() would throw.
        check(core::isBall(ball) && !seen.test(static_cast<std::size_t>(ball)),
              "banko ball out of range or repeated");
        seen.set(static_cast<std::size_t>(ball));
    }
    // The set of seen balls is carried over from the banko loop, so a ball may appear once in both
    // lists together, not once in each.
    for (const std::int16_t ball : main.bag()) {
        check(core::isBall(ball), "bag ball out of range");
        check(!main.isBanko(ball), "the bag holds a banko ball");
        check(!seen.test(static_cast<std::size_t>(ball)), "bag ball repeated");
        seen.set(static_cast<std::size_t>(ball));
    }
}

// Takes the selection by value: FillColumn writes its result into this copy, and the next reader
// of the sequence goes on from what the last one left.
void checkDraw(core::Main main, std::uint64_t seed) {
    fuzzing::BoundedRandom random(seed, 1'000'000);
    // Asked before the draw, so that the answer is about the same state FillColumn starts from.
    const bool can = main.canFillColumn();
    const auto previous = main.DrawnColumn;
    check(main.FillColumn(random) == can, "FillColumn and canFillColumn disagree");
    if (!can) {
        check(main.DrawnColumn == previous, "a refused draw changed the column");
        return;
    }
    std::bitset<50> seen;
    for (std::int16_t p = 1; p <= 6; ++p) {
        const std::int16_t ball = main.DrawnColumn[p];
        check(core::isBall(ball) && !seen.test(static_cast<std::size_t>(ball)),
              "drawn ball out of range or repeated");
        seen.set(static_cast<std::size_t>(ball));
        // Banko balls fill the first positions in their own order and the bag fills the rest. With
        // banko balls 5 and 11, positions 1 and 2 must be 5 and 11, and positions 3 to 6 must come
        // from the bag. With an empty bag only range and repetition are checked.
        if (p <= main.BankoBalls[0])
            check(ball == main.BankoBalls[p], "banko ball not at its position");
        else if (main.BagBalls[0] > 0) {
            const auto bag = main.bag();
            check(std::find(bag.begin(), bag.end(), ball) != bag.end(),
                  "drawn ball not in the bag");
        }
    }
}

// The caller copies the selection into before ahead of the load. A damaged file must leave both
// lists as they were, counts included, while the stored count is reported whatever the status.
void checkEditorLoad(const core::EditorLoad& load, const core::Main& before,
                     const core::Main& after, std::int16_t stored) {
    check(load.status != core::EditorLoad::Status::Failed, "an existing file failed to load");
    check(load.storedCount == stored, "wrong stored count reported");
    if (load.status == core::EditorLoad::Status::Damaged)
        check(after.BagBalls == before.BagBalls && after.BankoBalls == before.BankoBalls,
              "a damaged file changed the selection");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One directory serves all inputs of the process; put() gives the file the bytes of the
    // current input before anything reads it.
    static fuzzing::ScratchDir scratch;
    scratch.put(core::kSelectionFile, data, size);
    auto& files = scratch.files();
    const std::int16_t storedBag = storedAt(data, size, 1);
    const std::int16_t storedBanko = storedAt(data, size, 51);

    const Reader mainBag = [&](rt::FileSystem& fs, core::Main& main) {
        const bool more = core::LoadBagFromFile(fs, main);
        // The bag's answer depends on the length too. A count of 7 uses records 2 to 8, and record
        // 8 starts at byte 14, so at least 15 bytes are needed. The product is taken in 64 bits to
        // compare with the file size.
        check(more == (size > 2 && storedBag >= 1 &&
                       static_cast<std::int64_t>(size) > 2 * static_cast<std::int64_t>(storedBag)),
              "LoadBagFromFile's answer does not match the file");
    };
    const Reader mainBanko = [](rt::FileSystem& fs, core::Main& main) {
        core::LoadBankoFromFile(fs, main);
    };
    const Reader bagEditor = [&](rt::FileSystem& fs, core::Main& main) {
        check(core::bagEditorCanLoad(fs) == (size >= 3), "bag editor's size test");
        const core::Main before = main;
        checkEditorLoad(core::bagEditorLoad(fs, main), before, main, storedBag);
    };
    const Reader bankoEditor = [&](rt::FileSystem& fs, core::Main& main) {
        // 102 bytes is where record 51, the banko count, ends.
        check(core::bankoEditorCanLoad(fs) == (size >= 102), "banko editor's size test");
        const core::Main before = main;
        checkEditorLoad(core::bankoEditorLoad(fs, main), before, main, storedBanko);
    };

    // A start of the program, each editor on its own, the editors one after the other, and an
    // editor on top of what the main window loaded; each from a fresh state and from a full one.
    const std::vector<std::vector<const Reader*>> sequences = {
        {&mainBag, &mainBanko},
        {&mainBanko, &mainBag},
        {&bagEditor},
        {&bankoEditor},
        {&bagEditor, &bankoEditor},
        {&bankoEditor, &bagEditor},
        {&mainBag, &mainBanko, &bankoEditor, &bagEditor},
    };
    // The seed is mixed from the length and all bytes, with unsigned wrap-around, so the same
    // input repeats the same draws and a failure can be replayed.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull ^ size;
    for (std::size_t i = 0; i < size; ++i)
        seed = (seed ^ data[i]) * 0x100000001B3ull;
    for (const bool full : {false, true}) {
        for (const auto& sequence : sequences) {
            core::Main main;
            if (full) {
                // Seven bag balls and two banko balls with none in common: a sound selection that
                // the readers must replace or keep without mixing old and new balls into repeats.
                const std::int16_t bag[] = {3, 9, 14, 22, 31, 40, 47};
                const std::int16_t banko[] = {5, 11};
                main.setBag(bag);
                main.setBanko(banko);
            }
            // One Main passes through the whole sequence, so each reader meets what the one before
            // it left. The seed grows by one per draw, which gives each check its own.
            for (const Reader* read : sequence) {
                (*read)(files, main);
                checkSelection(main);
                checkDraw(main, seed++);
            }
            check(files.length(core::kSelectionFile) == static_cast<std::int64_t>(size),
                  "a reader changed the selection file");
        }
    }
    return 0;
}
