/*
 * Checks how columns become text: single lines, the text file with its progress reports and its
 * size, the lines for paper, and the paging of the list on screen. The file tests store records in
 * a ColumnFile, run writeListingFile over them and compare the result byte for byte. For failures,
 * a fixture puts a wrapper between the code and the disk that makes a chosen read or write fail.
 * The records have to be in place, and the listing's range and width set to match, before that
 * wrapper is armed.
 */
#include "core/Listing.h"
#include "core/ListPage.h"

#include "FailingFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testing_support;

// The balls of a record are counted from 1, so the copy starts at the second element.
core::ColumnRecord rec(std::array<std::int16_t, 6> balls) {
    core::ColumnRecord r;
    std::copy(balls.begin(), balls.end(), r.Balls.begin() + 1);
    return r;
}

// The second argument is the width of the column number, so 7 at width 3 becomes 007. Balls below
// 10 get a zero in front, and so does a sum below 100: 1 to 6 add up to 21, shown as 021.
TEST(Listing, ColumnLinesPadNumbersBallsAndSums) {
    EXPECT_EQ(core::columnLine(7, 3, rec({3, 12, 17, 25, 33, 48})),
              "Kolon 007 - 03, 12, 17, 25, 33, 48  [138]");
    EXPECT_EQ(core::columnLine(1, 1, rec({4, 9, 16, 22, 35, 41})),
              "Kolon 1 - 04, 09, 16, 22, 35, 41  [127]");
    EXPECT_EQ(core::columnLine(10, 2, rec({1, 2, 3, 4, 5, 6})),
              "Kolon 10 - 01, 02, 03, 04, 05, 06  [021]");
    EXPECT_EQ(core::totalLine(8), "< Toplam 8 kolon. >");
}

TEST(Listing, TheTextFileIsWrittenByteForByteWithProgress) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    auto source = core::ColumnFile::create(files, core::kRandomFile);
    source->write(1, rec({4, 9, 16, 22, 35, 41}));
    // The old file is longer than the new listing, so bytes left over from it would show in the
    // comparison.
    writeBytes(dir.path() / "VELOKRAN.TXT", std::vector<unsigned char>(5000, 'x'));
    core::Listing listing{"Rastgele Kolon Listesi [ 18.12.2026 ] ", "", 1, 1, 1};
    std::vector<std::pair<core::ListingPart, std::int64_t>> seen;
    ASSERT_TRUE(core::writeListingFile(
        files, *source, listing,
        [&](core::ListingPart part, std::int64_t n) { seen.emplace_back(part, n); }));
    const std::string expected = "< VELOKRAN 2005 Kelvorenta >\r\n"
                                 "Rastgele Kolon Listesi [ 18.12.2026 ] \r\n"
                                 "\r\n"
                                 "Kolon 1 - 04, 09, 16, 22, 35, 41  [127]\r\n"
                                 "\r\n"
                                 "< Toplam 1 kolon. >\r\n";
    const auto bytes = readBytes(dir.path() / "VELOKRAN.TXT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    const std::size_t header =
        std::string(
            "< VELOKRAN 2005 Kelvorenta >\r\nRastgele Kolon Listesi [ 18.12.2026 ] \r\n\r\n")
            .size();
    // The header and the footer are reported byte by byte, a column line once. With a header of 72
    // bytes that makes 72 + 1 + 2 + 21 = 96 reports, where 2 is the blank line and 21 the total
    // line.
    ASSERT_EQ(seen.size(), header + 1 + 2 + 21);
    EXPECT_EQ(seen.front(), std::make_pair(core::ListingPart::Header, std::int64_t{1}));
    // The count runs over the whole file: 72 bytes of header and 41 for the first column line with
    // its line end give 113.
    EXPECT_EQ(seen[header],
              std::make_pair(core::ListingPart::Column, static_cast<std::int64_t>(header + 41)));
    EXPECT_EQ(seen.back(), std::make_pair(core::ListingPart::Footer,
                                          static_cast<std::int64_t>(expected.size())));
}

// Padding adds at most one zero, and not to negative values: a sum of 6 becomes 06, not 006, and
// -1 stays as it is. Six times -32768 is -196608, which needs a sum wider than 16 bits.
TEST(Listing, DamagedBallsAndSumsKeepTheirOwnDigits) {
    struct Case {
        std::array<std::int16_t, 6> balls;
        const char* line;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, "Kolon 12 - 00, 00, 00, 00, 00, 00  [00]"},
        {{1, 1, 1, 1, 1, 1}, "Kolon 12 - 01, 01, 01, 01, 01, 01  [06]"},
        {{-1, 5, 100, 7, 8, 9}, "Kolon 12 - -1, 05, 100, 07, 08, 09  [128]"},
        {{99, 99, 99, 99, 99, 99}, "Kolon 12 - 99, 99, 99, 99, 99, 99  [594]"},
        {{-32768, -32768, -32768, -32768, -32768, -32768},
         "Kolon 12 - -32768, -32768, -32768, -32768, -32768, -32768  [-196608]"},
        {{529, 1000, 2, 3, 4, 5}, "Kolon 12 - 529, 1000, 02, 03, 04, 05  [1543]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::columnLine(12, 2, rec(c.balls)), c.line);

    // The file's lines agree with them, their numbers counted up across a digit.
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    auto source = core::ColumnFile::create(files, core::kListFile);
    std::string expected = "< VELOKRAN 2005 Kelvorenta >\r\nL\r\n\r\n";
    // Twelve records go twice through the six cases. The width given is 1, so the numbers 10 to 12
    // also show that a number wider than its field is written in full.
    for (std::int64_t n = 1; n <= 12; ++n) {
        const auto record = rec(cases[(n - 1) % std::size(cases)].balls);
        source->write(n, record);
        expected += core::columnLine(n, 1, record) + "\r\n";
    }
    expected += "\r\n< Toplam 12 kolon. >\r\n";
    ASSERT_TRUE(core::writeListingFile(files, *source, core::Listing{"L", "", 1, 12, 1}, {}));
    const auto bytes = readBytes(dir.path() / "VELOKRAN.TXT");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

// A listing of `count` records beside a file system that fails on command.
class FailingListing : public ::testing::Test {
protected:
    // The order of these members matters. Each one refers to those above it, and destruction runs
    // backwards, so the source goes before the file systems it reads through.
    TempDir dir;
    rt::DiskFileSystem disk{dir.path()};
    FailingFiles files{disk};
    std::unique_ptr<core::ColumnFile> source;
    core::Listing listing{"Rastgele Kolon Listesi [ 18.12.2026 ] ", "", 1, 0, 1};

    // The records are written through the plain disk, so the set-up uses up none of the reads and
    // writes counted by the wrapper. The file is then closed and opened again through the wrapper.
    // The sixth ball runs from 6 to 45 and so does not repeat the first five.
    void makeSource(std::int64_t count) {
        auto file = core::ColumnFile::create(disk, core::kRandomFile);
        for (std::int64_t n = 1; n <= count; ++n)
            file->write(n, rec({1, 2, 3, 4, 5, static_cast<std::int16_t>(6 + n % 40)}));
        file->close();
        source = core::ColumnFile::open(files, core::kRandomFile);
        listing.last = count;
        // As many digits as the last number has: 10000 columns give a width of 5.
        listing.width = static_cast<int>(std::to_string(count).size());
    }
};

TEST_F(FailingListing, AFailedReadIsAFailedListingAndNothingOfItIsPrinted) {
    makeSource(10000); // three blocks: the second read fails part way
    files.failNth(FileOp::Read, 2);
    EXPECT_FALSE(core::writeListingFile(files, *source, listing, {}));
    // Armed again, because the paper lines read the source anew.
    files.failNth(FileOp::Read, 2);
    EXPECT_TRUE(core::paperLines(*source, listing).empty());
    // Without a failure the same file lists whole.
    files.clear();
    EXPECT_TRUE(core::writeListingFile(files, *source, listing, {}));
    // 10000 columns, three header lines and two closing lines, the blank one included.
    EXPECT_EQ(core::paperLines(*source, listing).size(), 10005u);
}

TEST_F(FailingListing, TheShortLastRecordOfADamagedFileIsListedAsItIs) {
    // 24 bytes are one whole record and the first 8 bytes of a second. Those reach just past its
    // second ball, so 3 and 4 are read and the other four balls count as 0.
    writeBytes(dir.path() / "VELOKRAN.RND",
               {0, 0, 0, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 0, 0, 0, 0, 3, 0, 4, 0});
    source = core::ColumnFile::open(files, core::kRandomFile);
    listing.last = 2;
    ASSERT_TRUE(core::writeListingFile(files, *source, listing, {}));
    const auto lines = core::paperLines(*source, listing);
    ASSERT_EQ(lines.size(), 7u);
    // Three header lines and the first column come before it.
    EXPECT_EQ(lines[4], "Kolon 2 - 03, 04, 00, 00, 00, 00  [07]");
}

TEST_F(FailingListing, AFailedWriteStopsTheListingAtOnce) {
    makeSource(20000);                   // about 800 KB of text, written in many chunks
    // The header is written a byte at a time and is 72 bytes long, so write 10 falls inside it and
    // write 80 is the eighth after it.
    for (const int failing : {10, 80}) { // in the header, among the column lines
        SCOPED_TRACE(failing);
        files.clear();
        const int before = files.count(FileOp::Write);
        files.failNth(FileOp::Write, failing);
        EXPECT_FALSE(core::writeListingFile(files, *source, listing, {}));
        // Equal counts mean that no write followed the failed one.
        EXPECT_EQ(files.count(FileOp::Write) - before, failing);
    }
}

// The pace may change how often progress is reported, but neither the text nor the last count.
// That last column count lies 27 bytes short of the file size: 2 for the blank line and 25 for the
// total line with its five-digit number.
TEST_F(FailingListing, ReportedAChunkAtATimeTheFileIsTheSame) {
    makeSource(20000);
    std::vector<std::string> texts;
    std::vector<std::int64_t> columnReports;
    for (const auto pace : {core::ListingPace::EachLine, core::ListingPace::EachChunk}) {
        std::int64_t reports = 0, lastColumn = 0;
        ASSERT_TRUE(core::writeListingFile(
            files, *source, listing,
            [&](core::ListingPart part, std::int64_t bytes) {
                // Header and footer reports would spoil the count of column reports.
                if (part != core::ListingPart::Column)
                    return;
                EXPECT_GT(bytes, lastColumn);
                lastColumn = bytes;
                ++reports;
            },
            pace));
        const auto bytes = readBytes(dir.path() / "VELOKRAN.TXT");
        texts.emplace_back(bytes.begin(), bytes.end());
        // Both end on the count after the last column line.
        EXPECT_EQ(lastColumn, static_cast<std::int64_t>(texts.back().size()) - 27);
        columnReports.push_back(reports);
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_EQ(columnReports[0], 20000);
    // So few reports for 20000 lines mean that on average more than a thousand lines share one.
    EXPECT_LT(columnReports[1], 20);
}

// The size comes from the listing alone, without a look at the records, so it depends on lines of
// even length. The balls here give sums from 122 to 135, three digits throughout. The second
// range, 95 to 105, crosses from two digits to three and relies on the width to keep its lines
// equal.
TEST(Listing, TheSizeIsKnownBeforeWriting) {
    TempDir dir;
    rt::DiskFileSystem files(dir.path());
    auto source = core::ColumnFile::create(files, core::kListFile);
    for (std::int64_t n = 1; n <= 1234; ++n)
        source->write(n, rec({4, 9, 16, 22, 35, static_cast<std::int16_t>(36 + n % 14)}));
    for (const core::Listing& listing :
         {core::Listing{"A", "", 1, 1234, 4}, core::Listing{"SAYISAL LOTO", "", 95, 105, 3}}) {
        ASSERT_TRUE(core::writeListingFile(files, *source, listing, {}));
        EXPECT_EQ(core::listingFileSize(listing), files.length(core::kTextFile));
    }
}

struct PageCase {
    std::int64_t count, top;
    core::PageView view;
};

TEST(ListPage, PagesOfTwentyFiveAndTheirNumbers) {
    const PageCase cases[] = {
        {25, 0, {0, 25, 1}},  {25, 25, {0, 25, 1}},
        {26, 25, {25, 1, 2}}, {26, 1, {1, 25, 2}},
        {30, 30, {5, 25, 2}}, {30, 29, {29, 1, 2}},
        {0, 0, {0, 0, 0}},    {1, 1, {0, 1, 1}},
        {10, -3, {0, 10, 1}}, {1000000, 999990, {999990, 10, 40000}},
    };
    for (const auto& c : cases) {
        const auto v = core::layoutPage(c.count, c.top);
        EXPECT_EQ(v.top, c.view.top) << c.count << "/" << c.top;
        EXPECT_EQ(v.lines, c.view.lines) << c.count << "/" << c.top;
        EXPECT_EQ(v.page, c.view.page) << c.count << "/" << c.top;
    }
}

// The result is a wish, not yet a valid top: a click at 25 of 30 gives 50, which layoutPage has to
// bring back into range. Page down stays put with 24 lines, as they fit one page, and End leaves
// the top alone for the same reason.
TEST(ListPage, PagingKeys) {
    using K = core::PageKey;
    struct Case {
        K key;
        std::int64_t count, top, result;
    };
    const Case cases[] = {
        {K::PageDown, 25, 0, 25}, {K::PageDown, 24, 0, 0}, {K::End, 26, 25, 1},
        {K::End, 20, 3, 3},       {K::Down, 30, 29, 30},   {K::Down, 30, 30, 30},
        {K::Up, 30, 0, 0},        {K::PageUp, 30, 24, 0},  {K::PageUp, 60, 30, 5},
        {K::Home, 60, 30, 0},     {K::Click, 30, 25, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::pageMove(c.key, c.count, c.top), c.result) << static_cast<int>(c.key);
}

TEST(ListPage, LineTexts) {
    EXPECT_EQ(core::lineLabel(7), "Kolon - 7 : ");
    EXPECT_EQ(core::ballCell(7), " 7  ");
    EXPECT_EQ(core::sumCell(87), "[ 087 ]");
    EXPECT_EQ(core::sumCell(21), "[ 021 ]");
    EXPECT_EQ(core::sumCell(155), "[ 155 ]");
    EXPECT_EQ(core::ballColumnStart(1200), 1600);
    EXPECT_EQ(core::ballColumnStart(1650), 1700);
    EXPECT_EQ(core::ballColumnStart(1800), 1875);
}

} // namespace
