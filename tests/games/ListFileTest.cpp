/*
 * Checks how a game's columns are kept in a list file: a 64-byte header followed by records with
 * one byte per ball. Lists are written and read back through a disk file system on a temporary
 * directory, so the tests can also look at the raw bytes and damage them. Writing returns an empty
 * string or the reason for a refusal, and a refused write must leave the existing file alone.
 * Reading returns the columns together with an error and separate marks for a missing file and a
 * torn end.
 */
#include "games/ListFile.h"

#include "TempDir.h"
#include "core/ColumnFile.h"

#include <gtest/gtest.h>

namespace games {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// Picks by position, so these tests depend on the order of the built-in list.
const Game& game(std::size_t i) {
    return builtInGames()[i];
}
const Game& sans() {
    return game(3);
}
const Game& onNumara() {
    return game(4);
}

// Makes five balls in a row from first, which may be 30 at most in a drum of 34. The second ball
// counts from 1 and is stored as a bit, so ball 14 sets bit 13.
Column sansColumn(int first, int second) {
    Column c;
    for (int b = first; b < first + 5; ++b)
        c.main |= Mask::ball(b);
    c.second = std::uint64_t{1} << (second - 1);
    return c;
}

TEST(ListFile, EachGameKeepsItsFilesAndSixOfFortyNineItsOwn) {
    EXPECT_EQ(listFileName(defaultGame()), "VELOKRAN.LST");
    EXPECT_EQ(listBackupName(defaultGame()), "VELOKRAN.OLD");
    EXPECT_EQ(archiveFileName(defaultGame()), "VELOKRAN.CKL");
    EXPECT_EQ(priceFileName(defaultGame()), "VELOKRAN.FYT");
    EXPECT_EQ(listFileName(sans()), "VKSANS.LST");
    EXPECT_EQ(archiveFileName(game(2)), "VKCILGIN.CKL");

    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    // The refusal has to come before a file is created, which the next line checks.
    EXPECT_NE(writeList(files, defaultGame(), {}).find("yalnız 6/49"), std::string::npos);
    EXPECT_FALSE(files.exists("VELOKRAN.LST"));
}

TEST(ListFile, WritesAndAppendsRecordsOfTheGamesWidth) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    const std::vector<Column> first = {sansColumn(1, 14), sansColumn(30, 1)};
    ASSERT_EQ(writeList(files, sans(), first), "");
    // A Şans Topu record takes 5 + 1 bytes, so two columns make 64 + 12 = 76.
    EXPECT_EQ(readBytes(dir.path() / "VKSANS.LST").size(), 64u + 2 * 6);
    const std::vector<Column> more = {sansColumn(7, 7)};
    ASSERT_EQ(writeList(files, sans(), more, ListWrite::Append), "");
    const auto bytes = readBytes(dir.path() / "VKSANS.LST");
    ASSERT_EQ(bytes.size(), 64u + 3 * 6);
    // Balls are stored as ascending numbers, and the second drum as its ball number 14, not as the
    // mask held in memory.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 64, bytes.begin() + 70),
              (std::vector<unsigned char>{1, 2, 3, 4, 5, 14}));
    // The backup keeps the list as it stood before the append, with two records.
    EXPECT_EQ(readBytes(dir.path() / "VKSANS.OLD").size(), 64u + 2 * 6);

    const ListRead read = readList(files, sans());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.columns, (std::vector<Column>{first[0], first[1], more[0]}));

    // Ten balls above 64 in one record of ten bytes.
    Column high;
    for (int b = 71; b <= 80; ++b)
        high.main |= Mask::ball(b);
    ASSERT_EQ(writeList(files, onNumara(), std::vector<Column>{high}), "");
    EXPECT_EQ(readList(files, onNumara()).columns, std::vector<Column>{high});
    EXPECT_TRUE(readList(files, game(1)).missing);
}

TEST(ListFile, BadListsAreRefusedWithTheirReason) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    ASSERT_EQ(writeList(files, sans(), std::vector<Column>{sansColumn(1, 2), sansColumn(3, 4)}),
              "");
    const auto good = readBytes(dir.path() / "VKSANS.LST");
    // Starts from the good bytes each time, so damage does not add up, and reads at once because
    // the next variant overwrites the same file.
    const auto variant = [&](auto change) {
        auto bytes = good;
        change(bytes);
        writeBytes(dir.path() / "VKSANS.LST", bytes);
        return readList(files, sans());
    };
    using Bytes = std::vector<unsigned char>;
    // Offsets count from the 64-byte header, and messages number columns from 1. Writing 1 at 64 +
    // 2 turns 1, 2, 3, 4, 5 into 1, 2, 1, 4, 5; 64 + 6 + 5 is the second ball of column 2, where
    // 15 is past 14.
    const std::vector<std::pair<ListRead, std::string>> cases = {
        {variant([](Bytes& b) { b[0] = 'X'; }), "bir oyun listesi değil"},
        {variant([](Bytes& b) { b.resize(40); }), "bir oyun listesi değil"},
        {variant([](Bytes& b) { b[8] = 2; }), "daha yeni bir sürümüyle"},
        {variant([](Bytes& b) { b[64 + 2] = 1; }), "1. kolon bozuk"},
        {variant([](Bytes& b) { b[64 + 6 + 5] = 15; }), "2. kolon bozuk"},
        {variant([](Bytes& b) { b[64 + 6 + 4] = 35; }), "2. kolon bozuk"},
    };
    for (const auto& [read, fragment] : cases) {
        EXPECT_NE(read.error.find(fragment), std::string::npos) << read.error;
        EXPECT_TRUE(read.columns.empty());
    }

    // A list of one game opened as another, even one of the same shape.
    writeBytes(dir.path() / "VKSANS.LST", good);
    // Records of 6/60 are six bytes wide as well, so the file size cannot tell the two games
    // apart.
    ASSERT_TRUE(files.copy("VKSANS.LST", "VKSUPER.LST"));
    EXPECT_NE(
        readList(files, game(1))
            .error.find(
                "'Şans Topu 5/34 + 1/14' oyununun listesi; 'Süper Loto 6/60' oyununda açılamaz"),
        std::string::npos);
    // Only the name differs here, so the name alone must be enough to refuse the list.
    Game renamed = sans();
    renamed.name = "Şans Topu Başka";
    EXPECT_NE(readList(files, renamed, "VKSANS.LST").error.find("oyununun listesi"),
              std::string::npos);

    // A torn tail reads the whole records and refuses an append before anything is written.
    auto torn = good;
    // One stray byte makes 77, two whole records and the start of a third. Appending there would
    // put new records out of step with the six-byte grid.
    torn.push_back(9);
    writeBytes(dir.path() / "VKSANS.LST", torn);
    const ListRead read = readList(files, sans());
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.torn);
    EXPECT_EQ(read.columns.size(), 2u);
    EXPECT_NE(writeList(files, sans(), std::vector<Column>{sansColumn(5, 5)}, ListWrite::Append)
                  .find("tam kayıtlardan"),
              std::string::npos);
    EXPECT_EQ(readBytes(dir.path() / "VKSANS.LST"), torn);

    // Columns that do not fit the game, and more than a list holds, leave the list as it was.
    EXPECT_NE(
        writeList(files, sans(), std::vector<Column>{Column{Mask::ball(1), 1}}).find("1. kolon"),
        std::string::npos);
    // One column above the limit: 32,768 valid ones, so their number is the only reason to refuse
    // them.
    const std::vector<Column> tooMany(static_cast<std::size_t>(core::kMaxListColumns) + 1,
                                      sansColumn(1, 1));
    EXPECT_NE(writeList(files, sans(), tooMany).find("en çok 32767"), std::string::npos);
    // Both refused writes would have replaced the file, yet it still holds the torn bytes from
    // above.
    EXPECT_EQ(readBytes(dir.path() / "VKSANS.LST"), torn);
}

} // namespace
} // namespace games
