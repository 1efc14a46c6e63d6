/*
 * Checks that a list filter turned into criteria for the column space keeps as many columns as the
 * same filter applied record by record. Each row's answer is parsed once; the rule then goes both
 * to applyListFilter and select, and to a plain count over every column of the bag.
 */
#include "space/ListFilterCriteria.h"

#include "space/ColumnSpace.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Every column of six from the bag that the list filter keeps, counted one by one.
space::Rank keptByTheList(const std::vector<std::int16_t>& bag, const core::FilterRule& rule) {
    space::Rank kept = 0;
    const int n = static_cast<int>(bag.size());
    // Positions in the bag, not balls, kept in ascending order. The bag must hold at least six
    // numbers.
    std::array<int, 6> at{0, 1, 2, 3, 4, 5};
    while (true) {
        core::ColumnRecord record;
        for (std::size_t k = 0; k < 6; ++k)
            record.Balls[k + 1] = bag[static_cast<std::size_t>(at[k])];
        kept += core::keepsColumn(rule, record) ? 1 : 0;
        int i = 5;
        // Finds the rightmost position that can still move. With twelve numbers, 0-1-2-3-4-11 has
        // its last position at the limit, so the fifth moves to 5 and the last restarts at 6.
        while (i >= 0 && at[static_cast<std::size_t>(i)] == n - 6 + i)
            --i;
        if (i < 0)
            return kept;
        ++at[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < 6; ++j)
            at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
}

TEST(ListFilterCriteria, TheSpaceKeepsWhatTheListWouldKeep) {
    // Twelve numbers give 924 columns to count.
    const std::vector<std::int16_t> bag{2, 3, 5, 8, 13, 21, 30, 34, 40, 44, 47, 49};
    const space::ColumnSpace space(space::kSayisalLoto);
    const struct {
        core::FilterKind kind;
        const char* answer;
    } rows[] = {
        {core::FilterKind::UnwantedNumbers, "3,21,49"},
        {core::FilterKind::UnwantedNumbers, "1,4,6"}, // none of them in the bag
        {core::FilterKind::WantedNumbers, "8,44"},
        {core::FilterKind::WantedNumbers, "2,3,5,8,13,21,30,34,40,44,47,49"},
        {core::FilterKind::UnwantedPair, "13-40"},
        {core::FilterKind::WantedPairs, "2-3,30-49"},
        {core::FilterKind::WantedPairs, "5-8,8-13,13-21,44-47"},
    };
    for (const auto& row : rows) {
        const auto rule = core::parseFilter(row.kind, row.answer);
        ASSERT_TRUE(rule) << row.answer;
        space::Criteria criteria = space::selectionCriteria(space::kSayisalLoto, bag, {});
        // Adds the rule to criteria that already hold the bag, so both sides choose from the same
        // columns.
        space::applyListFilter(criteria, *rule, space::kSayisalLoto);
        const auto selection = space::select(space, criteria);
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->count, keptByTheList(bag, *rule)) << row.answer;
    }
}

} // namespace
