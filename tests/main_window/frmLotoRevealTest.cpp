/*
 * Checks what frmLoto shows after a draw: six stages, run by Timer1 to Timer6, fade in one ball
 * after another. The tests call the timer handlers themselves instead of waiting for the event
 * loop, so a tick is one call and can be counted exactly. For position k, counted from 1, the
 * frames are Image1[5k-4] to Image1[5k-2], the final ball is Image1[5k-1], and number and shadow
 * are Label1[2k-2] and Label1[2k-1]. Timer0, which moves the strips and updates the clock and the
 * logo, is called in the same way.
 */
#include "main_window/frmLoto.h"

#include "main_window/BallArt.h"

#include "MainWindowFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using main_window::frmLoto;
using testing_support::MainWindowTest;

// Lets the index formulas be worked out in int and converts the result once, here.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Runs one tick of whichever stage is enabled; false when none is.
bool stepReveal(frmLoto& w) {
    // The active timer tells the stage, so the helper keeps no state of its own. If two were
    // active at once, the lower one would get the tick.
    if (w.Timer1->isActive())
        w.Timer1_Timer();
    else if (w.Timer2->isActive())
        w.Timer2_Timer();
    else if (w.Timer3->isActive())
        w.Timer3_Timer();
    else if (w.Timer4->isActive())
        w.Timer4_Timer();
    else if (w.Timer5->isActive())
        w.Timer5_Timer();
    else if (w.Timer6->isActive())
        w.Timer6_Timer();
    else
        return false;
    return true;
}

int finishReveal(frmLoto& w) {
    int ticks = 0;
    // The limit ends the loop if a stage fails to stop. A whole reveal takes 141 ticks, far below
    // it.
    while (ticks < 1000 && stepReveal(w))
        ++ticks;
    return ticks;
}

// For k = 2 this looks at Image1[9], Label1[2] and Label1[3]. isHidden reads the widget's own
// state, so it works without the window being on the screen, where isVisible would give false.
bool positionShown(const frmLoto& w, int k) {
    return !w.Image1[at(5 * k - 1)]->isHidden() && !w.Label1[at(2 * k - 2)]->isHidden() &&
           !w.Label1[at(2 * k - 1)]->isHidden();
}

// Not the opposite of positionShown: a position in the middle of its fade is neither blank nor
// shown. For k = 2 the pictures are 6 to 9.
bool positionBlank(const frmLoto& w, int k) {
    for (int i = 5 * k - 4; i <= 5 * k - 1; ++i)
        if (!w.Image1[at(i)]->isHidden())
            return false;
    return w.Label1[at(2 * k - 2)]->isHidden() && w.Label1[at(2 * k - 1)]->isHidden();
}

// Stops at 5k-2, so the final balls, which stay visible after the reveal, are not counted as
// frames.
bool anyFrameShown(const frmLoto& w) {
    for (int k = 1; k <= 6; ++k)
        for (int i = 5 * k - 4; i <= 5 * k - 2; ++i)
            if (!w.Image1[at(i)]->isHidden())
                return true;
    return false;
}

// What the six positions show, number and shadow alike; 0 where they disagree with each other.
std::vector<int> shown(const frmLoto& w) {
    std::vector<int> numbers;
    for (int k = 1; k <= 6; ++k) {
        const QString number = w.Label1[at(2 * k - 2)]->text();
        // toInt also gives 0 for an empty text, so a position without a number reads 0 as well.
        numbers.push_back(number == w.Label1[at(2 * k - 1)]->text() ? number.toInt() : 0);
    }
    return numbers;
}

std::vector<int> drawn(const core::Main& main) {
    // DrawnColumn counts from 1, so its element 0 is left out and the result lines up with that of
    // shown.
    return {main.DrawnColumn.begin() + 1, main.DrawnColumn.end()};
}

class RevealTest : public MainWindowTest {};

TEST_F(RevealTest, EachBallAppearsOnItsTickWithOneBeepEach) {
    frmLoto w(main, forms);
    w.Command1_Click();
    ASSERT_TRUE(w.Timer1->isActive());
    // Indexed by position, so element 0 stays 0 and appears as the leading 0 in the expected list.
    std::vector<int> appeared(7, 0);
    // The condition runs the tick, so the body sees the state after it. The loop ends when no
    // stage timer is active.
    for (int tick = 1; stepReveal(w); ++tick) {
        for (int k = 1; k <= 6; ++k)
            if (appeared[at(k)] == 0 && !w.Label1[at(2 * k - 2)]->isHidden())
                appeared[at(k)] = tick;
        // Ball 2 came at tick 41 and ball 3 is due at 66. Position 3 is left out of the checks
        // because it may be showing a frame.
        if (tick == 60) { // stage 3 is running
            EXPECT_TRUE(positionShown(w, 1) && positionShown(w, 2));
            EXPECT_TRUE(positionBlank(w, 4) && positionBlank(w, 5) && positionBlank(w, 6));
        }
        ASSERT_LT(tick, 1000);
    }
    // The first ball takes 16 ticks and the others 25 each: 16 + 5 * 25 = 141.
    EXPECT_EQ(appeared, (std::vector<int>{0, 16, 41, 66, 91, 116, 141}));
    EXPECT_EQ(forms.beeps, 6);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(positionShown(w, k)) << k;
    EXPECT_FALSE(anyFrameShown(w));
    EXPECT_EQ(shown(w), drawn(main));
    EXPECT_EQ(w.TickCount + w.FrameCount + w.WaitCount, 0);
}

TEST_F(RevealTest, ADrawDuringARevealShowsOnlyTheNewColumn) {
    frmLoto w(main, forms);
    w.Command1_Click();
    for (int tick = 0; tick < 33; ++tick) // a frame of position 2 is showing now
        stepReveal(w);
    ASSERT_TRUE(anyFrameShown(w));
    const std::vector<int> first = drawn(main);
    w.Command1_Click();
    // If both draws gave the same column, the comparison below could not tell the old numbers from
    // the new.
    ASSERT_NE(drawn(main), first);
    // Checked before the next tick: the draw itself must hide the frame left by the interrupted
    // reveal.
    EXPECT_FALSE(anyFrameShown(w));
    forms.beeps = 0;
    // The full count shows that the second reveal began afresh and did not carry on from tick 33.
    EXPECT_EQ(finishReveal(w), 141);
    EXPECT_EQ(forms.beeps, 6);
    EXPECT_EQ(shown(w), drawn(main));
    EXPECT_FALSE(anyFrameShown(w));
}

// The scripted values lie in the middle of a ball's share of 49, so rounding cannot tip them to a
// neighbour: 39.5 / 49 gives ball 40, and 1.5 / 49 gives ball 2.
TEST_F(RevealTest, SavingDuringARevealKeepsTheNumbersShownWhole) {
    // The draw order 40 2 33 17 5 48, saved ascending half-way through the reveal.
    forms.scriptedRandom.values = {39.5f / 49, 1.5f / 49, 32.5f / 49,
                                   16.5f / 49, 4.5f / 49, 47.5f / 49};
    frmLoto w(main, forms);
    w.Command1_Click();
    // After 50 ticks balls 1 and 2 are shown and four are still to come.
    for (int tick = 0; tick < 50; ++tick)
        stepReveal(w);
    w.mnuSaveRndColumn_Click();
    finishReveal(w);
    // Saving may sort just its own copy. If the sorting reached the column being revealed,
    // position 3 would show 17 instead of 33.
    EXPECT_EQ(shown(w), (std::vector<int>{40, 2, 33, 17, 5, 48}));
    EXPECT_EQ(bytes("VELOKRAN.RND"),
              (std::vector<unsigned char>{0, 0, 0, 0, 2, 0, 5, 0, 17, 0, 33, 0, 40, 0, 48, 0}));
}

TEST_F(RevealTest, AListDrawShowsAtOnceAndStartsNoStage) {
    writeColumns("VELOKRAN.LST", 1);
    frmLoto w(main, forms);
    w.Option2->setChecked(true);
    w.Command1_Click();
    // False here means that the draw started none of the six stage timers.
    EXPECT_FALSE(stepReveal(w));
    EXPECT_EQ(shown(w), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(w.Picture0->isHidden());
}

TEST_F(RevealTest, TheStripsSlideToTheTurnAndBack) {
    frmLoto w(main, forms);
    for (int tick = 0; tick < 121; ++tick)
        w.Timer0_Timer();
    // 121 ticks of 25 units make 3025. At that point the direction turns, and as many ticks bring
    // the strip back to 0.
    EXPECT_EQ(w.picture3Left(), -3025);
    EXPECT_TRUE(w.StripMovesRight);
    EXPECT_EQ(w.Picture4->x(), w.Picture3->x());
    for (int tick = 0; tick < 121; ++tick)
        w.Timer0_Timer();
    EXPECT_EQ(w.picture3Left(), 0);
    EXPECT_FALSE(w.StripMovesRight);
    EXPECT_EQ(w.Picture3->x(), 0);
}

TEST_F(RevealTest, TheLogoReturnsAtTheNextMinuteAndTheClockShowsTheTime) {
    forms.fixedClock.time = {2026, 12, 18, 10, 15, 50, 0};
    frmLoto w(main, forms);
    w.Picture0_Click();
    EXPECT_EQ(forms.beeps, 1);
    // Still within the minute of the click, so the logo stays hidden. The tick at 10:16:00 brings
    // it back.
    forms.fixedClock.time.second = 59;
    w.Timer0_Timer();
    EXPECT_TRUE(w.Picture0->isHidden());
    forms.fixedClock.time = {2026, 12, 18, 10, 16, 0, 0};
    w.Timer0_Timer();
    EXPECT_FALSE(w.Picture0->isHidden());
    EXPECT_EQ(w.Label2->text(), "18.12.2026");
    EXPECT_EQ(w.Label3->text(), "10:16:00");
}

// The fading frames are drawn only when a reveal needs them; every picture shown on the way is
// the drawn ball, pixel for pixel, and so is the final ball each position ends on.
TEST_F(RevealTest, EveryPictureShownIsTheDrawnBall) {
    frmLoto w(main, forms);
    // Compares as QImage, whose equality looks at the pixels. QPixmap offers no such comparison.
    const auto same = [](const QLabel* label, const QPixmap& drawn) {
        return label->pixmap().toImage() == drawn.toImage();
    };
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(same(w.Image1[at(5 * k - 1)], main_window::finalBall(k))) << k;
    w.Command1_Click();
    int framesShown = 0;
    // The check comes before the step, so the state right after the draw is looked at too.
    do {
        for (int k = 1; k <= 6; ++k)
            for (int frame = 1; frame <= 3; ++frame)
                if (const QLabel* label = w.Image1[at(5 * k - 5 + frame)]; !label->isHidden()) {
                    ++framesShown;
                    ASSERT_TRUE(same(label, main_window::ballFrame(k, frame))) << k << " " << frame;
                }
    } while (stepReveal(w));
    // Counts sightings, not pictures: a frame that stays for several ticks counts on each of them,
    // ten for a position. The total also proves that the loop had frames to compare.
    EXPECT_EQ(framesShown, 6 * 10);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(same(w.Image1[at(5 * k - 1)], main_window::finalBall(k))) << k;
}

} // namespace
