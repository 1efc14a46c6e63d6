/*
 * Checks how the bag and the banko balls share VELOKRAN.DAT, a file of 16-bit records. Record 1 is
 * the bag count and records 2 to 50 its balls; record 51 is the banko count, with the banko balls
 * after it. A save writes its own section and must keep the other. Each section has two readers:
 * the editor asks whether it can load and then gets a status, while the other loads quietly and
 * keeps what is in memory if the file does not suit. The tests write exact bytes, run a reader on
 * a prepared Main and look at what it holds.
 */
#include "core/SelectionFile.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testing_support;
using Status = core::EditorLoad::Status;

// The file as 16-bit records, record 1 first.
std::vector<std::int16_t> records(const TempDir& dir) {
    // The low byte comes first. An odd last byte would be ignored, since a record needs both of
    // its bytes.
    const auto bytes = readBytes(dir.path() / "VELOKRAN.DAT");
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return out;
}

// The size is given apart from the values, so a file can be longer than its contents or cut short.
// Extra bytes are zero, and values that do not fit are dropped: 104 bytes hold records 1 to 52.
void writeRecords(const TempDir& dir, const std::vector<std::int16_t>& values, std::size_t bytes) {
    std::vector<unsigned char> raw(bytes, 0);
    for (std::size_t i = 0; i < values.size() && 2 * i + 1 < bytes; ++i) {
        // Masking the bytes also works for negative values: -3 is stored as FD FF and reads back
        // as -3.
        raw[2 * i] = static_cast<unsigned char>(values[i] & 0xFF);
        raw[2 * i + 1] = static_cast<unsigned char>((values[i] >> 8) & 0xFF);
    }
    writeBytes(dir.path() / "VELOKRAN.DAT", raw);
}

std::vector<std::int16_t> list(std::span<const std::int16_t> s) {
    return {s.begin(), s.end()};
}

TEST(SelectionFile, BankoAndBagSavesKeepEachOthersSection) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    core::Main m;
    const std::int16_t banko[] = {7, 21};
    m.setBanko(banko);
    ASSERT_TRUE(core::saveBanko(files, m));
    auto r = records(dir);
    ASSERT_EQ(r.size(), 53u); // 106 bytes
    // With no bag saved yet, the bag section is filled with zeros, so that the banko count lands
    // on record 51.
    EXPECT_EQ(std::count(r.begin(), r.begin() + 50, 0), 50);
    EXPECT_EQ((std::vector<std::int16_t>(r.begin() + 50, r.end())),
              (std::vector<std::int16_t>{2, 7, 21}));

    const std::int16_t bag[] = {3, 9, 12};
    ASSERT_TRUE(core::saveBag(files, bag));
    r = records(dir);
    ASSERT_EQ(r.size(), 53u);
    EXPECT_EQ((std::vector<std::int16_t>(r.begin(), r.begin() + 4)),
              (std::vector<std::int16_t>{3, 3, 9, 12}));
    // A count and three balls leave 46 records of the section, which are zero.
    EXPECT_EQ(std::count(r.begin() + 4, r.begin() + 50, 0), 46);
    EXPECT_EQ((std::vector<std::int16_t>(r.begin() + 50, r.end())),
              (std::vector<std::int16_t>{2, 7, 21}));

    const std::int16_t five[] = {1, 2, 3, 4, 5};
    m.setBanko(five);
    ASSERT_TRUE(core::saveBanko(files, m));
    const std::int16_t one[] = {40};
    m.setBanko(one);
    ASSERT_TRUE(core::saveBanko(files, m));
    r = records(dir);
    ASSERT_EQ(r.size(), 56u); // 112 bytes: the longest save stays
    // The shorter save overwrites two records and leaves 2, 3, 4 and 5 from the longer one behind.
    // They do no harm because the count of 1 ends the reading at 40.
    EXPECT_EQ((std::vector<std::int16_t>(r.begin() + 50, r.end())),
              (std::vector<std::int16_t>{1, 40, 2, 3, 4, 5}));
    core::Main loaded;
    core::LoadBankoFromFile(files, loaded);
    EXPECT_EQ(list(loaded.banko()), (std::vector<std::int16_t>{40}));
}

// The count and 49 balls fill the 50 records exactly, so the file ends where the banko section
// would begin. The banko reader then leaves the ball already in memory alone.
TEST(SelectionFile, AFullBagHasNoPaddingAndNoBankoSection) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    std::vector<std::int16_t> all;
    for (std::int16_t k = 1; k <= 49; ++k)
        all.push_back(k);
    ASSERT_TRUE(core::saveBag(files, all));
    const auto r = records(dir);
    ASSERT_EQ(r.size(), 50u);
    EXPECT_EQ(r[0], 49);
    EXPECT_EQ(r[49], 49);
    EXPECT_FALSE(core::bankoEditorCanLoad(files));
    core::Main m;
    const std::int16_t banko[] = {5};
    m.setBanko(banko);
    core::LoadBankoFromFile(files, m);
    EXPECT_EQ(list(m.banko()), (std::vector<std::int16_t>{5}));
}

struct BagCase {
    const char* what;
    std::vector<std::int16_t> records;
    // The size of the file on disk, whatever the number of records listed above.
    std::size_t bytes;
    std::vector<std::int16_t> bankoInMemory;
    Status editorStatus;
    std::vector<std::int16_t> editorBag; // the bag after the editor's load
    bool mainPasses;                     // LoadBagFromFile takes the file
    std::vector<std::int16_t> mainBag;   // the bag after LoadBagFromFile
};

// For a count of N the editor is content with 2N bytes, while LoadBagFromFile wants more than 2N
// and a count above 0. Three records in 6 bytes show the difference: the editor reads the two
// balls that are there, the other reader refuses. The same rule splits the rows with count 50,
// where 100 bytes are refused and 102 accepted. When a file is refused, the bag must still be the
// one from before.
TEST(SelectionFile, TheTwoBagReadersDifferAsTheyShould) {
    const std::vector<std::int16_t> before{11, 12, 13, 14, 15, 16};
    const BagCase cases[] = {
        {"count 0 in a 100-byte file", {0}, 100, {}, Status::Loaded, {}, false, before},
        {"count 30 in a 40-byte file", {30}, 40, {}, Status::Damaged, before, false, before},
        {"a ball outside 1..49 ends the list",
         {5, 4, 8, 0, 15, 22},
         100,
         {},
         Status::Loaded,
         {4, 8},
         true,
         {4, 8}},
        {"banko balls leave the bag",
         {3, 3, 7, 9},
         100,
         {7, 21},
         Status::Loaded,
         {3, 9},
         true,
         {3, 9}},
        {"a repeated ball is taken once",
         {4, 5, 5, 6, 5},
         100,
         {},
         Status::Loaded,
         {5, 6},
         true,
         {5, 6}},
        {"count 50 or more empties the bag", {50}, 102, {}, Status::Loaded, {}, true, {}},
        {"count 50 in a file of exactly 100 bytes",
         {50},
         100,
         {},
         Status::Loaded,
         {},
         false,
         before},
        {"exactly 2N bytes: the editor reads, the main window does not",
         {3, 1, 2},
         6,
         {},
         Status::Loaded,
         {1, 2},
         false,
         before},
        {"a negative count", {-3}, 100, {}, Status::Loaded, {}, false, before},
    };
    for (const auto& c : cases) {
        TempDir dir;
        rt::DiskFileSystem files(dir.path());
        writeRecords(dir, c.records, c.bytes);
        for (bool editor : {true, false}) {
            // A fresh object for each reader, so that the second does not start from what the
            // first loaded.
            core::Main m;
            m.setBag(before);
            m.setBanko(c.bankoInMemory);
            if (editor) {
                // This holds for the damaged rows too: the damage comes to light in the load, not
                // in this question.
                ASSERT_TRUE(core::bagEditorCanLoad(files)) << c.what;
                EXPECT_EQ(core::bagEditorLoad(files, m).status, c.editorStatus) << c.what;
                EXPECT_EQ(list(m.bag()), c.editorBag) << c.what;
            } else {
                EXPECT_EQ(core::LoadBagFromFile(files, m), c.mainPasses) << c.what;
                EXPECT_EQ(list(m.bag()), c.mainBag) << c.what;
            }
        }
        EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.DAT").size(), c.bytes)
            << "a reader changed the file";
    }
}

// The file must hold 102 bytes and 2 more for each banko ball counted: two balls need 106, so 104
// is damaged and memory keeps its ball. Unlike in the bag, a ball out of range does not end the
// list but is passed over, so {60, 8, -2} gives 8.
TEST(SelectionFile, BankoReadersShareTheSizeTestAndRepairDamage) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> banko; // records 51.. of a file
        std::size_t bytes;
        Status status;
        std::vector<std::int16_t> result;
    };
    const std::vector<std::int16_t> before{30};
    const Case cases[] = {
        {"too short for its count", {2, 7}, 104, Status::Damaged, before},
        {"two balls", {2, 7, 21}, 106, Status::Loaded, {7, 21}},
        {"count 6 empties", {6, 1, 2, 3, 4, 5, 6}, 114, Status::Loaded, {}},
        {"count 0 empties", {0}, 102, Status::Loaded, {}},
        {"equal banko balls are taken once", {3, 9, 9, 4}, 108, Status::Loaded, {9, 4}},
        {"a ball outside 1..49 is dropped", {3, 60, 8, -2}, 108, Status::Loaded, {8}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        rt::DiskFileSystem files(dir.path());
        // The first 50 records form a valid bag section, so that just the banko part varies.
        std::vector<std::int16_t> all(50, 0);
        all[0] = 3;
        all[1] = 7;
        all[2] = 8;
        all[3] = 9;
        all.insert(all.end(), c.banko.begin(), c.banko.end());
        writeRecords(dir, all, c.bytes);
        core::Main editor;
        editor.setBanko(before);
        ASSERT_TRUE(core::bankoEditorCanLoad(files)) << c.what;
        EXPECT_EQ(core::bankoEditorLoad(files, editor).status, c.status) << c.what;
        EXPECT_EQ(list(editor.banko()), c.result) << c.what;
        core::Main quiet;
        quiet.setBanko(before);
        // 30 is the banko ball in memory. In the damaged row it stays so, and the bag must still
        // be free of it after the load.
        const std::int16_t bag[] = {7, 8, 9, 30};
        quiet.setBag(bag);
        core::LoadBankoFromFile(files, quiet);
        EXPECT_EQ(list(quiet.banko()), c.result) << c.what;
        for (auto ball : quiet.bag())
            EXPECT_FALSE(quiet.isBanko(ball)) << c.what;
        // A column may be impossible because there are too few balls, but not because the load
        // left repeats or balls out of range behind.
        EXPECT_TRUE(quiet.canFillColumn() || quiet.BagBalls[0] + quiet.BankoBalls[0] < 6) << c.what;
    }
}

TEST(SelectionFile, NoFileMeansSilenceAndAFailedSaveIsReported) {
    TempDir dir;
    rt::DiskFileSystem disk(dir.path());
    EXPECT_FALSE(core::bagEditorCanLoad(disk));
    EXPECT_FALSE(core::bankoEditorCanLoad(disk));
    core::Main m;
    // With no file, false is the whole answer; the check further down makes sure that looking for
    // the file does not create it.
    EXPECT_FALSE(core::LoadBagFromFile(disk, m));
    core::LoadBankoFromFile(disk, m);
    EXPECT_FALSE(disk.exists(core::kSelectionFile)) << "a reader created the file";

    // Closing counts as well as opening and writing, because a write held back until then may fail
    // there and the save would be lost unnoticed.
    for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Close}) {
        FailingFiles failing(disk);
        failing.failNth(op, 1);
        const std::int16_t bag[] = {1, 2, 3};
        EXPECT_FALSE(core::saveBag(failing, bag));
        // Armed once more, so that the second save meets a failure of its own.
        failing.failNth(op, 1);
        EXPECT_FALSE(core::saveBanko(failing, m));
    }
}

} // namespace
