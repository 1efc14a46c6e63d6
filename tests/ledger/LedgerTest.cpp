// The ledger's rules on hand-worked tickets: which draws a ticket is checked on, its classes and
// winning columns, what it won, and the balance by week, month and year.
#include "LedgerFixture.h"

#include "draws/Search.h"

namespace {

using namespace ledger_tests;
using ledger::Ledger;
using testing_support::TempDir;

// The draws arrive by both routes: with addTicket, for those already in the archive, and later
// through checkDraws. Three draws from 10 on end at 12, so 9 lies before the ticket and 13 just
// past it.
TEST(Ledger, AMultiDrawTicketIsCheckedOnEachOfItsDrawsAndOnNoOther) {
    TempDir dir;
    auto book = openLedger(dir.path() / "VELOKRAN.DB");
    // Played for draws 10, 11 and 12; the archive holds 9 to 11 and the ticket is recorded after.
    const std::int64_t id = book->addTicket(
        ticket("Üç hafta", 10, 3, {col({1, 2, 3, 4, 5, 6}), col({7, 8, 9, 10, 11, 12})}),
        std::vector{draw(9, {2026, 1, 3}, {1, 2, 3, 4, 5, 6}),
                    draw(10, {2026, 1, 7}, {1, 2, 3, 20, 21, 22})});
    // Draw 11 shares 7, 8, 9 and 10 with the second column. Draw 13 repeats the whole first
    // column, so a range check that is off by one would show up as a false six.
    const auto later = book->checkDraws(ledger::sayisalLoto(),
                                        std::vector{draw(11, {2026, 1, 10}, {7, 8, 9, 10, 30, 31}),
                                                    draw(13, {2026, 1, 17}, {1, 2, 3, 4, 5, 6})});
    // Both draws handed over are counted, though only draw 11 finds a ticket.
    EXPECT_EQ(later.draws, 2);
    EXPECT_EQ(later.tickets, 1); // draw 13 is past the ticket
    EXPECT_EQ(later.winners, 1);

    // Draw 9 leaves no result although it matches the first column fully; the two results come in
    // draw order.
    const auto results = book->resultsOfTicket(id);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].draw, 10);
    // The index is the number of balls shared, 0 to 6, and the value the number of columns that
    // share it. Here column 1 shares three balls and column 2 none, so indexes 3 and 0 hold 1
    // each.
    EXPECT_EQ(results[0].classes, (std::vector<std::int64_t>{1, 0, 0, 1, 0, 0, 0}));
    // Each pair is the column's position, counted from 1, and the balls it shares.
    EXPECT_EQ(results[0].winning, (std::vector<ledger::Result::Winning>{{1, 3}}));
    EXPECT_EQ(results[1].draw, 11);
    EXPECT_EQ(results[1].classes, (std::vector<std::int64_t>{1, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(results[1].winning, (std::vector<ledger::Result::Winning>{{2, 4}}));
    EXPECT_FALSE(results[0].won) << "no prizes entered for draw 10 yet";
    EXPECT_EQ(book->latestCheckedDraw("6/49"), 11); // no ticket was played for 13

    // Prizes are in kuruş for one column of a class. Draw 10 has one column with three balls and
    // pays 4500; draw 11 has one with four and pays 28050, its price for three being left unused.
    book->setPrizes("6/49", 10, {{3, 4500}, {4, 31000}});
    book->setPrizes("6/49", 11, {{3, 5000}, {4, 28050}});
    const auto priced = book->resultsOfTicket(id);
    EXPECT_EQ(priced[0].won, 4500);
    EXPECT_EQ(priced[1].won, 28050);

    // A corrected draw checked again replaces its result.
    book->checkDraws(ledger::sayisalLoto(),
                     std::vector{draw(11, {2026, 1, 10}, {40, 41, 42, 43, 44, 45})});
    // None of 40 to 45 is on the ticket, so the 28050 of the first check must be gone, not added
    // to or kept.
    EXPECT_EQ(book->resultsOfTicket(id)[1].won, 0);
}

TEST(Ledger, ASystemTicketKeepsItsPoolAndCountsEveryClass) {
    TempDir dir;
    auto book = openLedger(dir.path() / "VELOKRAN.DB");
    // The full system of 8 balls: all 28 columns of 6 of them.
    const int pool[] = {3, 9, 14, 22, 27, 35, 41, 48};
    std::vector<space::Mask> columns;
    // Goes over each pair of balls to leave out. leftB starts after leftA, so no pair comes twice:
    // 7+6+5+4+3+2+1 = 28 columns.
    for (int leftA = 0; leftA < 8; ++leftA)
        for (int leftB = leftA + 1; leftB < 8; ++leftB) {
            // Leaving out the first two, for instance, gives 14, 22, 27, 35, 41, 48.
            space::Mask m = 0;
            for (int i = 0; i < 8; ++i)
                if (i != leftA && i != leftB)
                    m |= space::ballBit(pool[i]);
            columns.push_back(m);
        }
    auto t = ticket("Tam sistem", 100, 1, columns);
    // The pool is stored beside the 28 columns written out; the check below counts classes over
    // the columns, and the system must come back from the store unchanged.
    t.system = ledger::System{col({3, 9, 14, 22, 27, 35, 41, 48}), 6, 6};
    const std::int64_t id = book->addTicket(t);
    // Four of the pool drawn: C(4,4)·C(4,2) = 6 columns share 4, C(4,3)·C(4,3) = 16 share 3,
    // C(4,2)·C(4,4) = 6 share 2.
    book->checkDraws(ledger::sayisalLoto(), std::vector{draw(100, {}, {3, 9, 14, 22, 1, 2})});
    const auto results = book->resultsOfTicket(id);
    ASSERT_EQ(results.size(), 1u);
    // The classes add up to the 28 columns, those that won nothing included.
    EXPECT_EQ(results[0].classes, (std::vector<std::int64_t>{0, 0, 6, 16, 6, 0, 0}));
    // Lists just the columns with three or more balls: 6 + 16 = 22. The six that share two are
    // counted in the classes but not named here.
    EXPECT_EQ(results[0].winning.size(), 22u);
    // The best columns come first, not the first positions. By position the list would open with
    // the column without 3 and 27, which shares three, and close with the column without 41 and
    // 48, which shares four.
    EXPECT_EQ(results[0].winning.front().shared, 4);
    EXPECT_EQ(results[0].winning.back().shared, 3);
    EXPECT_EQ(book->ticket(id)->system, t.system);
    EXPECT_EQ(book->ticket(id)->cost, 28 * 1000);
}

// The dates are chosen around New Year so that week, month and year split the same money
// differently. The won side needs the checks and the prizes as well as the tickets, so balance is
// asked last.
TEST(Ledger, TheBalanceOfAHandMadeYearByWeekMonthAndYear) {
    TempDir dir;
    auto book = openLedger(dir.path() / "VELOKRAN.DB");
    const auto c = col({1, 2, 3, 4, 5, 6});
    // Spent on the day played; won on the day of the draw.
    book->addTicket(ticket("A", 1, 1, {c}, {2025, 12, 29}));      // 10 TL, ISO week 2026-01
    book->addTicket(ticket("B", 2, 2, {c, c}, {2026, 1, 2}));     // 40 TL, week 2026-01
    book->addTicket(ticket("C", 3, 1, {c, c, c}, {2026, 2, 14})); // 30 TL, week 2026-07
    // Against the common column the draws share three, four and five balls. Ticket A is in for
    // draw 1, B for 2 and 3, C for 3.
    const auto drawn = std::vector{draw(1, {2025, 12, 31}, {1, 2, 3, 10, 11, 12}),
                                   draw(2, {2026, 1, 3}, {1, 2, 3, 4, 11, 12}),
                                   draw(3, {2026, 2, 14}, {1, 2, 3, 4, 5, 12})};
    book->checkDraws(ledger::sayisalLoto(), drawn);
    book->setPrizes("6/49", 1, {{3, 5000}});             // A: 50 TL on 2025-12-31
    // Both of B's columns share four balls, so each earns the four-ball prize alone: 2 × 20000 =
    // 40000 kuruş. The three-ball prize is not added on top.
    book->setPrizes("6/49", 2, {{3, 5000}, {4, 20000}}); // B: 2 × 200 TL on 2026-01-03
    // Draw 3's prizes are not entered: B's and C's results on it are not counted.

    const auto year = book->balance(ledger::Period::Year);
    // Rows run from the oldest period on. A falls wholly in 2025, with 1000 spent and 5000 won;
    // 2026 takes B's 4000 and C's 3000.
    ASSERT_EQ(year.rows.size(), 2u);
    EXPECT_EQ(year.rows[0].label, "2025");
    EXPECT_EQ(year.rows[0].spent, 1000);
    EXPECT_EQ(year.rows[0].won, 5000);
    EXPECT_EQ(year.rows[1].label, "2026");
    EXPECT_EQ(year.rows[1].spent, 7000);
    EXPECT_EQ(year.rows[1].won, 40000);
    EXPECT_EQ(year.total.difference(), 45000 - 8000);
    // Counts ticket results, not columns: B has two winning columns on draw 3 and C three, yet the
    // number is 2.
    EXPECT_EQ(year.unpriced, 2);

    const auto month = book->balance(ledger::Period::Month);
    ASSERT_EQ(month.rows.size(), 3u);
    EXPECT_EQ(month.rows[0].label, "Aralık 2025");
    EXPECT_EQ(month.rows[2].label, "Şubat 2026");
    EXPECT_EQ(month.rows[2].spent, 3000);
    // C's five balls on draw 3 add nothing to February while that draw has no prizes.
    EXPECT_EQ(month.rows[2].won, 0);

    // 2025-12-29 (a Monday), 2025-12-31 and 2026-01-03 all fall in ISO week 1 of 2026.
    const auto week = book->balance(ledger::Period::Week);
    ASSERT_EQ(week.rows.size(), 2u);
    EXPECT_EQ(week.rows[0].label, "2026, 1. hafta");
    // A's 1000 and B's 4000 meet in one week although the year rows keep them apart; the winnings
    // join likewise, 5000 + 40000.
    EXPECT_EQ(week.rows[0].spent, 5000);
    EXPECT_EQ(week.rows[0].won, 45000);
    EXPECT_EQ(week.rows[1].label, "2026, 7. hafta");
    // The grouping may move money between rows but must not change the total.
    EXPECT_EQ(week.total.spent, year.total.spent);

    // The game narrows the balance; one with no tickets gives no rows at all, not a row of zeros.
    EXPECT_EQ(book->balance(ledger::Period::Year, "5/90").rows.size(), 0u);
}

// Each case breaks one rule and leaves the rest of the ticket sound, so the message shows which
// rule caught it. The texts are compared whole, as the user would read them.
TEST(Ledger, RefusesATicketThatIsNoTicketOfItsGame) {
    TempDir dir;
    auto book = openLedger(dir.path() / "VELOKRAN.DB");
    struct Case {
        const char* what;
        ledger::Ticket ticket;
        const char* message;
    };
    auto otherGame = ticket("Başka", 1, 1, {col({1, 2, 3, 4, 5, 6})});
    otherGame.game = "5/90";
    auto badSystem = ticket("Sistem", 1, 1, {col({1, 2, 3, 4, 5, 6})});
    // The pool has just six balls, so a 7 cannot fit into it.
    badSystem.system = ledger::System{col({1, 2, 3, 4, 5, 6}), 4, 7};
    // Columns are numbered from 1 in the messages: the bad one stands second in the case with ball
    // 50 and first in the case with five balls.
    const Case cases[] = {
        {"another game", otherGame, "Kuponun oyunu (5/90) bu programın bildiği bir oyun değil."},
        {"a ball past 49", ticket("50", 1, 1, {col({1, 2, 3, 4, 5, 6}), col({1, 2, 3, 4, 5, 50})}),
         "2. kolon Sayısal Loto 6/49 oyununun bir kolonu değil (6 farklı sayı, 1-49)."},
        {"five balls", ticket("Beş", 1, 1, {col({1, 2, 3, 4, 5})}),
         "1. kolon Sayısal Loto 6/49 oyununun bir kolonu değil (6 farklı sayı, 1-49)."},
        {"no columns", ticket("Boş", 1, 1, {}), "Kuponda hiç kolon yok."},
        {"no draws", ticket("Hiç", 1, 0, {col({1, 2, 3, 4, 5, 6})}),
         "Kuponun ilk çekilişi ve çekiliş sayısı 1 ya da daha büyük olmalı."},
        {"a system past its pool", badSystem,
         "Kuponun sistemi geçersiz: havuz ve \"t if m\" uyuşmuyor."},
    };
    for (const Case& c : cases) {
        try {
            book->addTicket(c.ticket);
            // Reached only when addTicket returns without throwing.
            ADD_FAILURE() << c.what << " was taken";
        } catch (const ledger::Failure& f) {
            EXPECT_STREQ(f.what(), c.message) << c.what;
        }
    }
    // A refusal must leave no part of a ticket behind, whichever case caused it.
    EXPECT_TRUE(book->tickets().empty());
}

// Amounts are held in kuruş. A comma starts the decimals; a dot does so only before two digits,
// while before three it parts the thousands. So 12.50 is 1250 but 1.234 is 123400.
TEST(Ledger, ReadsMoneyAsPeopleTypeIt) {
    // Grouping must be regular, which refuses 12.34.5 and 1.2345, and a comma takes no more than
    // two digits after it, which refuses 12,345. The last amount is refused for its size although
    // its value in kuruş, about 10^16, would still fit in 64 bits.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"12", 1200},
        {"12,5", 1250},
        {"12,50 TL", 1250},
        {"1.234,56", 123456},
        {"1.234", 123400},
        {"12.50", 1250},
        {"1.234.567", 123456700},
        {" 3 400 ", 340000},
        {"0", 0},
        {"", std::nullopt},
        {"on iki", std::nullopt},
        {"-5", std::nullopt},
        {"12,345", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12.34.5", std::nullopt},
        {"1.2345", std::nullopt},
        {"1.234,5.6", std::nullopt},
        {"99999999999999", std::nullopt},
    };
    for (const auto& [text, kurus] : cases)
        EXPECT_EQ(ledger::parseMoney(text), kurus) << text;
    EXPECT_EQ(ledger::plainMoney(123405), "1234.05");
    // The whole part of -50 / 100 is 0 and carries no sign, so the minus has to be written
    // separately.
    EXPECT_EQ(ledger::plainMoney(-50), "-0.50");
    EXPECT_EQ(ledger::plainMoney(-123405), "-1234.05");
    EXPECT_EQ(ledger::plainMoney(0), "0.00");
}

TEST(Ledger, FindsAColumnInTheTicketsAndExportsTheLedger) {
    TempDir dir;
    auto book = openLedger(dir.path() / "VELOKRAN.DB");
    const auto wanted = col({5, 10, 15, 20, 25, 30});
    // The semicolon in the name is there for the export below, where it is also the field
    // separator.
    book->addTicket(ticket("Bir; iki", 7, 2, {col({1, 2, 3, 4, 5, 6}), wanted}));
    book->addTicket(ticket("Üç", 8, 1, {wanted}));
    // One hit for each ticket that has the column, in the order the tickets were added; the
    // position again counts from 1.
    const auto hits = book->findColumn(wanted);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].position, 2);
    EXPECT_EQ(hits[1].name, "Üç");

    book->checkDraws(ledger::sayisalLoto(),
                     std::vector{draw(7, {2026, 3, 1}, {1, 2, 3, 4, 40, 41})});
    book->setPrizes("6/49", 7, {{4, 30000}});
    const std::string csv = book->toCsv();
    // One row for a ticket and draw. The name is quoted because of its semicolon, 40.00 is 2
    // columns × 2 draws × 10 TL, and the draw's part reads: four balls shared by column 1, 300.00
    // won.
    EXPECT_NE(csv.find("1;\"Bir; iki\";6/49;7;2;40.00;2026-01-05;elle;1-2-3-4-5-6 "
                       "5-10-15-20-25-30;;7;1,0,0,0,1,0,0;1:4;300.00\r\n"),
              std::string::npos)
        << csv;
    // A draw not yet checked still gets its row, with classes, winning columns and winnings left
    // empty.
    EXPECT_NE(csv.find(";8;;;\r\n"), std::string::npos) << "draw 8 is not in yet";
}

TEST(Ledger, ACancelledCheckStoresNothing) {
    TempDir dir;
    auto book = openLedger(dir.path() / "VELOKRAN.DB");
    book->addTicket(ticket("A", 1, 2, {col({1, 2, 3, 4, 5, 6})}));
    std::stop_source stop;
    // The progress callback asks for the stop, so it comes while the check is running, not before
    // it starts. Both draws would win with three balls, so a result stored halfway would be seen.
    const auto summary = book->checkDraws(
        ledger::sayisalLoto(),
        std::vector{draw(1, {}, {1, 2, 3, 7, 8, 9}), draw(2, {}, {1, 2, 3, 7, 8, 9})},
        stop.get_token(), [&](double) { stop.request_stop(); });
    EXPECT_TRUE(summary.cancelled);
    EXPECT_TRUE(book->resultsOfTicket(1).empty());
    // Neither draw may count as checked, or it would look finished when it is not.
    EXPECT_TRUE(book->checkedDraws("6/49").empty());
}

TEST(ArchiveSearch, FindsDrawsByNumbersByAColumnAndTheLastTimeOfEachBall) {
    const std::vector archive{draw(1, {}, {1, 2, 3, 4, 5, 6}), draw(2, {}, {1, 2, 10, 11, 12, 13}),
                              draw(3, {}, {1, 20, 21, 22, 23, 24})};
    // Newest first. Draw 3 has ball 1 but not 2, so it is left out.
    const auto holding = draws::drawsHoldingAll(archive, col({1, 2}));
    ASSERT_EQ(holding.size(), 2u);
    EXPECT_EQ(holding[0].number, 2);
    EXPECT_EQ(holding[1].number, 1);

    // At least three balls must be shared: draw 2 has 1, 2, 10 and 11, draw 1 has 1, 2 and 3, and
    // draw 3 has just ball 1.
    const auto sharing = draws::drawsSharing(archive, col({1, 2, 3, 10, 11, 40}), 3);
    ASSERT_EQ(sharing.size(), 2u);
    EXPECT_EQ(sharing[0].draw.number, 2);
    EXPECT_EQ(sharing[0].shared, 4);
    EXPECT_EQ(sharing[1].shared, 3);

    // One entry for each ball, with ball n at index n - 1.
    const auto seen = draws::lastSeen(archive);
    ASSERT_EQ(seen.size(), 49u);
    EXPECT_EQ(seen[0].draw->number, 3);
    EXPECT_EQ(seen[0].drawsSince, 0);
    EXPECT_EQ(seen[1].draw->number, 2);
    EXPECT_EQ(seen[1].drawsSince, 1);
    EXPECT_EQ(seen[5].draw->number, 1);
    // Ball 49 never came: it has no draw, and its count is the length of the archive, 3.
    EXPECT_FALSE(seen[48].draw);
    EXPECT_EQ(seen[48].drawsSince, 3);
}

TEST(Ledger, TellsWhatTheCheckAfterNewDrawsFound) {
    TempDir dir;
    const auto file = dir.path() / "VELOKRAN.DB";
    const auto two =
        std::vector{draw(1, {}, {1, 2, 3, 4, 5, 6}), draw(2, {}, {7, 8, 9, 10, 11, 12})};
    // Must come before the ledger is made, as it shows that a check alone does not create the
    // file.
    EXPECT_EQ(ledger::checkAfterDraws(file, two), "") << "no ledger: none is made";
    EXPECT_FALSE(std::filesystem::exists(file));
    // The ledger lives just for this statement, so the file is closed again before checkAfterDraws
    // opens it by its path.
    openLedger(file)->addTicket(ticket("A", 1, 2, {col({1, 2, 3, 40, 41, 42})}));
    EXPECT_EQ(ledger::checkAfterDraws(file, std::vector{draw(5, {}, {1, 2, 3, 4, 5, 6})}), "")
        << "no ticket was played for draw 5";
    // One ticket over two draws makes two ticket results. Draw 1 shares 1, 2 and 3 and wins; draw
    // 2 shares nothing.
    EXPECT_EQ(ledger::checkAfterDraws(file, two),
              "Kuponlarım: 2 çekilişte 2 kupon sonucu kontrol edildi, 1 kupon sonucu kazandı.");
    // With a single draw the sentence counts tickets instead of results. The draw was checked a
    // moment ago, and checking it again is still reported.
    EXPECT_EQ(ledger::checkAfterDraws(file, std::vector{two[1]}),
              "Kuponlarım: 1 kupon kontrol edildi, kazanan yok.");
}

} // namespace
