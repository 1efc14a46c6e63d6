#include "draws/Import.h"

#include "DrawsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace draws_testing;

using draws::Refusal;

const space::Mask kBalls = mask({3, 14, 22, 31, 40, 45});

struct LineCase {
    const char* line;
    Refusal refusal;
    int number;
    draws::Date date;
};

TEST(DrawLine, ReadsTheFormsPeopleWrite) {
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
        if (c.refusal == Refusal::None) {
            EXPECT_EQ(parsed.draw.balls, kBalls);
            EXPECT_EQ(parsed.draw.number, c.number);
            EXPECT_EQ(parsed.draw.date, c.date);
        }
    }
}

TEST(Numbers, FollowTheGameShape) {
    const space::GameShape sixOf60{60, 6};
    EXPECT_TRUE(draws::parseNumbers("55 56 57 58 59 60", sixOf60).ok());
    EXPECT_EQ(draws::parseNumbers("55 56 57 58 59 60").refusal, Refusal::OutOfRange);
    EXPECT_EQ(draws::parseNumbers("55 56 57 58 59 60").offending, 55);
    EXPECT_EQ(draws::parseNumbers("").refusal, Refusal::Empty);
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
    ASSERT_EQ(report.refused.size(), 2u);
    EXPECT_EQ(report.refused[0].line, 5);
    EXPECT_EQ(report.refused[0].reason, Refusal::TooFew);
    EXPECT_EQ(report.refused[1].line, 6);
    EXPECT_EQ(report.refused[1].reason, Refusal::NotANumber);
    ASSERT_EQ(archive.draws().size(), 2u);
    EXPECT_EQ(archive.draws()[0].number, 1);
    EXPECT_EQ(archive.draws()[0].date, (draws::Date{2026, 12, 11}));
    EXPECT_EQ(archive.draws()[1].balls, kBalls);
}

TEST(Import, ImportsNothingTwiceAndRefusesAClashingDraw) {
    draws::Archive archive;
    const std::string text = "18.12.2026;3;14;22;31;40;45\n11.12.2026;1;2;3;4;5;6\n"
                             "11.12.2026;1;2;3;4;5;6\n";
    auto first = draws::importDraws(text, archive, {2026, 12, 18});
    EXPECT_EQ(first.imported, 2);
    EXPECT_EQ(first.present, 1);
    // Numbered by date, not by the order of the file.
    EXPECT_EQ(archive.find(1)->date, (draws::Date{2026, 12, 11}));

    auto second = draws::importDraws(
        text + "18.12.2026;1;2;3;4;5;7\n2;18.12.2026;3;14;22;31;40;45\n", archive, {2026, 12, 18});
    EXPECT_EQ(second.imported, 0);
    EXPECT_EQ(second.present, 4);
    ASSERT_EQ(second.refused.size(), 1u);
    EXPECT_EQ(second.refused[0].reason, Refusal::Conflict);
    EXPECT_EQ(archive.draws().size(), 2u);
}

TEST(Import, AcceptsOddDatesButSaysSo) {
    draws::Archive archive;
    const auto report = draws::importDraws("01.01.1985;1;2;3;4;5;6\n01.01.2030;1;2;3;4;5;7\n",
                                           archive, {2026, 12, 18});
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.earlyLines, std::vector<int>{1});
    EXPECT_EQ(report.futureLines, std::vector<int>{2});
    const std::string summary = draws::importSummary(report);
    EXPECT_NE(summary.find("1990'dan önce"), std::string::npos);
    EXPECT_NE(summary.find("bugünden sonra"), std::string::npos);
}

TEST(Import, RefusesBytesThatAreNoText) {
    draws::Archive archive;
    const std::string binary("\x7f"
                             "ELF\x02\x01\x00\x00",
                             8);
    const auto report = draws::importDraws(binary, archive, {2026, 12, 18});
    EXPECT_FALSE(report.error.empty());
    EXPECT_EQ(report.imported, 0);
    EXPECT_TRUE(archive.empty());
}

} // namespace
