#include "draws/Archive.h"
#include "draws/TextFile.h"

#include "DrawsFixture.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace draws_testing;

using namespace testing_support;

TEST(Archive, SavesAndReadsBackItsCsv) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    draws::Archive a;
    ASSERT_TRUE(a.insert({2, {2026, 12, 18}, mask({45, 3, 14, 22, 31, 40})}));
    ASSERT_TRUE(a.insert({1, {}, mask({1, 2, 3, 4, 5, 6})}));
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
    EXPECT_EQ(a.draws()[0].number, 2);
    EXPECT_EQ(a.damaged().size(), 2u);
    const auto again = draws::Archive::fromCsv(a.toCsv());
    EXPECT_EQ(again.draws(), a.draws());
    EXPECT_EQ(again.damaged().size(), a.damaged().size());
}

TEST(Archive, AFailedSaveLeavesTheOldFile) {
    TempDir dir;
    rt::DiskFileSystem disk(dir.path());
    draws::Archive a;
    a.insert({1, {}, mask({1, 2, 3, 4, 5, 6})});
    ASSERT_EQ(draws::saveArchive(disk, a), "");
    const auto before = readBytes(dir.path() / "VELOKRAN.CKL");
    a.insert({2, {}, mask({1, 2, 3, 4, 5, 7})});
    for (FileOp op : {FileOp::Create, FileOp::Write, FileOp::Close, FileOp::Rename}) {
        FailingFiles failing(disk);
        failing.failNth(op, 1);
        EXPECT_NE(draws::saveArchive(failing, a), "");
        EXPECT_EQ(readBytes(dir.path() / "VELOKRAN.CKL"), before);
        EXPECT_FALSE(disk.exists(draws::kArchiveWorkFile));
    }
}

TEST(Archive, ASaveOrAnExportOverALinkIsRefusedAndNamed) {
    TempDir dir, outside;
    rt::DiskFileSystem disk(dir.path());
    writeBytes(outside.path() / "victim", {1, 2, 3});
    for (const char* link : {"VELOKRAN.CKL", "rapor.csv"})
        std::filesystem::create_symlink(outside.path() / "victim", dir.path() / link);
    draws::Archive a;
    a.insert({1, {}, mask({1, 2, 3, 4, 5, 6})});
    EXPECT_EQ(draws::saveArchive(disk, a), rt::notPlainFileText("VELOKRAN.CKL"));
    EXPECT_EQ(draws::writeTextAt(dir.path() / "rapor.csv", "1;2;3;4;5;6\n"),
              rt::notPlainFileText("rapor.csv"));
    EXPECT_EQ(readBytes(outside.path() / "victim"), (std::vector<unsigned char>{1, 2, 3}));
}

TEST(Archive, ReplaceRefusesToClashWithAnotherDraw) {
    draws::Archive a;
    a.insert({1, {2026, 12, 11}, mask({1, 2, 3, 4, 5, 6})});
    a.insert({2, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 7})});
    EXPECT_FALSE(a.replace(2, {1, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 7})}));
    EXPECT_FALSE(a.replace(2, {2, {2026, 12, 11}, mask({1, 2, 3, 4, 5, 7})}));
    EXPECT_TRUE(a.replace(2, {5, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 8})}));
    EXPECT_EQ(a.nextNumber(), 6);
    EXPECT_TRUE(a.remove(5));
    EXPECT_EQ(a.nextNumber(), 2);
}

TEST(Archive, RefusesAFileThatIsNoText) {
    TempDir dir;
    writeBytes(dir.path() / "VELOKRAN.CKL", {'n', 'o', 0, 1, 2});
    rt::DiskFileSystem files(dir.path());
    const auto loaded = draws::loadArchive(files);
    EXPECT_NE(loaded.error, "");
    EXPECT_TRUE(loaded.archive.empty());
}

} // namespace

namespace {

TEST(Archive, TakesTheDrawsOfAScopeOldestFirst) {
    draws::Archive a;
    a.insert({1, {2026, 12, 4}, mask({1, 2, 3, 4, 5, 6})});
    a.insert({2, {}, mask({1, 2, 3, 4, 5, 7})});
    a.insert({3, {2026, 12, 18}, mask({1, 2, 3, 4, 5, 8})});
    using S = draws::Scope;
    EXPECT_EQ(draws::drawsInScope(a, {}).size(), 3u);
    EXPECT_EQ(draws::drawsInScope(a, {S::Last, 2, {}, {}}),
              (std::vector<space::Mask>{mask({1, 2, 3, 4, 5, 7}), mask({1, 2, 3, 4, 5, 8})}));
    EXPECT_EQ(draws::drawsInScope(a, {S::Last, 10, {}, {}}).size(), 3u);
    EXPECT_EQ(draws::drawsInScope(a, {S::Dates, 0, {2026, 12, 1}, {2026, 12, 17}}),
              std::vector<space::Mask>{mask({1, 2, 3, 4, 5, 6})});
}

} // namespace
