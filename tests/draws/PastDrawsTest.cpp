/*
 * Checks how the archive files on disk become the lists of past draws that a column space uses.
 * Each test writes a small CSV into a temporary directory and reads it back through a disk file
 * system: first the 6 of 49 archive as one-word masks, then another game's archive as masks of two
 * words. The result is either the draws, newest first, or a reason that names the file and, for a
 * damaged one, the line. One bad line leaves no draws at all.
 */
#include "draws/PastDraws.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// An empty csv writes no file, so that case stands for a missing archive and not for an empty one.
// The directory is new for each call, and nothing carries over from case to case.
space::PastDraws readArchive(const std::string& csv) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    if (!csv.empty())
        testing_support::writeBytes(dir.path() / "VELOKRAN.CKL",
                                    std::vector<unsigned char>(csv.begin(), csv.end()));
    return draws::pastDraws(files);
}

TEST(PastDraws, GivesTheNewestDrawsFirstAndNamesTheLineThatIsNoDraw) {
    const auto read =
        readArchive("no;tarih;t1;t2;t3;t4;t5;t6\r\n1;2026-12-05;1;2;3;4;5;6\r\n"
                    "3;2026-12-19;44;45;46;47;48;49\r\n\r\n2;2026-12-12;7;8;9;10;11;12\r\n");
    EXPECT_EQ(read.unavailable, "");
    // The file holds draws 1, 3 and 2 in that order, with Windows line ends and a blank line that
    // is skipped. Ball b is bit b - 1, so 44..49 start at bit 43.
    ASSERT_EQ(read.newestFirst.size(), 3u);
    EXPECT_EQ(read.newestFirst[0], 0x3FULL << 43); // 44..49
    EXPECT_EQ(read.newestFirst[2], 0x3FULL);       // 1..6

    struct Case {
        const char* csv;
        const char* unavailable;
    };
    const Case cases[] = {
        {"", "Çekiliş arşivi yok (VELOKRAN.CKL)"},
        {"no;tarih;t1;t2;t3;t4;t5;t6\n", "Çekiliş arşivi boş (VELOKRAN.CKL)"},
        {"no;tarih;t1;t2;t3;t4;t5;t6\n1;;1;2;3;4;5;50\n",
         "Çekiliş arşivi bozuk (VELOKRAN.CKL, satır 2)"},
        {"1;;1;2;3;4;5;6\n2;;1;1;3;4;5;6\n", "Çekiliş arşivi bozuk (VELOKRAN.CKL, satır 2)"},
        {"1;;1;2;3;4;5;6\n2;;1;2;3\n", "Çekiliş arşivi bozuk (VELOKRAN.CKL, satır 2)"},
        {"1;2026-13-40;1;2;3;4;5;6\n", "Çekiliş arşivi bozuk (VELOKRAN.CKL, satır 1)"},
        {"1;;1;2;3;4;5;6\n1;;7;8;9;10;11;12\n", "Çekiliş arşivi bozuk (VELOKRAN.CKL, satır 2)"},
    };
    for (const auto& c : cases) {
        const auto bad = readArchive(c.csv);
        EXPECT_EQ(bad.unavailable, c.unavailable) << c.csv;
        EXPECT_TRUE(bad.newestFirst.empty()) << c.csv;
    }
}

} // namespace

namespace {

// Another game's draws for its column space: their main balls of two words, newest first, from
// the game's own file, named in every reason there are none.
TEST(PastDraws, GivesAnotherGamesMainBallsFromItsOwnArchive) {
    // The game is taken by its place in the list; the next check stops the test if that order
    // changes.
    const games::Game& cilgin = games::builtInGames()[2];
    ASSERT_EQ(cilgin.stem, "VKCILGIN");
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    EXPECT_EQ(draws::readGamePastDraws(files, cilgin).unavailable,
              "Çekiliş arşivi yok (VKCILGIN.CKL)");
    const std::string csv = "no;tarih;t1;t2;t3;t4;t5;t6;joker\n1;;1;2;3;4;5;6;7\n"
                            "2;;85;86;87;88;89;90;1\n";
    testing_support::writeBytes(dir.path() / "VKCILGIN.CKL",
                                std::vector<unsigned char>(csv.begin(), csv.end()));
    const auto past = draws::gamePastDraws(files, cilgin);
    ASSERT_EQ(past.size(), 2u);
    // Ball 85 is bit 84, which is bit 20 of the second word (84 - 64).
    EXPECT_EQ(past[0], (games::Mask{0, 0x3FULL << 20})); // 85..90
    EXPECT_EQ(past[1], (games::Mask{0x3F, 0}));
    // The added draw has its six balls but no Joker, which this game's lines need.
    const std::string bad = csv + "3;;1;2;3;4;5;6\n";
    testing_support::writeBytes(dir.path() / "VKCILGIN.CKL",
                                std::vector<unsigned char>(bad.begin(), bad.end()));
    EXPECT_EQ(draws::readGamePastDraws(files, cilgin).unavailable,
              "Çekiliş arşivi bozuk (VKCILGIN.CKL, satır 4)");
    EXPECT_TRUE(draws::gamePastDraws(files, cilgin).empty());
}

} // namespace
