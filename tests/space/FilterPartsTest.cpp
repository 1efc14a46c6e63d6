// Each filter part alone in the walk, over a game of 22 balls, against the plain reading of its
// criteria. A row sets only its own part's criteria (and a bag where the bag matters), so a row
// that reached into another part's criteria would fail here.
#include "space/filters/Banko.h"
#include "space/filters/CountRange.h"
#include "space/filters/GroupLimit.h"
#include "space/filters/LeftOutRanks.h"
#include "space/filters/NearDraws.h"
#include "space/filters/Neighbours.h"
#include "space/filters/SumRange.h"
#include "space/filters/UnwantedPair.h"
#include "space/filters/Walk.h"
#include "space/filters/WantedNumbers.h"
#include "space/filters/WantedPairs.h"

#include "PlainReading.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using plain_reading::ballsMask;
using space::Criteria;
using space::Mask;
namespace filters = space::filters;

// Runs the walk with just the parts named in the template list; an empty list leaves only the bag
// to limit the columns. The signature matches plain_reading::Selector, so a Row can hold any
// instantiation and expectAgreement can call it in place of selectAll.
template <class... Parts>
std::optional<space::Selection> alone(const space::ColumnSpace& s, const Criteria& c,
                                      const space::ColumnSet* excluded) {
    return filters::Walk<Parts...>(s, c, excluded, nullptr).run();
}

// One case of the table. The test sets allowed to the whole game before it calls make, so a row
// writes the bag only when it wants a smaller one.
struct Row {
    const char* what;
    plain_reading::Selector walk;
    std::function<void(Criteria&)> make;
    bool exclude = false; // leave the columns of a fixed list out
};

TEST(FilterParts, EachPartAloneAgreesWithThePlainReading) {
    // 22 balls give 74,613 columns, few enough to check one by one for each row. The loops in
    // expectAgreement have their bounds written out for this game (17 up to 22), so another size
    // here needs a change there too.
    const space::GameShape game{22, 6};
    const space::ColumnSpace s(game);
    const Mask full = space::fullMask(game);
    // Fourteen balls, so 3,003 columns. Balls 4 and 15 are missing on purpose: rows below ask for
    // them and must cope with a ball the bag can't supply.
    const Mask bag = ballsMask({1, 2, 3, 5, 8, 9, 10, 13, 14, 16, 19, 20, 21, 22});
    // Builds one mask per ball, indexed by ball minus one: {3, 9} sets the bit of 9 in partners[2]
    // and leaves partners[8] empty. The reference tries both orders of two balls, so the part has
    // to find the pair from either side.
    const auto pairsOf = [](std::initializer_list<std::pair<int, int>> pairs) {
        std::vector<Mask> partners(22, 0);
        for (const auto& [a, b] : pairs) // one way only: the part reads them both ways
            partners[static_cast<std::size_t>(a - 1)] |= space::ballBit(b);
        return partners;
    };
    // The inner lambda copies k because it runs long after this call has returned. A column is
    // dropped when it shares k or more balls with a draw. With k = 1 the three draws cover 16
    // balls and only 6-7-8-14-15-16 is left; with k = 6 only the draws themselves go; with k = 0
    // nothing stays.
    const auto threshold = [&](int k) {
        return [=](Criteria& c) {
            c.draws = {ballsMask({1, 5, 9, 13, 17, 21}), ballsMask({2, 3, 4, 10, 11, 12}),
                       ballsMask({17, 18, 19, 20, 21, 22})};
            c.sharedWithDraw = k;
        };
    };
    // The lambdas refer to bag and pairsOf by reference, so the table must not outlive this test.
    // Some rows must keep no column and still return a selection: one ball per decade allows at
    // most three balls from 1-9, 10-19 and 20-22, never six.
    const std::vector<Row> rows = {
        {"the bag alone", alone<>, [&](Criteria& c) { c.allowed = bag; }},
        {"one banko ball", alone<filters::Banko>, [](Criteria& c) { c.required = ballsMask({9}); }},
        // Two banko balls above every prefix's top: the pair is the one pair.
        {"two banko balls at the top", alone<filters::Banko>,
         [](Criteria& c) {
             c.required = ballsMask({21, 22});
         }},
        {"three banko balls in a bag", alone<filters::Banko>,
         [&](Criteria& c) {
             c.allowed = bag;
             // All three are in the bag, so the other three come from its remaining eleven balls:
             // 165 columns.
             c.required = ballsMask({2, 13, 20});
         }},
        {"a banko ball outside the bag", alone<filters::Banko>,
         [&](Criteria& c) {
             c.allowed = bag;
             // Ball 4 isn't in the bag, so no column can hold it and the selection has to be
             // empty.
             c.required = ballsMask({4});
         }},
        {"sum in a middle range", alone<filters::SumRange>,
         [](Criteria& c) {
             c.sum = {60, 75};
         }},
        {"the lowest sum", alone<filters::SumRange>,
         [](Criteria& c) {
             // 1-2-3-4-5-6 adds up to 21 and 1-2-3-4-5-7 to 22, so the part must find the very
             // first columns.
             c.sum = {21, 22};
         }},
        {"the highest sums in a bag", alone<filters::SumRange>,
         [&](Criteria& c) {
             c.allowed = bag;
             // The six largest balls of the bag add up to 112, so the upper limit lies far beyond
             // any sum that can occur.
             c.sum = {100, 500};
         }},
        {"a sum range typed backwards", alone<filters::SumRange>,
         [](Criteria& c) {
             // The reference puts the reversed range to the same holds(), so the part has to treat
             // it in the same way.
             c.sum = {80, 70};
         }},
        {"exactly three odd", alone<filters::OddCount>,
         [](Criteria& c) {
             c.odd = {3, 3};
         }},
        {"no odd ball", alone<filters::OddCount>,
         [](Criteria& c) {
             c.odd = {0, 0};
         }},
        {"low from four", alone<filters::LowCount>,
         [](Criteria& c) {
             // A ball is low up to half the game, here 1 to 11.
             c.low = {4, 6};
         }},
        {"low typed backwards", alone<filters::LowCount>,
         [](Criteria& c) {
             c.low = {3, 2};
         }},
        {"a wanted number", alone<filters::WantedNumbers>,
         [](Criteria& c) { c.wantedAny = ballsMask({22}); }},
        {"wanted numbers in a bag", alone<filters::WantedNumbers>,
         [&](Criteria& c) {
             c.allowed = bag;
             c.wantedAny = ballsMask({4, 8, 15});
         }},
        {"an unwanted pair", alone<filters::UnwantedPair>,
         [](Criteria& c) {
             c.atMostOne = ballsMask({2, 3});
         }},
        {"at most one of four", alone<filters::UnwantedPair>,
         [](Criteria& c) {
             c.atMostOne = ballsMask({1, 8, 15, 22});
         }},
        {"wanted pairs", alone<filters::WantedPairs>,
         [&](Criteria& c) {
             // One pair is given low ball first and the other high ball first, to cover both
             // directions.
             c.partners = pairsOf({{3, 9}, {16, 15}});
         }},
        {"wanted pairs at the ends", alone<filters::WantedPairs>,
         [&](Criteria& c) {
             // Uses the first and last entries of partners and the lowest and highest bits of a
             // mask.
             c.partners = pairsOf({{22, 1}, {21, 22}});
         }},
        {"no consecutive pair", alone<filters::NeighbourPairs>,
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Pairs;
             c.runMax = 0;
         }},
        {"at most one consecutive pair", alone<filters::NeighbourPairs>,
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Pairs;
             c.runMax = 1;
         }},
        {"at most two consecutive pairs", alone<filters::NeighbourPairs>,
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Pairs;
             // Pairs are counted, not runs: 4-5-6 uses up both, and so does 4-5 with 8-9.
             c.runMax = 2;
         }},
        {"no consecutive numbers", alone<filters::LongestRun>,
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Run;
             // A ball without neighbours is a run of one, so this limit keeps the same columns as
             // zero consecutive pairs.
             c.runMax = 1;
         }},
        {"no run longer than two", alone<filters::LongestRun>,
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Run;
             c.runMax = 2;
         }},
        {"no run longer than three", alone<filters::LongestRun>,
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Run;
             c.runMax = 3;
         }},
        {"no run at all", alone<filters::LongestRun>,
         [](Criteria& c) {
             c.runLimit = space::RunLimit::Run;
             // Every column has a run of at least one, so a limit of zero keeps none.
             c.runMax = 0;
         }},
        {"one per decade", alone<filters::Decades>, [](Criteria& c) { c.perDecadeMax = 1; }},
        {"three per decade", alone<filters::Decades>, [](Criteria& c) { c.perDecadeMax = 3; }},
        {"no ball of any decade", alone<filters::Decades>, [](Criteria& c) { c.perDecadeMax = 0; }},
        {"one per last digit", alone<filters::Digits>, [](Criteria& c) { c.perDigitMax = 1; }},
        {"two per last digit", alone<filters::Digits>, [](Criteria& c) { c.perDigitMax = 2; }},
        {"one shared with a draw", alone<filters::NearDraws>, threshold(1)},
        {"two shared with a draw", alone<filters::NearDraws>, threshold(2)},
        {"three shared with a draw", alone<filters::NearDraws>, threshold(3)},
        {"four shared with a draw", alone<filters::NearDraws>, threshold(4)},
        {"none shared with a draw", alone<filters::NearDraws>, threshold(0)},
        {"five shared, listed", alone<filters::NearDrawsListed>, threshold(5)},
        {"six shared, listed", alone<filters::NearDrawsListed>, threshold(6)},
        {"a list left out", alone<filters::ExcludedColumns>, [](Criteria&) {}, true},
        {"a list left out of a bag", alone<filters::ExcludedColumns>,
         [&](Criteria& c) { c.allowed = bag; }, true},
    };
    space::ColumnSet listed(s.size());
    for (space::Rank r = 0; r < s.size(); r += 37)
        listed.insert(r);
    // The step of 37 ends at rank 74,592, so the last rank, 74,612, is added by hand to cover the
    // end of the set.
    listed.insert(s.size() - 1);
    for (const Row& row : rows) {
        Criteria c;
        // Set before make runs, so that a row with a bag can overwrite it.
        c.allowed = full;
        row.make(c);
        // A failed assertion in the helper returns from the helper only, so the remaining rows are
        // still checked.
        plain_reading::expectAgreement(s, c, row.exclude ? &listed : nullptr, row.what, row.walk);
    }
}

} // namespace
