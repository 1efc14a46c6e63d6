/*
 * Exercises the archive of draws in memory, as CSV text and on disk. Draws go in through insert or
 * replace, fromCsv sorts lines into draws and damaged ones, and toCsv writes the draws by number
 * with the damaged lines after them. saveArchive goes through a work file that is renamed over the
 * archive, so some tests wrap the disk in a file system that fails at a chosen step and then look
 * at what is left behind. The later tests pick draws by scope and repeat the round trip for games
 * with a Joker or a second drum.
 */
#include "draws/Archive.h"
#include "core/TextFile.h"

#include "DrawsFixture.h"

#include "FailingFiles.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <sys/stat.h>

namespace {

using namespace draws_testing;

using namespace testing_support;

TEST(Archive, SavesAndReadsBackItsCsv) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    draws::Archive a;
    // Draw 2 goes in before draw 1 and with its balls unsorted; the file must show the draws by
    // number and the balls ascending. A draw without a date, such as the next one, leaves its date
    // field empty.
    ASSERT_TRUE(a.insert({2, {2026, 12, 18}, mask({45, 3, 14, 22, 31, 40})}));
    ASSERT_TRUE(a.insert({1, {}, mask({1, 2, 3, 4, 5, 6})}));
    // Number 2 is taken, so this is refused although the balls differ, and the saved text must
    // show no trace of it.
    EXPECT_FALSE(a.insert({2, {}, mask({1, 2, 3, 4, 5, 7})}));
    ASSERT_EQ(draws::saveArchive(files, a), "");
    EXPECT_EQ(readText(dir.path() / "VELOKRAN.CKL"),
              "no;tarih;t1;t2;t3;t4;t5;t6\n1;;1;2;3;4;5;6\n2;2026-12-18;3;14;22;31;40;45\n");
    EXPECT_FALSE(files.exists(draws::kArchiveWorkFile));
    const auto loaded = draws::loadArchive(files);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.archive.draws(), a.draws());
}

TEST(Archive, ReportsAndKeepsLinesEditedIntoNonsense) {
    const std::string text = "no;tarih;t1;t2;t3;t4;t5;t6\n"
                             "1;2026-12-11;1;2;3;4;5;6\n"
                             "2;2026-12-18;3;14;22;31;40;99\n"
                             "bozuk satır\n"
                             "1;2026-12-25;7;8;9;10;11;12\n"
                             "3;2026-13-01;7;8;9;10;11;12\n";
    const auto a = draws::Archive::fromCsv(text);
    ASSERT_EQ(a.draws().size(), 1u);
    ASSERT_EQ(a.damaged().size(), 4u);
    EXPECT_EQ(a.damaged()[0].line, 3);
    EXPECT_EQ(a.damaged()[0].reason, draws::Refusal::OutOfRange);
    EXPECT_EQ(a.damaged()[2].reason, draws::Refusal::Conflict);
    EXPECT_EQ(a.damaged()[3].reason, draws::Refusal::BadDate);
    // Saving writes the damaged lines back as they were.
    const std::string csv = a.toCsv();
    EXPECT_NE(csv.find("bozuk satır\n"), std::string::npos);
    EXPECT_NE(csv.find("2;2026-12-18;3;14;22;31;40;99\n"), std::string::npos);
}

// A line ending in two carriage returns still holds its draw, and the archive reads back the
// same after it is written.
TEST(Archive, ALineWithAStrayCarriageReturnReadsTheSameWrittenBack) {
    const std::string text = "no;tarih;t1;t2;t3;t4;t5;t6\n"
                             "2;;3\n"
                             "2;2026-12-18;1;2;3;4;5;19\r\r\n"
                             "\x92 515\r\r \n";
    const auto a = draws::Archive::fromCsv(text);
    ASSERT_EQ(a.draws().size(), 1u);
    // The short line above it in the text also begins with 2. A damaged line does not take up its
    // number, so the good draw 2 is no conflict.
    EXPECT_EQ(a.draws()[0].number, 2);
    EXPECT_EQ(a.damaged().size(), 2u);
    const auto again = draws::Archive::fromCsv(a.toCsv());
    EXPECT_EQ(again.draws(), a.draws());
    EXPECT_EQ(again.damaged().size(), a.damaged().size());
}

// Old Mac files end their lines in a lone carriage return: such an archive shows its draws and
// its damaged lines, and a save keeps every one of them.
TEST(Archive, ReadsAndKeepsAnArchiveOfCarriageReturnLines) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    writeText(dir.path() / "VELOKRAN.CKL", "no;tarih;t1;t2;t3;t4;t5;t6\r"
                                           "1;2026-12-11;1;2;3;4;5;6\r"
                                           "2;2026-12-18;3;14;22;31;40;45\r"
                                           "bozuk satır\r");
    auto load = draws::loadArchive(files);
    ASSERT_EQ(load.error, "");
    ASSERT_EQ(load.archive.draws().size(), 2u);
    ASSERT_EQ(load.archive.damagedCount(), 1);
    EXPECT_EQ(load.archive.damaged()[0].line, 4);
    ASSERT_TRUE(load.archive.insert({3, {2026, 12, 25}, mask({7, 8, 9, 10, 11, 12})}));
    ASSERT_EQ(draws::saveArchive(files, load.archive), "");
    EXPECT_EQ(readText(dir.path() / "VELOKRAN.CKL"),
              "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-11;1;2;3;4;5;6\n"
              "2;2026-12-18;3;14;22;31;40;45\n3;2026-12-25;7;8;9;10;11;12\nbozuk satır\n");
}

// Only a line of column names is passed over as the heading; any other first line is a draw or
// a damaged line, kept like every other.
TEST(Archive, TakesOnlyColumnNamesForTheHeading) {
    struct Case {
        const char* first;
        bool damaged;
    };
    const Case cases[] = {
        {"no;tarih;t1;t2;t3;t4;t5;t6", false},
        {"NO;TARİH;T1;T2;T3;T4;T5;T6", false},
        {"no;2026-12-04;1;2;3;4;5;6", true},
        {"no;tarih;t1;t2;t3;t4;t5;t6;5;12;17;23;38;41", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const auto a = draws::Archive::fromCsv(std::string(c.first) + "\n1;;1;2;3;4;5;6\n");
        EXPECT_EQ(a.draws().size(), 1u);
        ASSERT_EQ(a.damagedCount(), c.damaged ? 1 : 0);
        if (c.damaged) {
            EXPECT_EQ(a.damaged()[0].line, 1);
            EXPECT_NE(a.toCsv().find(std::string(c.first) + "\n"), std::string::npos);
        }
    }
}

// Every damaged line is written back, however many there are; only the first are named.
TEST(Archive, KeepsEveryDamagedLineAndNamesTheFirst) {
    std::string text = "no;tarih;t1;t2;t3;t4;t5;t6\n1;;1;2;3;4;5;6\n";
    for (int i = 0; i < 250; ++i)
        text += "bozuk " + std::to_string(i) + "\n";
    const auto a = draws::Archive::fromCsv(text);
    EXPECT_EQ(a.damagedCount(), 250);
    // The list stops at core::kNamedRefusals while damagedCount() goes on to 250. Code that needs
    // the number of damaged lines must take the count, not the size of the list.
    EXPECT_EQ(a.damaged().size(), core::kNamedRefusals);
    // The text can come back byte for byte because it already has the order a save uses: heading,
    // draws, then damaged lines in the order they were read.
    EXPECT_EQ(a.toCsv(), text);
    EXPECT_EQ(draws::Archive::fromCsv(a.toCsv()).damagedCount(), 250);
}

// A user who may read the archive but not write it (a 0444 file in a 0555 folder) sees its
// draws; nothing is created by reading.
TEST(Archive, AReadOnlyArchiveInAReadOnlyFolderShowsItsDraws) {
    // Root passes over permission bits, so the modes set below mean something only while this is
    // active. It has to stay alive until the last read.
    support::ObeyFilePermissions asUser;
    ASSERT_TRUE(asUser.active());
    TempDir dir;
    writeText(dir.path() / "VELOKRAN.CKL", "no;tarih;t1;t2;t3;t4;t5;t6\n1;;1;2;3;4;5;6\n");
    ::chmod((dir.path() / "VELOKRAN.CKL").c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    rt::DiskFileSystem files(dir.path());
    const auto load = draws::loadArchive(files);
    EXPECT_EQ(load.error, "");
    EXPECT_EQ(load.archive.draws().size(), 1u);
    EXPECT_EQ(core::readTextAt(dir.path() / "VELOKRAN.CKL").error, "");
    ::chmod(dir.path().c_str(), 0755);

    // The folder is writable again by now, so a read that created its file would succeed and be
    // caught by the exists check.
    const auto missing = core::readText(files, "YOK.CSV");
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "YOK.CSV"));
}

// A FIFO, a device or a folder chosen for an import is named as no plain file, not as missing,
// and a FIFO without a writer does not hold the program.
TEST(Archive, TellsAFileThatIsNoPlainFileFromAMissingOne) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.path() / "klasor");
    for (const auto& path :
         {dir.path() / "fifo", std::filesystem::path("/dev/zero"), dir.path() / "klasor"}) {
        SCOPED_TRACE(path.string());
        // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never
        // reaches an end. Reading on a thread of its own lets wait_for notice after ten seconds
        // that the call has not returned. The lambda may hold path by reference because the result
        // is fetched within the same turn of the loop.
        auto read = std::async(std::launch::async, [&] { return core::readTextAt(path); });
        ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        const core::TextRead text = read.get();
        EXPECT_FALSE(text.missing);
        EXPECT_NE(text.error.find("sıradan bir dosya değil"), std::string::npos) << text.error;
    }
    EXPECT_EQ(core::readTextAt(dir.path() / "yok.csv").error, "Dosya bulunamadı.");
}

TEST(Archive, AFailedSaveLeavesTheOldFile) {
    TempDir dir;
    rt::DiskFileSystem disk(dir.path());
    draws::Archive a;
    a.insert({1, {}, mask({1, 2, 3, 4, 5, 6})});
    ASSERT_EQ(draws::saveArchive(disk, a), "");
    const auto before = readBytes(dir.path() / "VELOKRAN.CKL");
    // The archive in memory now has two draws and the file one, so a save that got through would
    // change the bytes compared below.
    a.insert({2, {}, mask({1, 2, 3, 4, 5, 7})});
    // Each turn breaks one step of the save, with a fresh wrapper so that the count starts again
    // at the first call. Whichever step fails, the old bytes must remain and the work file must be
    // gone, or the next turn would start from a different folder.
    for (FileOp op : {FileOp::Create, FileOp::Write, FileOp::Close, FileOp::Rename}) {
        FailingFiles failing(disk);
        failing.failNth(op, 1);
        // The step that failed, with the system's reason.
        EXPECT_NE(draws::saveArchive(failing, a).find(" (failed on purpose)."), std::string::npos);
        EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.CKL"), before);
        EXPECT_FALSE(disk.exists(draws::kArchiveWorkFile));
    }
}

// A disk that fills up when the buffered work file is flushed at its close.
class FullAtClose final : public rt::FileSystem {
public:
    // Keeps a reference and owns nothing, so the wrapped file system must outlive this one. Calls
    // go straight through, except that create wraps the file it returns.
    explicit FullAtClose(rt::FileSystem& real) : real_(real) {}
    bool exists(std::string_view n) const override { return real_.exists(n); }
    std::optional<std::int64_t> length(std::string_view n) const override {
        return real_.length(n);
    }
    bool remove(std::string_view n) override { return real_.remove(n); }
    bool rename(std::string_view a, std::string_view b) override { return real_.rename(a, b); }
    bool copy(std::string_view a, std::string_view b) override { return real_.copy(a, b); }
    bool writable(std::string_view n) const override { return real_.writable(n); }
    std::unique_ptr<rt::File> openRead(std::string_view n) override { return real_.openRead(n); }
    std::unique_ptr<rt::File> open(std::string_view n) override { return real_.open(n); }
    // Files from open and openRead come back unwrapped, so the failure is limited to newly created
    // ones. A null from the real create is passed on instead of being wrapped, which would crash
    // at the first call on it.
    std::unique_ptr<rt::File> create(std::string_view n) override {
        auto file = real_.create(n);
        return file ? std::make_unique<Full>(std::move(file)) : nullptr;
    }

private:
    // Owns the real file. Reads and writes pass through with their true results, so the save has
    // no sign of trouble before it closes the file.
    struct Full final : rt::File {
        explicit Full(std::unique_ptr<rt::File> f) : real(std::move(f)) {}
        std::int64_t size() const override { return real->size(); }
        bool read(std::int64_t at, std::span<std::byte> out) override {
            return real->read(at, out);
        }
        bool write(std::int64_t at, std::span<const std::byte> data) override {
            return real->write(at, data);
        }
        // The real file is closed first, so that its handle is released although a failure is
        // reported. The error is set after that, to be the last one stored when the caller asks
        // for the reason. Returning false must stop the save before its rename.
        bool close() override {
            real->close();
            rt::setFileError(std::strerror(ENOSPC));
            return false;
        }
        std::unique_ptr<rt::File> real;
    };
    rt::FileSystem& real_;
};

TEST(Archive, AFullDiskAtTheCloseIsToldAsAFullDisk) {
    TempDir dir;
    rt::DiskFileSystem disk(dir.path());
    FullAtClose full(disk);
    draws::Archive a;
    a.insert({1, {}, mask({1, 2, 3, 4, 5, 6})});
    // The system's text for ENOSPC is told in Turkish as "disk dolu". There was no archive before,
    // so none may appear, and the half-made work file must go as well.
    EXPECT_EQ(draws::saveArchive(full, a), "Yeni dosya yazılıp yerine konamadı (disk dolu).");
    EXPECT_FALSE(disk.exists("VELOKRAN.CKL"));
    EXPECT_FALSE(disk.exists(draws::kArchiveWorkFile));
}

TEST(Archive, ASaveOrAnExportOverALinkIsRefusedAndNamed) {
    TempDir dir, outside;
    rt::DiskFileSystem disk(dir.path());
    writeBytes(outside.path() / "victim", {1, 2, 3});
    // Both links lead to a file in another folder. Writing through either would change victim,
    // which is why its bytes are compared at the end. The archive save and the export take
    // different routes, so each is tried.
    for (const char* link : {"VELOKRAN.CKL", "rapor.csv"})
        std::filesystem::create_symlink(outside.path() / "victim", dir.path() / link);
    draws::Archive a;
    a.insert({1, {}, mask({1, 2, 3, 4, 5, 6})});
    EXPECT_EQ(draws::saveArchive(disk, a), rt::notPlainFileText("VELOKRAN.CKL"));
    EXPECT_EQ(core::writeTextAt(dir.path() / "rapor.csv", "1;2;3;4;5;6\n"),
              rt::notPlainFileText("rapor.csv"));
    EXPECT_EQ(readBytes(outside.path() / "victim"), (std::vector<unsigned char>{1, 2, 3}));
}

TEST(Archive, ReplaceRefusesToClashWithAnotherDraw) {
    draws::Archive a;
    a.insert({1, {2026, 12, 11}, mask({1, 2, 3, 4, 5, 6})});
    a.insert({2, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 7})});
    // Draw 2 may not take number 1 here, nor the date 11 December in the next call, since both
    // belong to draw 1.
    EXPECT_FALSE(a.replace(2, {1, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 7})}));
    EXPECT_FALSE(a.replace(2, {2, {2026, 12, 11}, mask({1, 2, 3, 4, 5, 7})}));
    // Keeping 18 December is no clash, because that date belongs to the very draw being replaced.
    // The number may change in the same call.
    EXPECT_TRUE(a.replace(2, {5, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 8})}));
    // One more than the highest number in the archive: 5 gives 6. Once 5 is removed the highest is
    // 1, so the answer falls back to 2 and a removed number can be handed out again.
    EXPECT_EQ(a.nextNumber(), 6);
    EXPECT_TRUE(a.remove(5));
    EXPECT_EQ(a.nextNumber(), 2);
}

TEST(Archive, RefusesAFileThatIsNoText) {
    TempDir dir;
    // Begins like the heading, but the control bytes make it no text. The load then reports an
    // error and an empty archive, where a text file with bad lines would load without an error and
    // list them as damaged.
    writeBytes(dir.path() / "VELOKRAN.CKL", {'n', 'o', 0, 1, 2});
    rt::DiskFileSystem files(dir.path());
    const auto loaded = draws::loadArchive(files);
    EXPECT_NE(loaded.error, "");
    EXPECT_TRUE(loaded.archive.empty());
}

} // namespace

namespace {

// Takes the low part of each draw's main mask and keeps the order, so that a result can be
// compared with a vector of masks from mask() and a wrong order fails as well as a wrong draw.
std::vector<space::Mask> mains(const std::vector<games::Draw>& drawn) {
    std::vector<space::Mask> out;
    for (const games::Draw& d : drawn)
        out.push_back(d.main.lo);
    return out;
}

TEST(Archive, TakesTheDrawsOfAScopeOldestFirst) {
    draws::Archive a;
    a.insert({1, {2026, 12, 4}, mask({1, 2, 3, 4, 5, 6})});
    a.insert({2, {}, mask({1, 2, 3, 4, 5, 7})});
    a.insert({3, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 8})});
    using S = draws::Scope;
    // A default scope takes the whole archive, the undated draw included.
    EXPECT_EQ(draws::drawsInScope(a, {}).size(), 3u);
    // The last two are draws 2 and 3, still given oldest first. Asking for 10 of 3 draws, as
    // below, is no error and gives the three there are.
    EXPECT_EQ(mains(draws::drawsInScope(a, {S::Last, 2, {}, {}})),
              (std::vector<space::Mask>{mask({1, 2, 3, 4, 5, 7}), mask({1, 2, 3, 4, 5, 8})}));
    EXPECT_EQ(draws::drawsInScope(a, {S::Last, 10, {}, {}}).size(), 3u);
    // Draw 1 of 4 December lies in the range and draw 3 of the 18th is one day past its end. Draw
    // 2 has no date and is left out.
    EXPECT_EQ(mains(draws::drawsInScope(a, {S::Dates, 0, {2026, 12, 1}, {2026, 12, 17}})),
              std::vector<space::Mask>{mask({1, 2, 3, 4, 5, 6})});
}

} // namespace

namespace {

// Each game keeps its archive in a file of its own whose heading names its fields, and reads it
// back with its Joker and its second drum.
TEST(Archive, KeepsAJokerGameAndASecondDrumGameInTheirOwnFiles) {
    struct Case {
        const char* stem;
        draws::Draw draw;
        const char* file;
        const char* text;
    };
    // A draw is given as number, date, main balls, Joker and second drum, with 0 for a part the
    // game does not have. Balls 90 and 34 come first here and must be written last among the main
    // balls, while the Joker or the second drum's ball keeps a column of its own after them.
    const Case cases[] = {
        {"VKCILGIN",
         {1, {2026, 12, 16}, balls({90, 3, 17, 45, 61, 78}), 22, 0},
         "VKCILGIN.CKL",
         "no;tarih;t1;t2;t3;t4;t5;t6;joker\n1;2026-12-16;3;17;45;61;78;90;22\n"},
        {"VKSANS",
         {7, {}, balls({34, 1, 9, 20, 33}), 0, second({14})},
         "VKSANS.CKL",
         "no;tarih;t1;t2;t3;t4;t5;s1\n7;;1;9;20;33;34;14\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        rt::DiskFileSystem files(dir.path());
        const games::Game& game = builtIn(c.stem);
        // The game chosen here decides the file name, the heading and the rules for a line. The
        // same game has to be passed to loadArchive, which otherwise reads the 6 of 49 archive.
        draws::Archive a(game);
        ASSERT_TRUE(a.insert(c.draw));
        ASSERT_EQ(draws::saveArchive(files, a), "") << c.stem;
        EXPECT_EQ(readText(dir.path() / c.file), c.text);
        EXPECT_FALSE(files.exists(draws::kArchiveFile)) << c.stem;
        const auto loaded = draws::loadArchive(files, game);
        EXPECT_EQ(loaded.error, "");
        EXPECT_TRUE(loaded.archive.damaged().empty()) << c.stem;
        EXPECT_EQ(loaded.archive.draws(), a.draws()) << c.stem;
        // 6 of 49 does not see another game's draws.
        EXPECT_TRUE(draws::loadArchive(files).archive.empty()) << c.stem;
    }
}

// A line that is no draw of the archive's game, another game's line among them, is kept and
// named by the game's rule.
TEST(Archive, NamesALineOfAnotherGameByTheRuleOfItsOwn) {
    struct Case {
        const char* stem;
        const char* line;
        const char* reason;
    };
    // Each line breaks one rule of its game. The same numbers can fail differently:
    // 3;14;22;31;40;45 is one number short where a Joker is needed, but out of range where the
    // first drum ends at 34. The last number of a full line is judged as Joker or second drum, so
    // 15 is refused there by the limit of 14.
    const Case cases[] = {
        {"VKCILGIN", "1;;3;14;22;31;40;45", "bir çekilişin 6 ve Joker sayısı olmalı, 6 sayı var"},
        {"VKCILGIN", "2;;1;2;3;4;5;6;3", "Joker (3) çekilen toplardan biri olamaz"},
        {"VKCILGIN", "3;;1;2;3;4;5;91;7", "1..90 dışında bir sayı var"},
        {"VKCILGIN", "4;;1;2;3;4;5;6;0", "Joker 1..90 dışında (0)"},
        {"VKSANS", "1;;3;14;22;31;40;45", "1..34 dışında bir sayı var"},
        {"VKSANS", "2;;1;2;3;4;5;15", "ikinci çekilişin sayısı 1..14 dışında (15)"},
        {"VKSANS", "3;;1;2;3;4;5;6;7", "bir çekilişin 5 + 1 sayısı olmalı, 7 sayı var"},
        {"VKSUPER", "1;;1;2;3;4;5;61", "1..60 dışında bir sayı var"},
        {"VKONNUM", "1;;1;2;3;4;5;6", "22 sayıdan az sayı var"},
        {"VELOKRAN", "1;;1;2;3;4;5;6;7", "6 sayıdan çok sayı var"},
    };
    for (const Case& c : cases) {
        const games::Game& game = builtIn(c.stem);
        // The heading comes from the game itself, so the line under test is the sole damaged one.
        // With no draw to sort before it, the CSV must equal the input.
        const std::string text = draws::Archive(game).header() + "\n" + c.line + "\n";
        const auto a = draws::Archive::fromCsv(text, game);
        EXPECT_TRUE(a.draws().empty()) << c.line;
        ASSERT_EQ(a.damaged().size(), 1u) << c.stem << " " << c.line;
        EXPECT_EQ(draws::reasonText(a.damaged()[0], game), c.reason) << c.stem << " " << c.line;
        EXPECT_EQ(a.toCsv(), text);
    }
}

} // namespace
