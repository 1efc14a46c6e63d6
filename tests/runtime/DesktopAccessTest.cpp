/*
 * Checks how drawn text runs become lines of plain text, and how the wait cursor behaves while a
 * key is handled and while the user is being asked something. The cursor tests read Qt's
 * application-wide override cursor, so each must leave it as it found it.
 */
#include "runtime/Form.h"
#include "runtime/SurfaceAccessible.h"
#include "runtime/WaitCursor.h"

#include "ScriptedForms.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(SurfaceLines, JoinTheRunsOfEachRowInTheOrderTheyStand) {
    auto run = [](double x, double y, const char* text, int page = 0) {
        return rt::TextRun{x, y, 0, QString::fromUtf8(text), page};
    };
    // Given out of order on purpose. Lines are ordered by page, then y, and the runs within a line
    // by x; each run is trimmed and joined with one blank, so "  5 " at 900 follows the label at
    // 120.
    const std::vector<rt::TextRun> runs = {
        run(900, 200, "  5 "),      run(120, 200, "Kolon - 3 : "), run(1300, 200, "12"),
        run(2000, 200, "[ 136 ]"),  run(120, 440, "   "),          run(120, 680, "Kolon - 4 :"),
        run(120, 200, "ikinci", 1),
    };
    const auto lines = rt::surfaceLines(runs);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Kolon - 3 : 5 12 [ 136 ]");
    EXPECT_EQ(lines[0].x, 120);
    EXPECT_EQ(lines[1].text, "Kolon - 4 :"); // the blank row between is no line
    EXPECT_EQ(lines[1].y, 680);
    EXPECT_EQ(lines[2].text, "ikinci"); // a printer's second sheet comes after the first
    EXPECT_TRUE(rt::surfaceLines({}).empty());
}

class CursorRecorder : public rt::Form {
public:
    using rt::Form::Form;
    // Empty means that no override cursor was set when the key arrived.
    std::optional<Qt::CursorShape> during;
    bool askInBetween = false;
    std::optional<Qt::CursorShape> whileAsked;
    bool Form_KeyDown(QKeyEvent*) override {
        if (const QCursor* c = QGuiApplication::overrideCursor())
            during = c->shape();
        if (askInBetween) {
            // Lives to the end of this block, so the shape is read while the wait cursor is
            // lifted.
            const rt::NoWaitCursor asking;
            whileAsked = QGuiApplication::overrideCursor()
                             ? std::optional(QGuiApplication::overrideCursor()->shape())
                             : std::nullopt;
        }
        return true;
    }
};

TEST(WaitCursor, ShowsWhileAKeyRunsItsCommandAndLiftsWhileTheUserIsAsked) {
    testing_support::ScriptedForms forms;
    CursorRecorder w(forms);
    w.askInBetween = true;
    forms.windows().present(&w);
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(w.during, Qt::WaitCursor);
    EXPECT_EQ(w.whileAsked, std::nullopt);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A cursor of the program's own under the wait cursor stays while the user is asked.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    {
        // Locals end in reverse order: asking goes first, then busy, which leaves the cross cursor
        // on top again.
        const rt::WaitCursor busy;
        const rt::NoWaitCursor asking;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    w.close();
}

} // namespace
