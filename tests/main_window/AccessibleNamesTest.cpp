// What a screen reader hears of the main window and the two selection editors.
#include "main_window/frmLoto.h"

#include "MainWindowFixture.h"
#include "selection/frmBalls.h"
#include "selection/frmBanko.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

using testing_support::MainWindowTest;

class AccessibleNamesTest : public MainWindowTest {};

QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

TEST_F(AccessibleNamesTest, AMarkedBallReportsItselfChecked) {
    selection::frmBalls w(main, forms);
    QAccessibleInterface* ball = of(w.cmdBall[7]);
    EXPECT_TRUE(ball->state().checkable);
    EXPECT_FALSE(ball->state().checked);
    EXPECT_EQ(ball->text(QAccessible::Name), "07");
    w.cmdBall_Click(7);
    EXPECT_EQ(ball->state().checked, w.isMarked(7));
    EXPECT_TRUE(ball->state().checked);
    w.mnuHicbiri_Click();
    EXPECT_FALSE(ball->state().checked);
    // Toggling it from assistive technology is a click on the ball.
    ball->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(w.isMarked(7));
}

TEST_F(AccessibleNamesTest, TheMainWindowReadsEachNumberOnceAndNamesItsBalls) {
    main_window::frmLoto w(main, forms);
    for (int k = 1; k <= 6; ++k) {
        QAccessibleInterface* number = of(w.Label1[static_cast<std::size_t>(2 * k - 2)]);
        QAccessibleInterface* shadow = of(w.Label1[static_cast<std::size_t>(2 * k - 1)]);
        EXPECT_FALSE(number->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(shadow->state().invisible);
        EXPECT_TRUE(shadow->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(of(w.Image1[static_cast<std::size_t>(5 * k - 1)])->text(QAccessible::Name),
                  QStringLiteral("%1. top").arg(k));
    }
}

TEST_F(AccessibleNamesTest, TheBankoCountOptionsNameTheirGroup) {
    selection::frmBanko w(main, forms);
    EXPECT_EQ(of(w.Option1)->text(QAccessible::Name), "Banko Top Sayısı: 0");
    EXPECT_EQ(of(w.Option6)->text(QAccessible::Name), "Banko Top Sayısı: 5");
}

} // namespace
