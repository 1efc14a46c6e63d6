// Small hand-made tickets and draws for the ledger's tests.
#pragma once

#include "ledger/Ledger.h"

#include "../draws/DrawsFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace ledger_tests {

// Names each ball by its number as on the ticket, so the order in the list does not matter; no
// check for six balls is made here, which lets tests build wrong columns.
inline space::Mask col(std::initializer_list<int> balls) {
    return draws_testing::mask(balls);
}

inline draws::Draw draw(int number, draws::Date date, std::initializer_list<int> balls) {
    return {number, date, col(balls)};
}

// Played on 2026-01-05 unless told otherwise. The cost is worked out at 10 TL a column and draw,
// in kuruş: 2 columns for 2 draws give 4000.
inline ledger::Ticket ticket(std::string name, int first, int count,
                             std::vector<space::Mask> columns, draws::Date played = {2026, 1, 5}) {
    ledger::Ticket t;
    t.name = std::move(name);
    t.firstDraw = first;
    t.drawCount = count;
    t.columns = std::move(columns);
    // Counts t.columns because the parameter has already been moved from.
    t.cost = ledger::ticketCost(t.columns.size(), 1000, count);
    t.played = played;
    t.source = "elle";
    return t;
}

// Uses EXPECT, since ASSERT cannot be used in a function that returns a value.
inline std::unique_ptr<ledger::Ledger> openLedger(const std::filesystem::path& file) {
    ledger::Opened o = ledger::Ledger::open(file);
    EXPECT_TRUE(o.problem.empty()) << o.problem;
    EXPECT_TRUE(o.ledger);
    return std::move(o.ledger);
}

} // namespace ledger_tests
