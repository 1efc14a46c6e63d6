// What a screen reader hears of the main window and the two selection editors.
#include "main_window/frmLoto.h"

#include "AccessibleTree.h"
#include "MainWindowFixture.h"
#include "main_window/frmList.h"
#include "runtime/ContextCommands.h"
#include "selection/frmBalls.h"
#include "selection/frmBanko.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using testing_support::MainWindowTest;

class AccessibleNamesTest : public MainWindowTest {};

// Qt owns the interface it returns and keeps it in its own cache, so no test deletes it. An object
// with no interface gives null.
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
    // The interface was fetched before either click and must still follow the ball, so its state
    // has to be read from the control each time.
    w.mnuHicbiri_Click();
    EXPECT_FALSE(ball->state().checked);
    // Toggling it from assistive technology is a click on the ball.
    ball->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(w.isMarked(7));
}

TEST_F(AccessibleNamesTest, TheMainWindowReadsEachNumberOnceAndNamesItsBalls) {
    main_window::frmLoto w(main, forms);
    for (int k = 1; k <= 6; ++k) {
        // Each number is drawn by a pair of labels: for k = 3 the number is index 4 and its shadow
        // index 5. The images come in fives and the last of each group is checked, here index 14.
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
    // The option names run one ahead of the counts, so Option1 stands for 0 and Option6 for 5.
    EXPECT_EQ(of(w.Option1)->text(QAccessible::Name), "Banko Top Sayısı: 0");
    EXPECT_EQ(of(w.Option6)->text(QAccessible::Name), "Banko Top Sayısı: 5");
}

TEST_F(AccessibleNamesTest, TheEightColumnsWindowTakesANewPageFromTheWheelDownOnly) {
    main_window::frmList list(main, forms);
    forms.windows().present(&list);
    // Stopped so that an active timer below can only come from a wheel turn.
    list.Timer1->stop();
    auto wheel = [&](int delta) {
        // The delta is in eighths of a degree: 120 is one ordinary notch, and a negative value
        // turns the wheel down.
        QWheelEvent event(QPointF(5, 5), list.surface->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.surface, &event);
    };
    wheel(120); // there is no page before this one
    EXPECT_FALSE(list.Timer1->isActive());
    wheel(-120);
    EXPECT_TRUE(list.Timer1->isActive());

    // Built without a parent, so the unique_ptr is the menu's only owner.
    std::unique_ptr<QMenu> menu(rt::ContextCommands::of(list.surface)->buildMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 3);
    // In a Qt menu text the tab parts the caption from the shortcut shown beside it.
    EXPECT_TRUE(menu->actions()[0]->text().startsWith(QStringLiteral("Yeni sayfa\t")));
}

TEST_F(AccessibleNamesTest, TheMainWindowExposesNoUnnamedOrInvalidObject) {
    main_window::frmLoto w(main, forms);
    forms.windows().present(&w);
    const auto faults = testing_support::accessibleFaults(&w);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    // The menus' popups, which the walk does not reach while they are closed.
    for (QAction* item : w.menuBar()->actions()) {
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(item->menu());
        ASSERT_NE(popup, nullptr);
        // iconText is the caption without its letter mark, which must not be read aloud.
        EXPECT_EQ(popup->text(QAccessible::Name), item->iconText());
        EXPECT_FALSE(item->iconText().contains(QLatin1Char('&')));
    }
}

} // namespace
