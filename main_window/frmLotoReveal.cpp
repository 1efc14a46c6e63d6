// The reveal of a bag draw, ball by ball in six chained 20 ms stages, and the clock timer that
// runs all the time: date and time, the sliding strips and the logo's return.
#include "main_window/frmLoto.h"

#include "runtime/Twips.h"

namespace main_window {

namespace {

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

constexpr double kStripStep = 25;

} // namespace

// Resets the counters that Timer1_Timer, revealStage and frameStep share, then starts the first
// ball's stage; each later stage is started by the one before it.
void frmLoto::startReveal() {
    // An interrupted reveal leaves its counters and perhaps a frame behind; starting clean keeps
    // the numbers shown equal to the column just drawn.
    TickCount = 0;
    FrameCount = 0;
    WaitCount = 0;
    for (int k = 1; k <= 6; ++k)
        for (int frame = 5 * k - 4; frame <= 5 * k - 2; ++frame)
            Image1[at(frame)]->hide();
    // Two stages running together would advance the same TickCount and FrameCount, so a stage left
    // over from an interrupted reveal must be stopped first.
    for (int k = 2; k <= 6; ++k)
        stage_[at(k)]->stop();
    Timer1->start();
}

void frmLoto::Timer1_Timer() {
    for (int k = 1; k <= 6; ++k)
        Image1[at(5 * k - 1)]->hide();
    for (int i = 11; i >= 2; --i)
        Label1[at(i)]->hide();
    QLabel* number = Label1[0];
    QLabel* shadow = Label1[1];
    if (TickCount == 0) {
        shadow->hide();
        number->hide();
        number->setText(QString::number(main_.DrawnColumn[1]));
    }
    // The 16th tick ends the stage. TickCount is 0 again from here, which the test after frameStep
    // reads as "finished"; on the first tick it is already 1 by then.
    if (++TickCount > 15) {
        TickCount = 0;
        Timer1->stop();
        forms().beep();
    }
    frameStep(1);
    if (TickCount == 0) {
        shadow->setText(number->text());
        shadow->show();
        FrameCount = 0;
        WaitCount = 0;
        Timer2->start();
    }
}

void frmLoto::revealStage(int k) {
    // Nine ticks pass idle and the tenth starts the work. WaitCount keeps growing until the stage
    // ends, so 16 working ticks make 25 in all, or 500 ms at 20 ms each.
    if (++WaitCount < 10)
        return;
    QLabel* number = Label1[at(2 * k - 2)];
    QLabel* shadow = Label1[at(2 * k - 1)];
    if (TickCount == 0)
        number->setText(QString::number(main_.DrawnColumn[at(k)]));
    if (++TickCount > 15) {
        TickCount = 0;
        stage_[at(k)]->stop();
        WaitCount = 0;
        forms().beep();
    }
    frameStep(k);
    if (TickCount == 0) {
        shadow->setText(number->text());
        shadow->show();
        FrameCount = 0;
        if (k < 6)
            stage_[at(k + 1)]->start();
    }
}

// Advances ball k by one frame. Counts 1 to 5 show nothing, 6 to 9 the first frame, 10 to 12 the
// second, 13 to 15 the third, and 16 the final ball with its number. The caller must zero
// FrameCount before the next ball.
void frmLoto::frameStep(int k) {
    if (FrameCount >= 16)
        return;
    ++FrameCount;
    drawFrames(k);
    QLabel* first = Image1[at(5 * k - 4)];
    QLabel* second = Image1[at(5 * k - 3)];
    QLabel* third = Image1[at(5 * k - 2)];
    if (FrameCount >= 6 && FrameCount <= 9) {
        first->show();
    } else if (FrameCount >= 10 && FrameCount <= 12) {
        first->hide();
        second->show();
    } else if (FrameCount >= 13 && FrameCount <= 15) {
        second->hide();
        third->show();
    } else if (FrameCount == 16) {
        third->hide();
        Image1[at(5 * k - 1)]->show();
        Label1[at(2 * k - 2)]->show();
    }
}

void frmLoto::Timer0_Timer() {
    const rt::LocalDateTime now = forms().clock().now();
    Label2->setText(QString::fromStdString(rt::dateText(now)));
    Label3->setText(QString::fromStdString(rt::timeText(now)));
    if (Picture0->isHidden() && now.minute != BannerMinute)
        Picture0->show();
    stripLeft_ += StripMovesRight ? kStripStep : -kStripStep;
    placeStrips();
    // Starting from 0, the strips slide left to -3025 and back to 0, so their left end never comes
    // inside the window.
    if (stripLeft_ > -kStripStep)
        StripMovesRight = false;
    else if (stripLeft_ < -3000)
        StripMovesRight = true;
}

void frmLoto::placeStrips() {
    rt::placeTwips(Picture3, stripLeft_, 0, 11700, 75);
    rt::placeTwips(Picture4, stripLeft_, 2280, 11700, 75);
}

} // namespace main_window
