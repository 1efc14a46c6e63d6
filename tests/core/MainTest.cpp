/*
 * Checks the drawing of a six-ball column: banko balls take the first positions and the bag
 * supplies the rest, filling itself when empty. A scripted random source makes each draw traceable
 * and counts how many numbers were taken. The banko balls and the bag are set before FillColumn
 * runs, and sorting is a separate step afterwards. A selection that cannot give six different
 * balls has to be refused, since repeats are redrawn and the drawing would not end.
 */
#include "core/Main.h"

#include "runtime/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Replays the given values, or passes on real random numbers when none are given. Reseeding does
// nothing, so the code under test cannot disturb the script.
class SequenceRandom final : public rt::Random {
public:
    explicit SequenceRandom(std::vector<float> values = {}) : values_(std::move(values)) {}
    void reseed(double) override {}
    float next() override {
        ++taken;
        if (values_.empty())
            return real_.next();
        // Once the script runs out, its last value repeats: {0.0f} answers 0 for as long as it is
        // asked.
        return values_[std::min(position_++, values_.size() - 1)];
    }
    // Counts requests from both sources, so a test can show that a step took none.
    int taken = 0;

private:
    std::vector<float> values_;
    std::size_t position_ = 0;
    rt::UniformRandom real_;
};

// The balls start at element 1, so element 0 is left out.
std::vector<std::int16_t> column(const core::Main& m) {
    return {m.DrawnColumn.begin() + 1, m.DrawnColumn.end()};
}

std::vector<std::int16_t> bag(const core::Main& m) {
    return {m.bag().begin(), m.bag().end()};
}

TEST(Draw, AnEmptyBagFillsItselfWithEveryBallButTheBankoBalls) {
    core::Main m;
    SequenceRandom random;
    ASSERT_TRUE(m.FillColumn(random));
    // Element 0 holds the count. It is still 49 after six draws, so drawing does not take balls
    // out of the bag.
    EXPECT_EQ(m.BagBalls[0], 49);
    for (int k = 1; k <= 49; ++k)
        EXPECT_EQ(m.BagBalls[k], k);
    const auto drawn = column(m);
    EXPECT_EQ(std::set<std::int16_t>(drawn.begin(), drawn.end()).size(), 6u);

    core::Main withBanko;
    const std::int16_t banko[] = {7, 21};
    withBanko.setBanko(banko);
    ASSERT_TRUE(withBanko.FillColumn(random));
    EXPECT_EQ(withBanko.DrawnColumn[1], 7);
    EXPECT_EQ(withBanko.DrawnColumn[2], 21);
    // 49 balls less the two banko balls.
    EXPECT_EQ(withBanko.BagBalls[0], 47);
    EXPECT_TRUE(std::is_sorted(withBanko.bag().begin(), withBanko.bag().end()));
    EXPECT_FALSE(withBanko.isBanko(withBanko.DrawnColumn[3]));
}

TEST(Draw, BankoPositionsTakeNoRandomNumberAndLeaveTheBagAlone) {
    core::Main m;
    const std::int16_t banko[] = {30};
    m.setBanko(banko);
    SequenceRandom random({0.0f});
    EXPECT_EQ(m.DrawBall(1, random), 30);
    EXPECT_EQ(random.taken, 0);
    // The empty bag is not filled for a banko position; the refill waits for the first draw that
    // needs it.
    EXPECT_EQ(m.BagBalls[0], 0);
    EXPECT_EQ(m.DrawBall(2, random), 1); // the refill, then index int(48 * 0) + 1
    EXPECT_EQ(random.taken, 1);
    EXPECT_EQ(m.BagBalls[0], 48);
}

// Index int(1 * 0.999) + 1 is 1, so even a value close to 1 stays inside the bag. The one number
// taken shows that no redraw happened.
TEST(Draw, ABagOfOneWithFiveBankoBallsNeedsNoRedraw) {
    core::Main m;
    const std::int16_t banko[] = {1, 2, 3, 4, 5};
    const std::int16_t one[] = {44};
    m.setBanko(banko);
    m.setBag(one);
    SequenceRandom random({0.999f});
    ASSERT_TRUE(m.FillColumn(random));
    EXPECT_EQ(column(m), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 44}));
    EXPECT_EQ(random.taken, 1);
}

TEST(Draw, RepeatsAreRedrawnUntilTheColumnIsDistinct) {
    core::Main m;
    const std::int16_t banko[] = {10, 20};
    const std::int16_t four[] = {1, 2, 3, 4};
    m.setBanko(banko);
    m.setBag(four);
    // Index int(4 * r) + 1: 0.0 gives ball 1 every time until other values come.
    SequenceRandom random({0.0f, 0.0f, 0.0f, 0.3f, 0.0f, 0.6f, 0.9f, 0.0f, 0.3f, 0.6f});
    ASSERT_TRUE(m.FillColumn(random));
    auto drawn = column(m);
    EXPECT_EQ(drawn[0], 10);
    EXPECT_EQ(drawn[1], 20);
    // Which position gets which ball depends on the order of the redraws, so just the set of drawn
    // balls is compared, after the two banko balls in front.
    std::sort(drawn.begin() + 2, drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::int16_t>{10, 20, 1, 2, 3, 4}));
    m.SortColumn();
    EXPECT_EQ(column(m), (std::vector<std::int16_t>{1, 2, 3, 4, 10, 20}));
}

// What counts is the number of distinct valid balls in bag and banko together, not the length of
// either. The check and the drawing must agree on each row, as FillColumn would otherwise refuse a
// good selection or loop on a bad one.
TEST(Draw, ASelectionThatCannotGiveSixBallsIsRefusedInsteadOfLoopingForever) {
    struct Case {
        std::vector<std::int16_t> bag, banko;
        bool fills;
    };
    const Case cases[] = {
        {{1, 2, 3}, {7, 8}, false},       // five balls in all
        {{1, 2, 3, 4}, {7, 8}, true},     // six
        {{1, 1, 1, 2, 2, 3}, {}, false},  // a damaged bag: three distinct balls
        {{1, 2, 3, 4, 5}, {9, 9}, false}, // two equal banko balls
        {{1, 2, 3, 4, 5, 6}, {0}, false}, // a banko ball outside 1..49
        {{}, {7, 8, 9, 10, 11}, true},    // an empty bag refills
        {{3, 7, 9, 11, 12}, {7}, false},  // the bag holds the banko ball: four others
    };
    for (const auto& c : cases) {
        core::Main m;
        m.setBag(c.bag);
        m.setBanko(c.banko);
        SequenceRandom random;
        EXPECT_EQ(m.canFillColumn(), c.fills);
        EXPECT_EQ(m.FillColumn(random), c.fills);
        if (!c.fills) {
            // A refusal leaves no half-drawn column behind.
            EXPECT_EQ(column(m), std::vector<std::int16_t>(6, 0));
        }
    }
}

TEST(Draw, SortAndRemoveBanko) {
    core::Main m;
    const std::int16_t drawn[] = {40, 2, 33, 17, 5, 48};
    std::copy(std::begin(drawn), std::end(drawn), m.DrawnColumn.begin() + 1);
    m.SortColumn();
    EXPECT_EQ(column(m), (std::vector<std::int16_t>{2, 5, 17, 33, 40, 48}));

    const std::int16_t balls[] = {3, 7, 9, 12};
    m.setBag(balls);
    // With no banko balls set, the bag stays as it is.
    m.RemoveBankoFromBag();
    EXPECT_EQ(bag(m), (std::vector<std::int16_t>{3, 7, 9, 12}));
    const std::int16_t banko[] = {7, 12};
    m.setBanko(banko);
    m.RemoveBankoFromBag();
    // The remaining balls close up and keep their order, and the count drops with them.
    EXPECT_EQ(bag(m), (std::vector<std::int16_t>{3, 9}));
}

} // namespace
