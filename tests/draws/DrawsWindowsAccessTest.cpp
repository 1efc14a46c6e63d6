// The three windows of the draws as a keyboard and a screen reader meet them: no mnemonic
// claimed twice, Enter on the main command, a name for every control that holds a value, a
// sentence for every chart, and an accessibility tree that can be walked without Qt's
// complaints.
#include "draws/ui/CheckWindow.h"
#include "draws/ui/DrawsWindow.h"
#include "draws/ui/StatsCharts.h"
#include "draws/ui/StatsWindow.h"

#include "DrawsFixture.h"

#include "Mnemonics.h"
#include "ScriptedForms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

using namespace draws_testing;
using namespace testing_support;

// Builds the draws windows through a table of openers, presents them over a small archive written
// by the fixture, and inspects them by two routes: their child widgets and the QAccessible tree.
// The mnemonic helper is tested by itself first, because the window test relies on its list of
// repeated keys. The tree walk asserts little directly: it queries nodes so that Qt complains
// where it has cause, and a message handler gathers those complaints into a list that must end
// empty. That handler and the accessibility switch belong to the whole process, so the test puts
// both back.
TEST(Mnemonics, FindsALetterClaimedTwiceInOneScope) {
    // A doubled ampersand is a literal one, so the key stands behind a single ampersand: "Fiyat &&
    // &Kâr" gives k, in lower case, and without that last mark the answer is a null character.
    EXPECT_EQ(mnemonicOf(QStringLiteral("Grafiği Kay&det")), QLatin1Char('d'));
    EXPECT_EQ(mnemonicOf(QStringLiteral("Fiyat && &Kâr")), QLatin1Char('k'));
    EXPECT_TRUE(mnemonicOf(QStringLiteral("Fiyat && Kâr")).isNull());
    EXPECT_EQ(mnemonicOf(QStringLiteral("&Işık")), mnemonicOf(QStringLiteral("&ılık")));
    EXPECT_NE(mnemonicOf(QStringLiteral("&İçe")), mnemonicOf(QStringLiteral("&Işık")));

    QWidget window;
    new QPushButton(QStringLiteral("&Kaynak"), &window);
    auto* box = new QGroupBox(QStringLiteral("&Kolonlar"), &window);
    auto* label = new QLabel(QStringLiteral("&Sayı"), box);
    // The buddy is what makes the label's letter a key, so "&Sayı" clashes with "&Sil" although it
    // sits inside the group box: a box opens no scope of its own.
    label->setBuddy(new QLineEdit(box));
    new QLabel(QStringLiteral("&Kuru etiket"), &window); // no buddy: no key
    auto* menuButton = new QPushButton(QStringLiteral("&Sil"), &window);
    auto* menu = new QMenu(menuButton);
    menu->addAction(QStringLiteral("&PNG"));
    menu->addAction(QStringLiteral("&Png gibi"));
    menu->addAction(QStringLiteral("&Kaynak")); // a menu of its own: no clash with the window
    menuButton->setMenu(menu);
    // The match is exact, so it also proves what is absent: neither the label without a buddy nor
    // the menu's "&Kaynak" may join the "k" entry.
    EXPECT_THAT(
        repeatedMnemonics(&window),
        ::testing::UnorderedElementsAre(R"("k" in the window: "&Kaynak" "&Kolonlar")",
                                        R"("s" in the window: "&Sil" "&Sayı")",
                                        R"("p" in the menu of "&Sil": "&PNG" "&Png gibi")"));
}

const char* kArchive = "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-04;1;2;3;4;5;6\n"
                       "2;2026-12-11;1;2;30;40;41;49\n3;2026-12-18;2;7;8;9;10;11\n";

// The window is owned here while main only points to a button of it, so main is good for no longer
// than window.
struct Opened {
    std::unique_ptr<rt::Form> window;
    QPushButton* main = nullptr; // the button Enter presses
};

// A case holds a function and no window, because the table is filled before main() runs, when no
// widget can exist yet, and because each test brings its own forms.
struct WindowCase {
    const char* name;
    std::function<Opened(ScriptedForms&)> open;
};

const WindowCase kWindows[] = {
    {"Çekiliş Sonuçları",
     [](ScriptedForms& forms) {
         auto w = std::make_unique<draws::DrawsWindow>(forms);
         // The button is fetched before the return, since w is already empty once it has been
         // moved into the result. The other openers keep the same order.
         QPushButton* main = w->cmdAdd;
         return Opened{std::move(w), main};
     }},
    {"Kolon Kontrolü",
     [](ScriptedForms& forms) {
         auto w = std::make_unique<draws::CheckWindow>(forms);
         QPushButton* main = w->cmdCheck;
         return Opened{std::move(w), main};
     }},
    // Another game's boxes (a Joker, a second drum, two rows) and its check.
    {"Çekiliş Sonuçları – Çılgın",
     [](ScriptedForms& forms) {
         auto w = std::make_unique<draws::DrawsWindow>(forms, builtIn("VKCILGIN"));
         QPushButton* main = w->cmdAdd;
         return Opened{std::move(w), main};
     }},
    {"Çekiliş Sonuçları – Şans Topu",
     [](ScriptedForms& forms) {
         auto w = std::make_unique<draws::DrawsWindow>(forms, builtIn("VKSANS"));
         QPushButton* main = w->cmdAdd;
         return Opened{std::move(w), main};
     }},
    {"Çekiliş Sonuçları – On Numara",
     [](ScriptedForms& forms) {
         auto w = std::make_unique<draws::DrawsWindow>(forms, builtIn("VKONNUM"));
         QPushButton* main = w->cmdAdd;
         return Opened{std::move(w), main};
     }},
    {"Kolon Kontrolü – Şans Topu",
     [](ScriptedForms& forms) {
         auto w = std::make_unique<draws::CheckWindow>(forms, builtIn("VKSANS"));
         QPushButton* main = w->cmdCheck;
         return Opened{std::move(w), main};
     }},
    {"İstatistikler",
     [](ScriptedForms& forms) {
         auto w = std::make_unique<draws::StatsWindow>(forms);
         QPushButton* main = w->cmdShow;
         return Opened{std::move(w), main};
     }},
};

// Gives each test fresh forms with both files already written; windows are opened in the test
// body, so they are gone before forms is.
class DrawsWindowsAccess : public ::testing::Test {
protected:
    ScriptedForms forms;
    void SetUp() override {
        writeText(forms.dir() / "VELOKRAN.CKL", kArchive);
        // The first column equals draw 1; the second shares 2, 7, 8, 9 and 10 with draw 3 and
        // misses only 11.
        writeColumns(forms.disk(), "VELOKRAN.RND", {{1, 2, 3, 4, 5, 6}, {2, 7, 8, 9, 10, 12}});
    }
    // Presents the form before resizing it. The caller must keep the result while using the
    // window, because dropping it destroys the form.
    Opened open(const WindowCase& c) {
        Opened o = c.open(forms);
        forms.windows().present(o.window.get());
        o.window->resize(1200, 700);
        return o;
    }
};

TEST_F(DrawsWindowsAccess, EveryWindowHasOneKeyForEachCommandAndEnterForTheMainOne) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        // Opened anew in each turn and destroyed at its end, so keys of one window can't be
        // counted against another.
        Opened o = open(c);
        EXPECT_THAT(repeatedMnemonics(o.window.get()), ::testing::IsEmpty());
        EXPECT_TRUE(o.main->isDefault());
    }
}

// What must carry a name of its own: every control that holds or shows a value.
bool needsName(const QWidget* w) {
    // Both exceptions must come before the list below: the inner editor of a spin box is a
    // QLineEdit and a QHeaderView is a QAbstractItemView, so either would otherwise be asked for a
    // name.
    if (qobject_cast<const QLineEdit*>(w) &&
        qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
        return false; // the text of a spin box, which the box names
    if (qobject_cast<const QHeaderView*>(w))
        return false; // a table's headers, which the table tells as its own
    // Labels and buttons are left out, as their own text serves as their name.
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QChartView*>(w) || qobject_cast<const draws::HeatMap*>(w);
}

// Qt's own complaints while the tree is walked.
QStringList* complaints = nullptr;
// A Qt message handler is a plain function and can carry no state, hence the global list; while
// that is null, messages are dropped. Debug output is ignored, and so is a platform plugin's
// remark that it lacks some feature, which says nothing about the tree.
void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && complaints &&
        !message.startsWith(QLatin1String("This plugin does not support")))
        complaints->push_back(message);
}

// Goes depth first and throws the answers away: the queries matter for the messages they may set
// off in Qt.
void walk(QAccessibleInterface* node, int depth) {
    // The depth limit ends the walk even if the tree loops back on itself; with the root at 0,
    // nodes down to depth 40 are visited.
    if (!node || !node->isValid() || depth > 40)
        return;
    (void)node->text(QAccessible::Name);
    (void)node->text(QAccessible::Description);
    (void)node->state();
    (void)node->rect();
    // Cells are asked for by row and column as well as met as children below, so both ways into a
    // table are tried.
    if (QAccessibleTableInterface* table = node->tableInterface()) {
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (QAccessibleInterface* cell = table->cellAt(r, c))
                    (void)cell->text(QAccessible::Name);
    }
    const int n = node->childCount();
    for (int i = 0; i < n; ++i) {
        QAccessibleInterface* child = node->child(i);
        // Parents are compared by the QObject behind them. A node without an object gives nothing
        // to compare, so it is passed over.
        if (child && child->parent() && child->parent()->object() != node->object() &&
            node->object())
            ADD_FAILURE() << "a child that names another parent";
        walk(child, depth + 1);
    }
}

TEST_F(DrawsWindowsAccess, EveryValueHasANameAndTheTreeWalksCleanly) {
    QStringList seen;
    // Set before the handler goes in, so that no message finds the list missing.
    complaints = &seen;
    const QtMessageHandler before = qInstallMessageHandler(collect);
    // As with a screen reader listening: the tables then follow every change of their models.
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        Opened o = open(c);
        for (QWidget* w : o.window->findChildren<QWidget*>()) {
            // findChildren also returns widgets inside popups and other top-level windows owned by
            // this one; those are skipped by comparing window().
            if (w->window() != o.window.get() || !needsName(w))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            // A name made of blanks counts as no name.
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " under "
                << w->parentWidget()->metaObject()->className();
        }
        walk(QAccessible::queryAccessibleInterface(o.window.get()), 0);
    }
    // Shown again, every table's rows are replaced while the tree knows the old ones.
    {
        // The walk before onShow() matters: it makes Qt create interfaces for the first rows,
        // which the later walks could then find stale. Setting spnLast to 1 changes what is shown.
        draws::StatsWindow w(forms);
        forms.windows().present(&w);
        walk(QAccessible::queryAccessibleInterface(&w), 0);
        w.spnLast->setValue(1);
        w.onShow();
        for (int page = 0; page < draws::StatsWindow::PageCount; ++page) {
            // A page behind another tab is hidden, so each is brought to the front before its
            // walk.
            w.tabCharts->setCurrentIndex(page);
            walk(QAccessible::queryAccessibleInterface(&w), 0);
        }
    }
    QAccessible::setActive(wasActive);
    // The old handler returns before the pointer is cleared and before seen goes out of scope.
    qInstallMessageHandler(before);
    complaints = nullptr;
    EXPECT_THAT(seen, ::testing::IsEmpty()) << seen.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DrawsWindowsAccess, AChartSaysInOneSentenceWhatItShows) {
    draws::StatsWindow w(forms);
    forms.windows().present(&w);
    // Worked out from kArchive: 2 is in all three draws, and 1 to 11 each occur at least once, so
    // 12 is the lowest number never drawn.
    const QString frequency = w.chart(draws::StatsWindow::Frequency)->accessibleDescription();
    EXPECT_EQ(frequency, QStringLiteral("Sayıların sıklığı: en sık 2 (3 kez), en az 12 (0 kez); "
                                        "ki-kare testi için çekiliş sayısı az."));
    // 1 and 2 come together in the first two draws and not in the third, which holds no 1.
    EXPECT_TRUE(w.heatMap->accessibleDescription().contains(QStringLiteral("1 ile 2 (2 kez)")))
        << w.heatMap->accessibleDescription().toStdString();
    // For these charts the wording is left open and only the closing full stop is required.
    for (auto page : {draws::StatsWindow::Gap, draws::StatsWindow::Sum, draws::StatsWindow::Odd,
                      draws::StatsWindow::Low})
        EXPECT_TRUE(w.chart(page)->accessibleDescription().endsWith(QLatin1Char('.')));
}

} // namespace
