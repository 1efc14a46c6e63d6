/*
 * Saves and loads the bag and banko halves of one file of 2-byte records. RecordFile2 turns record
 * numbers into byte offsets, readBag and readBanko filter what they read, and the loads check the
 * file's length against the stored count before calling them. A load that goes through ends with
 * RemoveBankoFromBag, because either half can bring in a ball that the other already holds. The
 * savers treat a failed close as a failed save.
 */
#include "core/SelectionFile.h"

#include <bitset>
#include <memory>
#include <vector>

namespace core {

namespace {

// The count and up to 49 balls fill records 1..50, which puts the banko count in record 51, at
// bytes 100 and 101.
constexpr int kBagSection = 50;
constexpr int kBankoRecord = 51;

// Wraps an open file as numbered records, record n starting at byte 2 * (n - 1). The file must not
// be null, which both open functions check first.
class RecordFile2 {
public:
    explicit RecordFile2(std::unique_ptr<rt::File> file) : file_(std::move(file)) {}
    std::int64_t bytes() const { return file_->size(); }
    // Record n from 1; a record past the end reads as 0.
    std::int16_t get(std::int64_t n) {
        std::array<std::byte, 2> raw{};
        file_->read(2 * (n - 1), raw);
        return rt::getI16(raw);
    }
    bool put(std::int64_t n, std::int16_t value) {
        std::array<std::byte, 2> raw{};
        rt::putI16(raw, value);
        return file_->write(2 * (n - 1), raw);
    }
    bool close() { return file_->close(); }

private:
    std::unique_ptr<rt::File> file_;
};

// Readers never create the file; the savers do.
std::unique_ptr<RecordFile2> openExisting(rt::FileSystem& files) {
    if (!files.exists(kSelectionFile))
        return nullptr;
    auto file = files.openRead(kSelectionFile);
    return file ? std::make_unique<RecordFile2>(std::move(file)) : nullptr;
}

std::unique_ptr<RecordFile2> openSelection(rt::FileSystem& files) {
    auto file = files.open(kSelectionFile);
    return file ? std::make_unique<RecordFile2>(std::move(file)) : nullptr;
}

// Bag balls from record 2 on: the first value outside 1..49 ends the list, a repeat is skipped.
void readBag(RecordFile2& file, std::int16_t count, Main& main) {
    std::bitset<50> seen;
    std::vector<std::int16_t> balls;
    for (std::int16_t k = 1; k <= count; ++k) {
        // Record 1 holds the count, so ball k is in record k + 1.
        const std::int16_t ball = file.get(k + 1);
        if (!isBall(ball))
            break;
        if (!seen.test(static_cast<std::size_t>(ball))) {
            seen.set(static_cast<std::size_t>(ball));
            balls.push_back(ball);
        }
    }
    main.setBag(balls);
}

// Banko balls from record 52 on: values outside 1..49 and repeats are dropped.
void readBanko(RecordFile2& file, std::int16_t count, Main& main) {
    std::bitset<50> seen;
    std::vector<std::int16_t> balls;
    // A count outside 1..5 is not cut down but gives no banko balls at all: with 6 stored, the
    // selection comes out empty.
    if (count >= 1 && count <= 5) {
        for (std::int16_t k = 1; k <= count; ++k) {
            const std::int16_t ball = file.get(kBankoRecord + k);
            if (isBall(ball) && !seen.test(static_cast<std::size_t>(ball))) {
                seen.set(static_cast<std::size_t>(ball));
                balls.push_back(ball);
            }
        }
    }
    main.setBanko(balls);
}

} // namespace

bool saveBag(rt::FileSystem& files, std::span<const std::int16_t> balls) {
    auto file = openSelection(files);
    if (!file)
        return false;
    const auto count = static_cast<std::int16_t>(std::min<std::size_t>(balls.size(), 49));
    bool ok = file->put(1, count);
    // put() stands before ok so that one failed write does not stop the ones after it.
    for (std::int16_t k = 1; k <= count; ++k)
        ok = file->put(k + 1, balls[static_cast<std::size_t>(k - 1)]) && ok;
    // Zeros over the rest of the section remove the balls of a longer bag saved earlier: with 6
    // balls, records 8..50 are cleared.
    for (std::int16_t r = count + 2; r <= kBagSection; ++r)
        ok = file->put(r, 0) && ok;
    return file->close() && ok;
}

bool saveBanko(rt::FileSystem& files, const Main& main) {
    auto file = openSelection(files);
    if (!file)
        return false;
    bool ok = true;
    // Under 2 bytes there is not even a bag count, so the bag section is written as zeros, which
    // stands for an empty bag.
    if (file->bytes() < 2) {
        for (int r = 1; r <= kBagSection; ++r)
            ok = file->put(r, 0) && ok;
    }
    // A file of 2..99 bytes gets zeros in the gap before record 51, as any write past the end.
    const auto banko = main.banko();
    ok = file->put(kBankoRecord, static_cast<std::int16_t>(banko.size())) && ok;
    for (std::size_t k = 0; k < banko.size(); ++k)
        ok = file->put(kBankoRecord + 1 + static_cast<std::int64_t>(k), banko[k]) && ok;
    return file->close() && ok;
}

bool bagEditorCanLoad(const rt::FileSystem& files) {
    return files.exists(kSelectionFile) && files.length(kSelectionFile).value_or(0) >= 3;
}

EditorLoad bagEditorLoad(rt::FileSystem& files, Main& main) {
    auto file = openExisting(files);
    if (!file)
        return {};
    const std::int16_t count = file->get(1);
    EditorLoad result{EditorLoad::Status::Loaded, count};
    // A negative count passes this test, since its product is negative as well, and then empties
    // the bag below.
    if (file->bytes() < 2 * static_cast<std::int64_t>(count)) {
        file->close();
        return {EditorLoad::Status::Damaged, count};
    }
    if (count <= 0 || count >= 50)
        main.BagBalls[0] = 0;
    else
        readBag(*file, count, main);
    file->close();
    main.RemoveBankoFromBag();
    return result;
}

bool bankoEditorCanLoad(const rt::FileSystem& files) {
    return files.exists(kSelectionFile) && files.length(kSelectionFile).value_or(0) >= 102;
}

EditorLoad bankoEditorLoad(rt::FileSystem& files, Main& main) {
    auto file = openExisting(files);
    if (!file)
        return {};
    const std::int16_t count = file->get(kBankoRecord);
    // The balls end at record 51 + count, so 3 balls need 2 * 54 = 108 bytes.
    if (file->bytes() < 2 * (kBankoRecord + static_cast<std::int64_t>(count))) {
        file->close();
        return {EditorLoad::Status::Damaged, count};
    }
    readBanko(*file, count, main);
    file->close();
    main.RemoveBankoFromBag();
    return {EditorLoad::Status::Loaded, count};
}

bool LoadBagFromFile(rt::FileSystem& files, Main& main) {
    auto file = openExisting(files);
    if (!file)
        return false;
    if (file->bytes() <= 2) {
        file->close();
        return false;
    }
    const std::int16_t count = file->get(1);
    // Unlike in the editor's load, a count of 0 or less leaves the bag as it is and returns false;
    // 50 or more empties it in both.
    if (file->bytes() <= 2 * static_cast<std::int64_t>(count) || count <= 0) {
        file->close();
        return false;
    }
    if (count >= 50)
        main.BagBalls[0] = 0;
    else
        readBag(*file, count, main);
    file->close();
    main.RemoveBankoFromBag();
    return true;
}

void LoadBankoFromFile(rt::FileSystem& files, Main& main) {
    auto file = openExisting(files);
    if (file) {
        if (file->bytes() >= 102) {
            const std::int16_t count = file->get(kBankoRecord);
            if (file->bytes() >= 2 * (kBankoRecord + static_cast<std::int64_t>(count)))
                readBanko(*file, count, main);
        }
        file->close();
    }
    // Runs even when no banko balls were read, so the bag still fits the banko balls in memory.
    main.RemoveBankoFromBag();
}

} // namespace core
