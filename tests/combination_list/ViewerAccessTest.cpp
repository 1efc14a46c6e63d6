// The list viewer as a screen reader and a mouse user meet it: its page read line by line
// through the accessibility interface, the wheel paging, and the commands on its context menu.
#include "combination_list/frmComLst.h"

#include "ColumnFiles.h"
#include "ScriptedForms.h"
#include "runtime/ContextCommands.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using combination_list::frmComLst;

class ViewerAccessTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    core::Main main;

    void wheel(QWidget* target, int delta) {
        // The angle delta is the fourth argument, in eighths of a degree: 120 is one notch of a
        // common mouse, and a negative value turns the wheel towards the user, which pages down.
        // sendEvent handles the event before it returns, so the offset can be checked on the next
        // line.
        QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
};

// Walks the children as a screen reader would and returns their names, checking on the way that
// parent and index lead back to the same line. The surface must have an interface, since page is
// used at once. The checks are EXPECT because ASSERT needs a function that returns void.
QStringList accessibleLines(QWidget* surface) {
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(surface);
    QStringList lines;
    for (int i = 0; i < page->childCount(); ++i) {
        QAccessibleInterface* line = page->child(i);
        EXPECT_EQ(line->role(), QAccessible::ListItem);
        EXPECT_EQ(line->parent(), page);
        EXPECT_EQ(page->indexOfChild(line), i);
        lines << line->text(QAccessible::Name);
    }
    return lines;
}

TEST_F(ViewerAccessTest, AScreenReaderReadsEveryLineOfThePageAndThePageAfterIt) {
    auto columns = numberedColumns(30);
    // The first two records get known balls, so the spoken lines can be written out whole: 5 + 12
    // + 17 + 23 + 38 + 41 = 136, and 1 to 6 add up to 21, read as 021.
    columns[0] = column({5, 12, 17, 23, 38, 41}, 1);
    columns[1] = column({1, 2, 3, 4, 5, 6}, 2);
    writeColumns(forms.files(), core::kListFile, columns);
    frmComLst w(main, forms);
    forms.windows().present(&w);

    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.surface);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::List);
    const QStringList first = accessibleLines(w.surface);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.contains(QStringLiteral("Kolon - 1 : 5 12 17 23 38 41 [ 136 ]")))
        << first.join('|').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Kolon - 2 : 1 2 3 4 5 6 [ 021 ]")));

    // A line's interface stays the same object and reads the new page after a change.
    QAccessibleInterface* line0 = page->child(0);
    // Of 30 columns the second page holds 26 to 30, so column 26 must turn up there just once.
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(page->child(0), line0);
    const QStringList second = accessibleLines(w.surface);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.filter(QStringLiteral("Kolon - 26 :")).size() == 1)
        << second.join('|').toStdString();
}

TEST_F(ViewerAccessTest, TheWheelPagesDownAndUp) {
    writeColumns(forms.files(), core::kListFile, numberedColumns(60));
    frmComLst w(main, forms);
    forms.windows().present(&w);
    wheel(w.surface, -120);
    EXPECT_EQ(w.topOffset(), 25);
    wheel(w.surface, -60); // half a notch does nothing yet
    EXPECT_EQ(w.topOffset(), 25);
    // The two halves add up to one notch of -120, so this one turns the page.
    wheel(w.surface, -60);
    EXPECT_EQ(w.topOffset(), 50);
    wheel(w.surface, 240);
    EXPECT_EQ(w.topOffset(), 0);
}

TEST_F(ViewerAccessTest, TheContextMenuNamesEachCommandWithItsKeyAndRunsIt) {
    writeColumns(forms.files(), core::kListFile, numberedColumns(60));
    frmComLst w(main, forms);
    forms.windows().present(&w);
    const rt::ContextCommands* commands = rt::ContextCommands::of(w.surface);
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(w.surface->contextMenuPolicy(), Qt::CustomContextMenu);
    std::unique_ptr<QMenu> menu(commands->buildMenu(nullptr));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Bir kolon sil\tF3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("İstenen ikililere göre ele\tF8")));
    // The text for F1 is also part of F10, so one match or more is accepted.
    for (int f = Qt::Key_F1; f <= Qt::Key_F8; ++f)
        EXPECT_TRUE(texts.filter(QKeySequence(f).toString(QKeySequence::NativeText)).size() >= 1);

    // An item's text is its name, a tab and its key; matching up to the tab keeps a name from
    // picking a longer one that starts alike. FAIL leaves the lambda only, and the test goes on
    // after it.
    auto choose = [&](const QString& name) {
        for (QAction* action : menu->actions())
            if (action->text().startsWith(name + QLatin1Char('\t')))
                return commands->run(action);
        FAIL() << name.toStdString();
    };
    choose(QStringLiteral("Son sayfa"));
    EXPECT_EQ(w.topOffset(), 35);
    forms.answerOk();
    choose(QStringLiteral("Yardım")); // the same help box as F10
    ASSERT_FALSE(forms.boxes.empty());
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("F10= Fonksiyon Tuşları")));
    choose(QStringLiteral("Kapat"));
    EXPECT_TRUE(w.unloaded());
}

struct FindCase {
    std::optional<QString> typed; // nullopt: Cancel
    QString told;                 // empty: no box
    std::int64_t top;
};

// "Kolon Bul..." is on the menu alone, without a key: it shows the page of the first record with
// the typed balls in any order, or says why it does not.
TEST_F(ViewerAccessTest, TheContextMenuFindsAColumnAndShowsItsPage) {
    writeColumns(forms.files(), core::kListFile, numberedColumns(60)); // record 40: 41..46
    frmComLst w(main, forms);
    forms.windows().present(&w);
    const rt::ContextCommands* commands = rt::ContextCommands::of(w.surface);
    std::unique_ptr<QMenu> menu(commands->buildMenu(nullptr));
    const auto actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    QAction* find = actions[actions.size() - 3];
    EXPECT_EQ(find->text(), QStringLiteral("Kolon Bul..."));
    EXPECT_TRUE(actions[actions.size() - 2]->text().startsWith(QStringLiteral("Yardım\t")));

    // Record 40 holds 41 to 46 and lies on the page of 26 to 50, so the first case moves to offset
    // 25. The others leave the view where it was: six balls that no record holds, five numbers,
    // and Cancel.
    const FindCase cases[] = {
        {QStringLiteral("46 45 44 43 42 41"), QStringLiteral("Kolon listede 40. sırada (Sayfa 2)."),
         25},
        {QStringLiteral("1,2,3,4,5,7"), QStringLiteral("Liste bu kolonu içermiyor."), 35},
        {QStringLiteral("1 2 3 4 5"),
         QStringLiteral("'1 2 3 4 5' bir kolon değil: 6 sayıdan az sayı var."), 35},
        {std::nullopt, QString(), 35},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("(vazgeç)")).toStdString());
        // Each case starts from offset 35, so a hit has to move the page and a miss can be seen to
        // leave it.
        QTest::keyClick(&w, Qt::Key_End);
        ASSERT_EQ(w.topOffset(), 35);
        const std::size_t boxes = forms.boxes.size();
        forms.type(c.typed);
        // An answer is queued only where a box is due; a spare one would be left over for the
        // check at the end.
        if (!c.told.isEmpty())
            forms.answerOk();
        commands->run(find);
        EXPECT_EQ(w.topOffset(), c.top);
        if (c.told.isEmpty()) {
            EXPECT_EQ(forms.boxes.size(), boxes);
        } else {
            ASSERT_EQ(forms.boxes.size(), boxes + 1);
            EXPECT_EQ(forms.lastBox().text, c.told);
        }
    }
    forms.expectAllAnswered();
}

} // namespace
