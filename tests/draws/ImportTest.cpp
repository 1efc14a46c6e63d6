/*
 * Turns text into draws and checks each stage: one line through parseDrawLine or parseNumbers, a
 * whole file through importDraws into an Archive, and the resulting report through importSummary.
 * A line ends up imported, already present or refused with a reason, and the report counts each
 * kind. The date handed to importDraws plays the part of today, so the results don't depend on the
 * clock. Archives live in memory and are new for each case, except where a second import has to
 * meet the draws of the first. Later tests add prize amounts and games with a Joker or a second
 * drum.
 */
#include "draws/Import.h"

#include "DrawsFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace draws_testing;

using draws::Refusal;

// The draw that most good lines spell out; tests compare it with the lo part of the parsed mask.
const space::Mask kBalls = mask({3, 14, 22, 31, 40, 45});

// Number 0 and an empty date stand for a line that gave none. Both are looked at only when the
// line is accepted.
struct LineCase {
    const char* line;
    Refusal refusal;
    int number;
    draws::Date date;
};

// A date may stand before or after the balls, and a number in front of a leading date is the
// draw's number. Without a date there is no such reading: "1234,3,14,22,31,40,45" has one number
// too many.
TEST(DrawLine, ReadsTheFormsPeopleWrite) {
    // Dates are refused when there are two, when the day doesn't exist (31.02) or when the year
    // has two digits. A sign or a decimal point makes a field no number, so -3 is NotANumber and
    // not OutOfRange, while 0 and 50 are out of range.
    const LineCase cases[] = {
        {"3,14,22,31,40,45", Refusal::None, 0, {}},
        {"45;40;31;22;14;3", Refusal::None, 0, {}},
        {"3\t14\t22\t31\t40\t45", Refusal::None, 0, {}},
        {"  3  14 22   31 40 45  ", Refusal::None, 0, {}},
        {"18.12.2026;3;14;22;31;40;45", Refusal::None, 0, {2026, 12, 18}},
        {"18/12/2026 3 14 22 31 40 45", Refusal::None, 0, {2026, 12, 18}},
        {"1234;2026-12-18;3;14;22;31;40;45", Refusal::None, 1234, {2026, 12, 18}},
        {"\"1234\",\"18.12.2026\",\"3\",\"14\",\"22\",\"31\",\"40\",\"45\"",
         Refusal::None,
         1234,
         {2026, 12, 18}},
        {"3;14;22;31;40;45;18.12.2026", Refusal::None, 0, {2026, 12, 18}},
        {"3,14,22,31,40", Refusal::TooFew, 0, {}},
        {"1234,3,14,22,31,40,45", Refusal::TooMany, 0, {}},
        {"3,14,22,31,40,50", Refusal::OutOfRange, 0, {}},
        {"0,14,22,31,40,45", Refusal::OutOfRange, 0, {}},
        {"3,14,22,31,40,3", Refusal::Repeated, 0, {}},
        {"3,14,x2,31,40,45", Refusal::NotANumber, 0, {}},
        {"-3,14,22,31,40,45", Refusal::NotANumber, 0, {}},
        {"3.5,14,22,31,40,45", Refusal::NotANumber, 0, {}},
        {"18.12.2026;19.12.2026;3;14;22;31;40;45", Refusal::BadDate, 0, {}},
        {"31.02.2026;3;14;22;31;40;45", Refusal::BadDate, 0, {}},
        {"18.12.26;3;14;22;31;40;45", Refusal::BadDate, 0, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = draws::parseDrawLine(c.line);
        EXPECT_EQ(parsed.refusal, c.refusal);
        // For a refused line only the reason is compared; what its draw holds is left open.
        if (c.refusal == Refusal::None) {
            EXPECT_EQ(parsed.draw.balls.lo, kBalls);
            EXPECT_EQ(parsed.draw.number, c.number);
            EXPECT_EQ(parsed.draw.date, c.date);
        }
    }
}

TEST(Numbers, FollowTheGameShape) {
    // The shape sets the upper limit: the same six numbers pass with 60 balls and fail under the
    // default shape.
    const space::GameShape sixOf60{60, 6};
    EXPECT_TRUE(draws::parseNumbers("55 56 57 58 59 60", sixOf60).ok());
    EXPECT_EQ(draws::parseNumbers("55 56 57 58 59 60").refusal, Refusal::OutOfRange);
    // The first number that breaks the rule is the one reported, here 55 although all six are too
    // high.
    EXPECT_EQ(draws::parseNumbers("55 56 57 58 59 60").offending, 55);
    EXPECT_EQ(draws::parseNumbers("").refusal, Refusal::Empty);
    // The sentence takes its range from the shape passed in, so it must be the shape the numbers
    // were parsed with.
    EXPECT_EQ(draws::refusalText(Refusal::OutOfRange, sixOf60), "1..60 dışında bir sayı var");
}

TEST(Import, TakesAFileWithHeaderBomAndWindowsLineEnds) {
    draws::Archive archive;
    const std::string text = "\xEF\xBB\xBFTarih;Top1;Top2;Top3;Top4;Top5;Top6\r\n"
                             "11.12.2026;1;2;3;4;5;6\r\n"
                             "\r\n"
                             "18.12.2026;3;14;22;31;40;45\r\n"
                             "18.12.2026;3;14;22;31;40\r\n"
                             "yanlış;1;2;3;4;5;6";
    const auto report = draws::importDraws(text, archive, {2026, 12, 18});
    EXPECT_TRUE(report.headerSkipped);
    EXPECT_EQ(report.imported, 2);
    ASSERT_EQ(report.refused.count, 2);
    EXPECT_EQ(report.refused.named[0].line, 5);
    EXPECT_EQ(report.refused.named[0].reason, Refusal::TooFew);
    EXPECT_EQ(report.refused.named[1].line, 6);
    EXPECT_EQ(report.refused.named[1].reason, Refusal::NotANumber);
    ASSERT_EQ(archive.draws().size(), 2u);
    // Lines without a number are numbered by the archive, from 1.
    EXPECT_EQ(archive.draws()[0].number, 1);
    EXPECT_EQ(archive.draws()[0].date, (draws::Date{2026, 12, 11}));
    EXPECT_EQ(archive.draws()[1].balls.lo, kBalls);
}

TEST(Import, ImportsNothingTwiceAndRefusesAClashingDraw) {
    draws::Archive archive;
    // The third line repeats the second within the same file, so it counts as present, not as
    // refused.
    const std::string text = "18.12.2026;3;14;22;31;40;45\n11.12.2026;1;2;3;4;5;6\n"
                             "11.12.2026;1;2;3;4;5;6\n";
    auto first = draws::importDraws(text, archive, {2026, 12, 18});
    EXPECT_EQ(first.imported, 2);
    EXPECT_EQ(first.present, 1);
    // Numbered by date, not by the order of the file.
    EXPECT_EQ(archive.find(1)->date, (draws::Date{2026, 12, 11}));

    // Three lines are the old text and the last one names draw 2 with its own date and balls,
    // which makes four present. The line before that gives 18.12.2026 other balls, which is the
    // conflict.
    auto second = draws::importDraws(
        text + "18.12.2026;1;2;3;4;5;7\n2;18.12.2026;3;14;22;31;40;45\n", archive, {2026, 12, 18});
    EXPECT_EQ(second.imported, 0);
    EXPECT_EQ(second.present, 4);
    ASSERT_EQ(second.refused.count, 1);
    EXPECT_EQ(second.refused.named[0].reason, Refusal::Conflict);
    // A clash must leave the stored draw in place and add none beside it.
    EXPECT_EQ(archive.draws().size(), 2u);
}

TEST(Import, AcceptsOddDatesButSaysSo) {
    draws::Archive archive;
    // Odd dates are a notice and no refusal: 1985 is before 1990 and 2030 is after the given
    // today, yet both draws are imported.
    const auto report = draws::importDraws("01.01.1985;1;2;3;4;5;6\n01.01.2030;1;2;3;4;5;7\n",
                                           archive, {2026, 12, 18});
    EXPECT_EQ(report.imported, 2);
    // These lists hold line numbers of the file, not draw numbers.
    EXPECT_EQ(report.earlyLines.named, std::vector<int>{1});
    EXPECT_EQ(report.futureLines.named, std::vector<int>{2});
    const std::string summary = draws::importSummary(report);
    EXPECT_NE(summary.find("1990'dan önce"), std::string::npos);
    EXPECT_NE(summary.find("bugünden sonra"), std::string::npos);
}

// A first line is passed over only when it names the columns; any other is refused and told.
TEST(Import, TakesAFirstLineForAHeaderOnlyWhenItNamesTheColumns) {
    struct Case {
        const char* first;
        bool header;
        Refusal refusal;
    };
    // Names match in either case, İ included, with or without Turkish letters and within quotes.
    // Every field has to be a known column name: one extra "x" turns the whole line into a refused
    // one, and so does a mistyped ball such as "4l".
    const Case cases[] = {
        {"no;tarih;t1;t2;t3;t4;t5;t6", true, Refusal::None},
        {"T1;T2;T3;T4;T5;T6", true, Refusal::None},
        {"\"Çekiliş No\";\"TARİH\";Top1;Top2;Top3;Top4;Top5;Top6", true, Refusal::None},
        {"Sira Tarih Sayi1 Sayi2 Sayi3 Sayi4 Sayi5 Sayi6", true, Refusal::None},
        {"5;12;17;23;38;4l", false, Refusal::NotANumber},
        {"yanlış;1;2;3;4;5;6", false, Refusal::NotANumber},
        {"Sonuçlar", false, Refusal::NotANumber},
        {"no;tarih;t1;t2;t3;t4;t5;t6;x", false, Refusal::NotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        draws::Archive archive;
        // A good draw follows each first line, so one import is expected either way: a refused
        // first line doesn't stop the rest.
        const auto report = draws::importDraws(std::string(c.first) + "\n3;14;22;31;40;45\n",
                                               archive, {2026, 12, 18});
        EXPECT_EQ(report.headerSkipped, c.header);
        EXPECT_EQ(report.imported, 1);
        if (c.header) {
            EXPECT_TRUE(report.refused.empty());
        } else {
            ASSERT_EQ(report.refused.count, 1);
            EXPECT_EQ(report.refused.named[0].line, 1);
            EXPECT_EQ(report.refused.named[0].reason, c.refusal);
            // The user has to be told of the refused first line, so the summary must name it by
            // line and reason.
            EXPECT_NE(draws::importSummary(report).find("Satır 1: sayı olmayan bir alan var"),
                      std::string::npos);
        }
    }
}

TEST(Import, EndsALineAtALoneCarriageReturn) {
    draws::Archive archive;
    const auto report = draws::importDraws("no;tarih;t1;t2;t3;t4;t5;t6\r"
                                           "1;2026-12-11;1;2;3;4;5;6\r"
                                           "2;2026-12-18;3;14;22;31;40;45\r"
                                           "3;2026-12-25;1;2;3\r",
                                           archive, {2026, 12, 31});
    EXPECT_TRUE(report.headerSkipped);
    EXPECT_EQ(report.imported, 2);
    ASSERT_EQ(report.refused.count, 1);
    EXPECT_EQ(report.refused.named[0].line, 4);
    EXPECT_EQ(archive.draws().size(), 2u);
}

// However many lines are refused, the report names the first ones and counts the rest.
TEST(Import, BoundsTheReportOfRefusedLines) {
    std::string text = "3;14;22;31;40;45\n";
    for (int i = 0; i < 5000; ++i)
        text += "x\n";
    for (int i = 0; i < 3000; ++i)
        text += "1 2 3\n";
    draws::Archive archive;
    const auto report = draws::importDraws(text, archive, {2026, 12, 18});
    // The count covers all 8000, while the list of named lines stops at its limit.
    EXPECT_EQ(report.refused.count, 5000 + 3000);
    EXPECT_EQ(report.refused.named.size(), core::kNamedRefusals);
    EXPECT_EQ(report.refused.named.back().line, 101);
    // The summary is shorter still than the report: it spells out 30 lines and closes with the
    // remaining 8000 - 30 = 7970.
    const std::string summary = draws::importSummary(report);
    EXPECT_NE(summary.find("Alınmayan satır: 8000\n"), std::string::npos);
    EXPECT_TRUE(summary.ends_with("\n... ve 7970 satır daha")) << summary;
}

TEST(Import, RefusesBytesThatAreNoText) {
    draws::Archive archive;
    // The literal is split because E is a hex digit and would be read as part of \x7f. The length
    // is given since the text holds zero bytes, at which a plain C string would end.
    const std::string binary("\x7f"
                             "ELF\x02\x01\x00\x00",
                             8);
    const auto report = draws::importDraws(binary, archive, {2026, 12, 18});
    // Such a file is turned away as a whole, through error, and the archive stays as it was.
    EXPECT_FALSE(report.error.empty());
    EXPECT_EQ(report.imported, 0);
    EXPECT_TRUE(archive.empty());
}

struct PricedCase {
    const char* heading;
    const char* line;
    Refusal refusal;
    std::map<int, std::int64_t> amounts; // kuruş, by the balls shared
};

// The amounts after the balls, under a heading that names their classes; the archive keeps the
// draw alone.
TEST(Import, TakesThePrizesAfterTheBallsUnderAHeadingThatNamesThem) {
    const char* semicolons = "no;tarih;t1;t2;t3;t4;t5;t6;6 bilen;5 bilen;4 bilen;3 bilen";
    // Amounts come out in kuruş whichever mark sets off the decimals: "1.234.567,80" is 123456780,
    // "1000000.50" is 100000050 and "10.5" is 1050. An empty field leaves its class out of the
    // map, as with 6 in the first case. Amounts may be missing altogether, but a fifth one under
    // four headings is TooMany.
    const PricedCase cases[] = {
        {semicolons,
         "7;2026-12-18;3;14;22;31;40;45;;1.234.567,80;2.345,10 TL;21,50",
         Refusal::None,
         {{5, 123456780}, {4, 234510}, {3, 2150}}},
        {"Tarih\tTop1\tTop2\tTop3\tTop4\tTop5\tTop6\t6bilen\t5_Bilen\t4-bilen\t3.bilen",
         "18.12.2026\t3\t14\t22\t31\t40\t45\t1000000.50\t5000\t50\t10.5",
         Refusal::None,
         {{6, 100000050}, {5, 500000}, {4, 5000}, {3, 1050}}},
        {"t1,t2,t3,t4,t5,t6,3_bilen", "3,14,22,31,40,45,\"21,50\"", Refusal::None, {{3, 2150}}},
        {semicolons, "7;2026-12-18;3;14;22;31;40;45", Refusal::None, {}},
        {semicolons, "7;2026-12-18;3;14;22;31;40;45;;12a;1;1", Refusal::BadAmount, {}},
        {semicolons, "7;2026-12-18;3;14;22;31;40;45;;-5;1;1", Refusal::BadAmount, {}},
        {semicolons, "7;2026-12-18;3;14;22;31;40;45;1;2;3;4;5", Refusal::TooMany, {}},
        {semicolons, "7;2026-12-18;3;14;22;31;40;99;1;2;3;4", Refusal::OutOfRange, {}},
    };
    for (const PricedCase& c : cases) {
        SCOPED_TRACE(c.line);
        draws::Archive archive;
        const auto report =
            draws::importDraws(std::string(c.heading) + "\n" + c.line, archive, {2026, 12, 31});
        EXPECT_TRUE(report.headerSkipped);
        if (c.refusal != Refusal::None) {
            ASSERT_EQ(report.refused.count, 1);
            EXPECT_EQ(report.refused.named[0].line, 2);
            EXPECT_EQ(report.refused.named[0].reason, c.refusal);
            // A refused line gives no prizes either, even where some of its amounts could be read.
            EXPECT_TRUE(report.prizes.empty());
            continue;
        }
        ASSERT_EQ(archive.draws().size(), 1u);
        // Some of the lines carry no number, so the expected prizes use the one that the archive
        // gave the draw.
        const draws::Draw& d = archive.draws()[0];
        EXPECT_EQ(d.balls.lo, kBalls);
        if (c.amounts.empty())
            EXPECT_TRUE(report.prizes.empty());
        else
            EXPECT_EQ(report.prizes, (std::vector<draws::DrawPrizes>{{d.number, c.amounts}}));
        // An archive built from the draw alone must write the same CSV, which shows that the
        // amounts went to the report and left no trace in the archive.
        draws::Archive plain;
        plain.merge({d});
        EXPECT_EQ(archive.toCsv(), plain.toCsv());
    }
    // The prizes of a draw the archive holds, named by its number or found by its date.
    draws::Archive archive;
    // Stored first without amounts, as draw 7, so that the imports below find it present.
    draws::importDraws(std::string(semicolons) + "\n7;2026-12-18;3;14;22;31;40;45\n", archive,
                       {2026, 12, 31});
    // The second text has no number column; its prizes must still come out under 7, found through
    // the date.
    for (const char* again :
         {"no;tarih;t1;t2;t3;t4;t5;t6;3 bilen\n7;2026-12-18;3;14;22;31;40;45;21,50",
          "tarih;t1;t2;t3;t4;t5;t6;3 bilen\n2026-12-18;3;14;22;31;40;45;21,50"}) {
        SCOPED_TRACE(again);
        const auto report = draws::importDraws(again, archive, {2026, 12, 31});
        EXPECT_EQ(report.present, 1);
        EXPECT_EQ(report.prizes, (std::vector<draws::DrawPrizes>{{7, {{3, 2150}}}}));
    }
    // The unreadable amount is "12a", under "4 bilen". The line is refused for it although the
    // archive already holds the draw.
    const auto report =
        draws::importDraws(std::string(semicolons) + "\n7;2026-12-18;3;14;22;31;40;45;;1;12a;1",
                           archive, {2026, 12, 31});
    EXPECT_NE(draws::importSummary(report).find("Satır 2: ikramiye tutarı okunamadı"),
              std::string::npos);
}

} // namespace

namespace {

// A file of another game's draws: its heading names the Joker or the second drum and the game's
// own prize classes; a line of another shape is refused with the game's rule.
TEST(Import, TakesTheDrawsAndPrizesOfAnotherGameUnderItsOwnNames) {
    using draws_testing::balls;
    using draws_testing::builtIn;
    {
        // The archive carries the game, and importDraws gets no other hint of it: the same call
        // reads five balls and one of a second drum here.
        draws::Archive sans(builtIn("VKSANS"));
        // "1.000.000,00" becomes 100000000 under class 0 and "2,50" becomes 250 under class 7,
        // while the empty "5 Bilen" is left out. In the last line a plus sign sets off the second
        // drum.
        const auto report =
            draws::importDraws("no;tarih;t1;t2;t3;t4;t5;s1;5+1 Bilen;5 Bilen;1+1 Bilen\n"
                               "1;2026-12-16;1;2;3;4;34;6;1.000.000,00;;2,50\n"
                               "2;2026-12-20;1;2;3;4;5;15;;;\n"
                               "2026-12-23;3 7 12 19 30 + 5\n",
                               sans, {2026, 12, 31});
        EXPECT_TRUE(report.headerSkipped);
        EXPECT_EQ(report.imported, 2);
        ASSERT_EQ(report.refused.count, 1);
        EXPECT_EQ(report.refused.named[0].line, 3);
        EXPECT_NE(draws::importSummary(report).find(
                      "Satır 3: ikinci çekilişin sayısı 1..14 dışında (15)"),
                  std::string::npos);
        // Amounts by the game's prize classes: 5+1 is the first, 1+1 the last.
        EXPECT_EQ(report.prizes, (std::vector<draws::DrawPrizes>{{1, {{0, 100000000}, {7, 250}}}}));
        ASSERT_EQ(sans.draws().size(), 2u);
        EXPECT_EQ(sans.draws()[0].balls, balls({1, 2, 3, 4, 34}));
        EXPECT_EQ(sans.draws()[0].second, draws_testing::second({6}));
        // The refused line had asked for number 2, but nothing was stored for it, so the next draw
        // takes that number.
        EXPECT_EQ(sans.draws()[1].number, 2);
        EXPECT_EQ(sans.draws()[1].second, draws_testing::second({5}));
    }
    {
        draws::Archive cilgin(builtIn("VKCILGIN"));
        // The Joker follows the six balls. The last line has the balls alone and is refused, since
        // this game needs both.
        const auto report = draws::importDraws("no;tarih;t1;t2;t3;t4;t5;t6;joker\n"
                                               "5;2026-12-16;1;2;3;4;5;86;17\n"
                                               "2026-12-19;3;14;22;31;40;45\n",
                                               cilgin, {2026, 12, 31});
        EXPECT_TRUE(report.headerSkipped);
        EXPECT_EQ(report.imported, 1);
        ASSERT_EQ(report.refused.count, 1);
        // detail words the rule of the game at hand and how many numbers were found.
        EXPECT_EQ(report.refused.named[0].detail,
                  "bir çekilişin 6 ve Joker sayısı olmalı, 6 sayı var");
        ASSERT_EQ(cilgin.draws().size(), 1u);
        EXPECT_EQ(cilgin.draws()[0].joker, 17);
        // The same draw again is there already; with another Joker it clashes.
        EXPECT_EQ(
            draws::importDraws("5;2026-12-16;1;2;3;4;5;86;17", cilgin, {2026, 12, 31}).present, 1);
        // Number, date and balls all agree, so the Joker alone makes the conflict. at(0) throws
        // when nothing was refused, which fails the test instead of reading past the end.
        EXPECT_EQ(draws::importDraws("5;2026-12-16;1;2;3;4;5;86;18", cilgin, {2026, 12, 31})
                      .refused.named.at(0)
                      .reason,
                  Refusal::Conflict);
    }
}

} // namespace
