/*
 * Checks how a pasted results line becomes a draw, and how the number and date of the next draw
 * are proposed from the archive. Each test runs a set of cases: a line goes through
 * draws::parsePastedDraw and comes back as a draw with a problem text, which is empty when the
 * line was accepted. The first tests name no game and expect the rules of 6 of 49; the last one
 * passes a built-in game, so its lines can end in a Joker or a second-drum ball. A refused line
 * must leave the balls empty, so that half a draw is not taken for a whole one.
 */
#include "draws/NewDraw.h"

#include "DrawsFixture.h"

#include <gtest/gtest.h>

namespace {

using draws::Date;
using draws::Draw;
using draws_testing::mask;

// A draw number is read in front of a date, with or without a trailing dot or a "No:" label. A
// line without one gives 0, and a line without a date gives an empty Date. Dashes separate balls
// as well as the parts of a date, so "3-11-19" must not be taken for one.
TEST(NewDraw, ReadsAResultsLineInTheFormsPeopleCopy) {
    struct Case {
        const char* line;
        int number;
        Date date;
    };
    const Case cases[] = {
        {"3 11 19 27 35 46", 0, {}},
        {"3-11-19-27-35-46", 0, {}},
        {"46,35;27\t19 11 3", 0, {}},
        {"  3 - 11 - 19 - 27 - 35 - 46  ", 0, {}},
        {"1234 19.12.2026 3 11 19 27 35 46", 1234, {2026, 12, 19}},
        {"1234. 2026-12-19 3-11-19-27-35-46", 1234, {2026, 12, 19}},
        {"No: 1234 19/12/2026 3 11 19 27 35 46", 1234, {2026, 12, 19}},
        {"19.12.2026 3 11 19 27 35 46", 0, {2026, 12, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto read = draws::parsePastedDraw(c.line);
        ASSERT_TRUE(read.ok()) << read.problem;
        EXPECT_EQ(read.draw.balls.lo, mask({3, 11, 19, 27, 35, 46}));
        EXPECT_EQ(read.draw.number, c.number);
        EXPECT_EQ(read.draw.date, c.date);
    }
}

TEST(NewDraw, NamesThePartOfALineThatIsWrong) {
    // The text in told is the start of the message, so a row can stop before the advice that ends
    // it. Seven bare numbers are refused rather than read as a draw number and six balls, since
    // there is no date to mark the first one off.
    struct Case {
        const char* line;
        const char* told;
    };
    const Case cases[] = {
        {"3 11 19 27 35", "5 sayı var; bir çekilişin 6 sayısı olmalı."},
        {"3 11 19 27 35 46 48", "7 sayı var; bir çekilişin 6 sayısı olmalı (önde"},
        {"3 11 19 27 35 52", "«52»: 1..49 dışında bir sayı."},
        {"3 11 19 27 35 0", "«0»: 1..49 dışında bir sayı."},
        {"3 11 19 27 35 19", "«19»: iki kez yazılmış"},
        {"3 11 x 27 35 46", "«x»: sayı değil."},
        {"31.02.2026 3 11 19 27 35 46", "«31.02.2026»: böyle bir gün yok"},
        {"18.12.2026 19.12.2026 3 11 19 27 35 46", "«19.12.2026»: satırda ikinci bir tarih"},
        {"0 18.12.2026 3 11 19 27 35 46", "«0»: çekiliş numarası"},
        {"", "0 sayı var"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto read = draws::parsePastedDraw(c.line);
        EXPECT_TRUE(read.problem.starts_with(c.told)) << read.problem;
        EXPECT_TRUE(read.draw.balls.empty()); // nothing is filled from a line that was refused
    }
}

TEST(NewDraw, TellsAResultsLineFromOneNumber) {
    for (const char* one : {"", "7", " 12 ", "49"})
        EXPECT_FALSE(draws::looksLikeResultsLine(one)) << one;
    // A dot is enough to make a line of one number: "1234." counts as one while "49" does not.
    for (const char* line : {"3 11", "3-11-19", "3,11", "18.12.2026", "1234."})
        EXPECT_TRUE(draws::looksLikeResultsLine(line)) << line;
}

// The proposal cases differ in number and date alone, so each draw has the same balls 1..6.
Draw dated(int number, Date date) {
    return {number, date, mask({1, 2, 3, 4, 5, 6})};
}

TEST(NewDraw, ProposesTheNextNumberAndDateFromTheUsualInterval) {
    // Days carry over months and years in both directions: 26 December plus 7 is day 33, which
    // less 31 is 2 January. 2028 is a leap year and 2027 is not, hence the 29th and the 28th of
    // February.
    EXPECT_EQ(draws::addDays({2026, 12, 26}, 7), (Date{2027, 1, 2}));
    EXPECT_EQ(draws::addDays({2028, 2, 26}, 3), (Date{2028, 2, 29}));
    EXPECT_EQ(draws::addDays({2027, 3, 1}, -1), (Date{2027, 2, 28}));

    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int number;
        Date date;
    };
    // An empty date means that none is proposed. In the row with the missing draws, 1 to 2 is the
    // one gap between neighbours, 3 days. The last date belongs to draw 5 and the proposal is for
    // draw 7, two intervals later: 20 + 2 × 3 = 26 December.
    const Case cases[] = {
        {"an empty archive", {}, 1, {}},
        {"no dates", {dated(1, {}), dated(2, {})}, 3, {}},
        {"one date tells no interval", {dated(1, {}), dated(2, {2026, 12, 12})}, 3, {}},
        {"weekly",
         {dated(1, {2026, 12, 5}), dated(2, {2026, 12, 12}), dated(3, {2026, 12, 19})},
         4,
         {2026, 12, 26}},
        // One late draw (a holiday) does not move the usual week.
        {"the most common gap",
         {dated(1, {2026, 11, 28}), dated(2, {2026, 12, 5}), dated(3, {2026, 12, 15}),
          dated(4, {2026, 12, 22})},
         5,
         {2026, 12, 29}},
        // Draws missing from the archive tell no gap; the next date counts from the last one.
        {"a missing draw and an undated last one",
         {dated(1, {2026, 12, 1}), dated(2, {2026, 12, 4}), dated(5, {2026, 12, 20}), dated(6, {})},
         7,
         {2026, 12, 26}},
        {"a tie goes to the newer gap",
         {dated(1, {2026, 12, 1}), dated(2, {2026, 12, 4}), dated(3, {2026, 12, 8})},
         4,
         {2026, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto next = draws::proposeNextDraw(c.draws);
        EXPECT_EQ(next.number, c.number);
        EXPECT_EQ(next.date, c.date);
    }
}

} // namespace

namespace {

// A results line of a game with a Joker or a second drum: its balls come last, set apart or not.
TEST(NewDraw, ReadsAndRefusesTheLinesOfEveryGame) {
    using draws_testing::balls;
    using draws_testing::builtIn;
    // A joker or second of 0 means the line told none. The second drum is a bit mask like the main
    // balls, while the Joker is the plain number.
    struct Case {
        const char* stem;
        const char* line;
        games::Mask main;
        int joker;
        std::uint64_t second;
        const char* problem;
    };
    const games::Mask sans = balls({3, 7, 12, 19, 30});
    const games::Mask cilgin = balls({1, 2, 3, 4, 5, 86});
    games::Mask onNumara = balls({80, 66});
    // The multiples of 3 up to 60 are 20 balls; with 66 and 80 they make the 22 that On Numara
    // draws.
    for (int b = 1; b <= 20; ++b)
        onNumara |= games::Mask::ball(b * 3);
    const Case cases[] = {
        {"VKSANS", "3 7 12 19 30 + 5", sans, 0, draws_testing::second({5}), ""},
        {"VKSANS", "3-7-12-19-30+5", sans, 0, draws_testing::second({5}), ""},
        {"VKSANS", "3 7 12 19 30 5", sans, 0, draws_testing::second({5}), ""},
        {"VKCILGIN", "1 2 3 4 5 86 J 17", cilgin, 17, 0, ""},
        {"VKCILGIN", "1 2 3 4 5 86 Joker 17", cilgin, 17, 0, ""},
        {"VKCILGIN", "1, 2, 3, 4, 5, 86, 17", cilgin, 17, 0, ""},
        {"VKONNUM", "3 6 9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 66 80", onNumara, 0,
         0, ""},
        {"VKCILGIN", "1 2 3 4 5 91 J 17", {}, 0, 0, "«91»: 1..90 dışında bir sayı."},
        {"VKCILGIN", "1 2 3 4 5 6 J 6", {}, 0, 0, "«6»: Joker çekilen toplardan biri olamaz."},
        {"VKCILGIN", "1 2 3 4 5 6 J 95", {}, 0, 0, "«95»: Joker 1..90 arasında olmalı."},
        {"VKSANS", "3 7 12 19 30 + 15", {}, 0, 0, "«15»: ikinci çekilişte 1..14 dışında bir sayı."},
        {"VKSANS", "3 7 12 19 + 5", {}, 0, 0, "5 sayı var; bir çekilişin 5 + 1 sayısı olmalı."},
        {"VKSANS",
         "3 7 12 19 19 + 5",
         {},
         0,
         0,
         "«19»: iki kez yazılmış; bir çekilişin sayıları farklı olmalı."},
        {"VKSUPER", "1 2 3 4 5 61", {}, 0, 0, "«61»: 1..60 dışında bir sayı."},
    };
    for (const Case& c : cases) {
        const auto read = draws::parsePastedDraw(c.line, builtIn(c.stem));
        // Accepted and refused rows share these checks: a refused one expects its whole message
        // here and empty balls, Joker and second drum below.
        EXPECT_EQ(read.problem, c.problem) << c.line;
        EXPECT_EQ(read.draw.balls, c.main) << c.line;
        EXPECT_EQ(read.draw.joker, c.joker) << c.line;
        EXPECT_EQ(read.draw.second, c.second) << c.line;
    }
    // The number and the date in front, as for 6 of 49.
    const auto numbered =
        draws::parsePastedDraw("1234. 16.12.2026 1 2 3 4 5 86 J 17", builtIn("VKCILGIN"));
    EXPECT_EQ(numbered.problem, "");
    EXPECT_EQ(numbered.draw.number, 1234);
    EXPECT_EQ(numbered.draw.date, (Date{2026, 12, 16}));
}

} // namespace
