/*
 * Tests the code beneath the CSV windows: turning a list into CSV text, reading columns out of
 * text, wording the refusals, and importing columns into the list. Export goes from csvOfList to
 * writeCsv, and import from readColumnLines to importColumns, so each half can be checked without
 * a window. The file tests share a temporary folder and a file system rooted in it, while the text
 * tests need no disk. Refused work must leave the list and its backup as they were.
 */
#include "lists/csv/ColumnCsv.h"

#include "ColumnFiles.h"
#include "TempDir.h"
#include "core/TextFile.h"
#include "draws/Checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lists_csv;
using testing_support::column;
using testing_support::readBytes;
using testing_support::readColumns;
using testing_support::TempDir;
using testing_support::writeBytes;
using testing_support::writeColumns;

// Returns the whole file as raw bytes, so that \r\n line ends show up in a comparison.
std::string fileText(const std::filesystem::path& path) {
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Writes the exact bytes with no newline translation; the braces select the vector's
// iterator-range constructor.
void writeText(const std::filesystem::path& path, const std::string& text) {
    writeBytes(path, {text.begin(), text.end()});
}

class ColumnCsvTest : public ::testing::Test {
protected:
    // Must stay above files: members are initialised in this order, and files needs the path. They
    // are destroyed in reverse, so the folder goes last.
    TempDir dir;
    rt::DiskFileSystem files{dir.path()};
};

TEST_F(ColumnCsvTest, ExportsEitherListWithAHeaderOneColumnALine) {
    // The 1 and 2 after the balls are stored in the records but must not show up in the CSV, which
    // has the six balls alone.
    writeColumns(files, core::kListFile,
                 {column({5, 12, 17, 23, 38, 41}, 1), column({1, 2, 3, 4, 5, 49}, 2)});
    writeColumns(files, core::kRandomFile, {column({7, 8, 9, 10, 11, 12})});
    ListCsv csv = csvOfList(files, core::kListFile);
    EXPECT_EQ(csv.status, ListCsv::Status::Ready);
    EXPECT_EQ(csv.columns, 2);
    EXPECT_TRUE(writeCsv(files, "out.csv", csv.text));
    EXPECT_EQ(fileText(dir.path() / "out.csv"),
              "t1;t2;t3;t4;t5;t6\r\n5;12;17;23;38;41\r\n1;2;3;4;5;49\r\n");
    csv = csvOfList(files, core::kRandomFile);
    // Writes over the first out.csv. The new text is one row shorter, so anything left of the old
    // file would show in the comparison.
    EXPECT_TRUE(writeCsv(files, "out.csv", csv.text));
    EXPECT_EQ(fileText(dir.path() / "out.csv"), "t1;t2;t3;t4;t5;t6\r\n7;8;9;10;11;12\r\n");
    // After a successful write the partial file must be gone.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / rt::partialName("out.csv")));
}

TEST_F(ColumnCsvTest, RefusesAMissingEmptyOrDamagedList) {
    EXPECT_EQ(csvOfList(files, core::kListFile).status, ListCsv::Status::Missing);
    // A file of zero bytes is told apart from no file at all: Empty here, Missing above.
    writeText(dir.path() / core::kListFile.data(), "");
    EXPECT_EQ(csvOfList(files, core::kListFile).status, ListCsv::Status::Empty);

    // A repeated ball in record 2; then a whole column followed by a torn record.
    writeColumns(files, core::kListFile, {column({1, 2, 3, 4, 5, 6}), column({1, 1, 3, 4, 5, 6})});
    ListCsv csv = csvOfList(files, core::kListFile);
    EXPECT_EQ(csv.status, ListCsv::Status::Damaged);
    // Records are counted from 1, as the user is told them.
    EXPECT_EQ(csv.damagedRecord, 2);
    auto bytes = readBytes(dir.path() / core::kListFile.data());
    // 24 bytes are one record of 16 and 8 bytes of the next, so the incomplete tail is reported as
    // record 2.
    bytes.resize(24);
    writeBytes(dir.path() / core::kListFile.data(), bytes);
    csv = csvOfList(files, core::kListFile);
    EXPECT_EQ(csv.status, ListCsv::Status::Damaged);
    EXPECT_EQ(csv.damagedRecord, 2);
    // Column 1 was good, yet no text is returned, so a caller cannot write half a list by mistake.
    EXPECT_TRUE(csv.text.empty());
}

TEST(ReadColumnLines, TakesEverySeparatorAndRefusesEachBadLineWithItsNumber) {
    const std::string text = "t1;t2;t3;t4;t5;t6\r\n"  // 1 header
                             "5;12;17;23;38;41\r\n"   // 2
                             "41,38,23,17,12,5\r\n"   // 3 unsorted, commas
                             "1\t2\t3\t4\t5\t6\r\n"   // 4
                             "  7 8  9 10 11 12 \r\n" // 5
                             "\r\n"                   // 6 blank: passed over
                             "\"1\";\"2\";3;4;5;6\n"  // 7 quoted fields
                             "1;2;3;4;x;6\n"          // 8
                             "1;2;3;4;5\n"            // 9
                             "1;2;3;4;5;6;7\n"        // 10
                             "1;2;3;4;5;50\n"         // 11
                             "0;2;3;4;5;6\n"          // 12
                             "1;2;3;4;5;5\n"          // 13
                             "t1;t2;t3;t4;t5;t6";     // 14: a header only as the first line
    const ColumnsRead read = readColumnLines(text);
    ASSERT_EQ(read.columns.size(), 5u);
    EXPECT_EQ(read.columns[0], column({5, 12, 17, 23, 38, 41}));
    EXPECT_EQ(read.columns[1], column({5, 12, 17, 23, 38, 41}));
    EXPECT_EQ(read.columns[2], column({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(read.columns[3], column({7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(read.columns[4], column({1, 2, 3, 4, 5, 6}));
    std::vector<std::string> refused;
    for (const LineRefusal& r : read.refused)
        refused.push_back(refusalLine(r));
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "Satır 8: sayı olmayan bir alan var",
                           "Satır 9: 6 sayıdan az sayı var",
                           "Satır 10: 6 sayıdan çok sayı var",
                           "Satır 11: 1..49 dışında bir sayı var (50)",
                           "Satır 12: 1..49 dışında bir sayı var (0)",
                           "Satır 13: aynı sayı iki kez var (5)",
                           "Satır 14: sayı olmayan bir alan var",
                       }));
    // The 2 limits how many refusals are named. Seven were refused, so the last line counts the
    // other 5.
    EXPECT_EQ(importSummary(read, 2), "Alınan kolon: 5\nAlınmayan satır: 7\n\nAlınmayan satırlar:\n"
                                      "Satır 8: sayı olmayan bir alan var\n"
                                      "Satır 9: 6 sayıdan az sayı var\n... ve 5 satır daha");
}

// A first line is passed over only when it names the columns; the list import and the check's
// column files read the same lines the same way.
TEST(ReadColumnLines, RefusesABadFirstLineWithItsNumber) {
    struct Case {
        const char* first;
        const char* refused; // empty when the line is a heading
    };
    // A heading may have more fields than six, as the second case shows. A line with one mistyped
    // number, or with six plain letters, is no heading and must be refused, or a damaged column
    // would vanish without a word.
    const Case cases[] = {
        {"t1;t2;t3;t4;t5;t6", ""},
        {"Çekiliş No;Tarih;T1;T2;T3;T4;T5;T6", ""},
        {"5;12;17;23;38;4l", "Satır 1: sayı olmayan bir alan var"},
        {"3 11 19 27 35 yedi", "Satır 1: sayı olmayan bir alan var"},
        {"a;b;c;d;e;f", "Satır 1: sayı olmayan bir alan var"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Lines end with \r alone here, and a good column follows, which must be read whatever
        // became of the first line.
        const std::string text = std::string(c.first) + "\r1 2 3 4 5 6\r";
        const ColumnsRead read = readColumnLines(text);
        EXPECT_EQ(read.columns, std::vector{column({1, 2, 3, 4, 5, 6})});
        // *c.refused is the first character, and it is 0 for an empty string, which marks the
        // heading cases.
        EXPECT_EQ(read.headerSkipped, *c.refused == 0);
        EXPECT_EQ(refusalReport(read), *c.refused ? std::string(c.refused) + "\n" : "");
        // The checker must agree with the importer on the same text: as many damaged lines and as
        // many columns.
        const draws::ColumnSet checked = draws::readColumnText(text);
        EXPECT_EQ(checked.damagedCount, read.refusedCount);
        EXPECT_EQ(checked.masks.size(), read.columns.size());
    }
}

// However many lines are refused, the report names the first ones and counts the rest.
TEST(ReadColumnLines, BoundsItsReportOfRefusedLines) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "1 2 3 4 5\n";
    text += "1 2 3 4 5 6\n";
    const ColumnsRead read = readColumnLines(text);
    EXPECT_EQ(read.columns.size(), 1u);
    // refusedCount goes on counting after the list of named refusals is full, so the true total is
    // never lost.
    EXPECT_EQ(read.refusedCount, 1000);
    ASSERT_EQ(read.refused.size(), core::kNamedRefusals);
    EXPECT_EQ(read.refused.back().line, 100);
    // 1000 refused less 100 named leaves the 900 of the last line.
    EXPECT_TRUE(refusalReport(read).ends_with("Satır 100: 6 sayıdan az sayı var\n"
                                              "... ve 900 satır daha\n"));
    EXPECT_TRUE(importSummary(read).starts_with("Alınan kolon: 1\nAlınmayan satır: 1.000\n"));
    // Without a limit argument the summary names 30 lines, fewer than the report, so 970 remain.
    EXPECT_TRUE(importSummary(read).ends_with("\n... ve 970 satır daha"));
}

TEST_F(ColumnCsvTest, ReadsATextFileWithAByteOrderMarkAndRefusesBinary) {
    // A \x escape takes in every hex digit that follows. It ends after BF because 't' is not one;
    // a heading beginning with a digit or a letter from a to f would need the literal split in
    // two.
    writeText(dir.path() / "bom.csv", "\xEF\xBB\xBFt1;t2;t3;t4;t5;t6\r\n1;2;3;4;5;6\r\n");
    const core::TextRead text = core::readTextAt(dir.path() / "bom.csv");
    ASSERT_TRUE(text.ok());
    const ColumnsRead read = readColumnLines(text.text);
    EXPECT_EQ(read.columns.size(), 1u);
    // With the mark left in the text the first field would not read as t1. The empty list shows
    // that the heading was recognised.
    EXPECT_TRUE(read.refused.empty());

    // The zero bytes are what set this content apart from text.
    writeBytes(dir.path() / "bin.csv", {0x10, 0x00, 0x00, 0x00, 1, 0, 2, 0});
    EXPECT_FALSE(core::readTextAt(dir.path() / "bin.csv").ok());
    EXPECT_TRUE(readColumnLines("").columns.empty());
}

TEST_F(ColumnCsvTest, NewListReplacesAndAppendFollowsTheListAfterTheBackup) {
    writeColumns(files, core::kListFile, {column({1, 2, 3, 4, 5, 6}, 1)});
    const std::vector<core::ColumnRecord> in{column({7, 8, 9, 10, 11, 12}),
                                             column({13, 14, 15, 16, 17, 18})};
    const auto oldList = readBytes(dir.path() / core::kListFile.data());

    // The new columns follow the old one and take the numbers 2 and 3 from their place in the
    // list. The backup must equal the list as it was before the call.
    ImportResult done = importColumns(files, in, ImportMode::Append);
    EXPECT_EQ(done.status, ImportResult::Status::Imported);
    EXPECT_EQ(done.listBefore, 1);
    EXPECT_EQ(done.listAfter, 3);
    EXPECT_EQ(readColumns(files, core::kListFile),
              (std::vector{column({1, 2, 3, 4, 5, 6}, 1), column({7, 8, 9, 10, 11, 12}, 2),
                           column({13, 14, 15, 16, 17, 18}, 3)}));
    EXPECT_EQ(readBytes(dir.path() / core::kBackupFile.data()), oldList);

    const auto appended = readBytes(dir.path() / core::kListFile.data());
    // A new list starts again at number 1. The backup now holds the appended list, so it goes back
    // one import and the oldest list is gone.
    done = importColumns(files, in, ImportMode::NewList);
    EXPECT_EQ(done.listAfter, 2);
    EXPECT_EQ(readColumns(files, core::kListFile),
              (std::vector{column({7, 8, 9, 10, 11, 12}, 1), column({13, 14, 15, 16, 17, 18}, 2)}));
    EXPECT_EQ(readBytes(dir.path() / core::kBackupFile.data()), appended);
    // The work file must not remain after an import that succeeded.
    EXPECT_FALSE(files.exists(core::kFilterWorkFile));
}

TEST_F(ColumnCsvTest, ARefusedImportTouchesNeitherTheListNorItsBackup) {
    // 32760 columns and 8 more make 32768, one above the limit of 32767, so the append is refused
    // although both parts are within it.
    writeColumns(files, core::kListFile, 32760);
    writeText(dir.path() / core::kBackupFile.data(), "backup");
    const auto list = readBytes(dir.path() / core::kListFile.data());
    const std::vector<core::ColumnRecord> eight(8, column({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(importColumns(files, eight, ImportMode::Append).status,
              ImportResult::Status::TooMany);
    // An empty import is refused and does not replace the list with an empty one.
    EXPECT_EQ(importColumns(files, {}, ImportMode::NewList).status,
              ImportResult::Status::NoColumns);
    // For a new list only the incoming columns count against the limit, so it takes one more than
    // the limit to be refused.
    const std::vector<core::ColumnRecord> tooMany(kMaxListColumns + 1, column({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(importColumns(files, tooMany, ImportMode::NewList).status,
              ImportResult::Status::TooMany);
    EXPECT_EQ(readBytes(dir.path() / core::kListFile.data()), list);

    auto torn = list;
    // 40 bytes are two records and half of a third. With so few columns the limit cannot be the
    // reason, so Damaged can come only from the torn end.
    torn.resize(40);
    writeBytes(dir.path() / core::kListFile.data(), torn);
    EXPECT_EQ(importColumns(files, eight, ImportMode::Append).status,
              ImportResult::Status::Damaged);
    EXPECT_EQ(readBytes(dir.path() / core::kListFile.data()), torn);
    // Checked once after all four refusals: none of them may have renewed the backup.
    EXPECT_EQ(fileText(dir.path() / core::kBackupFile.data()), "backup");
}

} // namespace
