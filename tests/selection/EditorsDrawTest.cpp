// After both editors have been used, every draw holds the banko balls first and bag balls after.
#include "selection/frmBalls.h"
#include "selection/frmBanko.h"

#include "SelectionFixture.h"

#include <algorithm>

namespace {

class EditorsDraw : public selection_tests::EditorTest {};

TEST_F(EditorsDraw, DrawsHoldTheBankoBallsFirstAndOnlyBagBallsAfter) {
    selection::frmBalls balls(main, forms);
    for (int ball = 1; ball <= 8; ++ball)
        balls.cmdBall_Click(ball);
    balls.Command1_Click();

    selection::frmBanko banko(main, forms);
    banko.Option3->click();
    banko.Text1[0]->setText("20");
    banko.Text1[1]->setText("3"); // a bag ball, which leaves the bag
    banko.Command1_Click();
    ASSERT_EQ(bag(), (std::vector<std::int16_t>{1, 2, 4, 5, 6, 7, 8}));

    for (int draw = 0; draw < 200; ++draw) {
        ASSERT_TRUE(main.FillColumn(forms.random()));
        EXPECT_EQ(main.DrawnColumn[1], 20);
        EXPECT_EQ(main.DrawnColumn[2], 3);
        std::vector<std::int16_t> rest(main.DrawnColumn.begin() + 3, main.DrawnColumn.end());
        for (const std::int16_t ball : rest)
            EXPECT_TRUE(ball >= 1 && ball <= 8 && ball != 3) << ball;
        std::sort(rest.begin(), rest.end());
        EXPECT_EQ(std::adjacent_find(rest.begin(), rest.end()), rest.end());
    }
}

} // namespace
