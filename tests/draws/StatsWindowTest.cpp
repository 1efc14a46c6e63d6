/*
 * Drives the statistics window as a user would, on scripted forms with a temporary directory as
 * its disk. The fixture writes an archive of three draws; a test builds the window, picks a source
 * or range, runs Form_Load or onShow, and then reads the summary, the tables and the charts. Work
 * runs inline, so results are there when the command returns, but layout changes still need the
 * event loop. Answers to message boxes and file dialogs are queued before the command that asks.
 * Further tests cover axis label steps, the heat map, saved images and games with other drums.
 */
#include "draws/ui/StatsWindow.h"

#include "draws/ui/StatsCharts.h"

#include "DrawsFixture.h"

#include "core/ColumnFile.h"
#include "games/ListFile.h"
#include "runtime/Work.h"

#include "ScriptedForms.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QValueAxis>

#include <fstream>

namespace {

using namespace draws_testing;

using namespace testing_support;
using P = draws::StatsWindow;

class StatsTest : public ::testing::Test {
protected:
    // The forms own the directory and must outlive the windows built on them, which hold for
    // windows local to a test.
    ScriptedForms forms;
    void SetUp() override {
        // The balls are those of the other statistics tests: ball 2 in all three draws, balls 1
        // and 2 together twice, ball 12 in none.
        writeText(forms.dir() / "VELOKRAN.CKL",
                  "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-04;1;2;3;4;5;6\n"
                  "2;2026-12-11;1;2;30;40;41;49\n3;2026-12-18;2;7;8;9;10;11\n");
    }
    // The scripted desktop runs the work inline: it has ended when the command returns.
    void finish(draws::StatsWindow& w) { ASSERT_FALSE(w.work()->busy()); }
    // Reads the text as the table shows it, rounding and decimal comma included. The row is the
    // table's current one, so after sorting it no longer equals the ball less one.
    static QString cell(draws::StatsWindow& w, P::Page page, int row, int column) {
        return w.table(page)->model()->index(row, column).data().toString();
    }
};

TEST_F(StatsTest, ShowsEveryStatisticOfTheArchiveInChartsAndTables) {
    draws::StatsWindow w(forms);
    w.onShow();
    finish(w);
    EXPECT_TRUE(w.lblSummary->text().contains(QStringLiteral("3 çekiliş")));

    EXPECT_EQ(w.table(P::Frequency)->model()->rowCount(), 49);
    EXPECT_EQ(cell(w, P::Frequency, 1, 1), QStringLiteral("3"));   // ball 2
    EXPECT_EQ(cell(w, P::Frequency, 1, 2), QStringLiteral("0,4")); // 18 / 49, decimal comma
    const auto series = w.chart(P::Frequency)->chart()->series();
    // The bars come first and the line of the expected count second; the casts below rely on that
    // order.
    ASSERT_EQ(series.size(), 2);
    const auto* bars = static_cast<QBarSeries*>(series[0]);
    // Bar 1 is ball 2, since bars count from 0.
    EXPECT_EQ(bars->barSets()[0]->at(1), 3.0);
    EXPECT_NEAR(static_cast<QLineSeries*>(series[1])->at(0).y(), 18.0 / 49.0, 1e-9);

    EXPECT_EQ(cell(w, P::Gap, 0, 1), QStringLiteral("1"));            // ball 1, one draw ago
    EXPECT_EQ(cell(w, P::Gap, 11, 1), QStringLiteral("hiç çıkmadı")); // ball 12

    EXPECT_EQ(w.table(P::Pairs)->model()->rowCount(), 49 * 48 / 2);
    EXPECT_EQ(cell(w, P::Pairs, 0, 2), QStringLiteral("2")); // 1 and 2 came together twice

    EXPECT_EQ(cell(w, P::Sum, 0, 0), QStringLiteral("21"));
    EXPECT_EQ(cell(w, P::Sum, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(w.table(P::Odd)->model()->rowCount(), 7);
    // All three draws have three odd balls, so row 3 holds them all.
    EXPECT_EQ(cell(w, P::Odd, 3, 1), QStringLiteral("3"));
    EXPECT_EQ(cell(w, P::Low, 6, 1), QStringLiteral("2"));
    EXPECT_TRUE(w.lblTest->text().contains(QStringLiteral("çekiliş sayısı az")));
    forms.expectAllAnswered();
}

TEST_F(StatsTest, TakesTheNewestDrawsOrADateRange) {
    draws::StatsWindow w(forms);
    // Typing a count must select the option beside it, or the window would go on showing the whole
    // archive.
    w.spnLast->setValue(1);
    EXPECT_TRUE(w.optLast->isChecked());
    w.onShow();
    finish(w);
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("0"));
    // The newest draw has 7 (row 6) and no 1, which tells it from the two older ones.
    EXPECT_EQ(cell(w, P::Frequency, 6, 1), QStringLiteral("1"));

    // Setting dates has to move the choice from the newest draws to the range. These days take in
    // the draw of 4 December alone, so ball 1 is back with a count of 1.
    w.dteFrom->setDate(QDate(2026, 12, 1));
    w.dteTo->setDate(QDate(2026, 12, 5));
    w.onShow();
    finish(w);
    EXPECT_TRUE(w.lblSummary->text().contains(QStringLiteral("1 çekiliş")));
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("1"));

    w.dteFrom->setDate(QDate(2027, 1, 1));
    w.dteTo->setDate(QDate(2027, 2, 1));
    // The answer is queued first because the box comes up inside onShow.
    forms.answerOk();
    w.onShow();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("aralıkta çekiliş yok")));
    forms.expectAllAnswered();
}

TEST_F(StatsTest, ShowsHowAListLeansOnItsNumbers) {
    {
        // The list is written and closed in a scope of its own, so the window opens a finished
        // file.
        auto file = core::ColumnFile::create(forms.disk(), "VELOKRAN.RND");
        core::ColumnRecord r;
        r.Mark = core::kKeptMark;
        // Slot 0 of a record's balls is not a ball; the six follow from slot 1. Records are
        // numbered from 1.
        r.Balls = {0, 1, 2, 3, 4, 5, 6};
        file->write(1, r);
        r.Balls = {0, 1, 2, 3, 4, 5, 7};
        file->write(2, r);
        file->close();
    }
    draws::StatsWindow w(forms);
    w.cboSource->setCurrentIndex(P::RandomColumns);
    // The columns of a list have no draw order or date to take the newest by, so this option is
    // off.
    EXPECT_FALSE(w.optLast->isEnabled());
    w.onShow();
    finish(w);
    EXPECT_TRUE(w.lblSummary->text().contains(QStringLiteral("2 kolon")));
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(w, P::Frequency, 6, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(w, P::Pairs, 0, 2), QStringLiteral("2"));
    // For a list the sums and the test are switched off, while ball and pair counts still apply.
    EXPECT_FALSE(w.tabCharts->isTabEnabled(P::Sum));
    EXPECT_FALSE(w.tabCharts->isTabEnabled(P::Test));
    EXPECT_TRUE(w.tabCharts->isTabEnabled(P::Pairs));
}

TEST_F(StatsTest, SavesAChartAsPngOrSvg) {
    draws::StatsWindow w(forms);
    forms.answerOk();
    // With nothing to draw, saving ends in a message box, which takes the answer queued above. The
    // file dialog is not reached, as no path is queued yet.
    w.onSave(); // nothing shown yet
    w.onShow();
    finish(w);
    w.resize(900, 600);
    forms.choosePath(QStringLiteral("siklik.png"));
    w.onSave();
    const auto png = readBytes(forms.dir() / "siklik.png");
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with one byte that is not text and then the letters "PNG", hence index 1.
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    // Saving takes the chart of the current tab, here the heat map, and the typed extension
    // decides the format.
    w.tabCharts->setCurrentIndex(P::Pairs);
    forms.choosePath(QStringLiteral("ikililer.svg"));
    w.onSave();
    const auto svg = readBytes(forms.dir() / "ikililer.svg");
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos);
    forms.expectAllAnswered();
}

TEST_F(StatsTest, OpensWithTheWholeArchiveOrSaysItIsEmpty) {
    {
        // The scope closes the first window before its archive is removed below.
        draws::StatsWindow w(forms);
        w.Form_Load();
        EXPECT_EQ(w.lblSummary->text(), QStringLiteral("Çekiliş arşivi: 3 çekiliş"));
        EXPECT_EQ(cell(w, P::Frequency, 1, 1), QStringLiteral("3"));
    }
    std::filesystem::remove(forms.dir() / "VELOKRAN.CKL");
    draws::StatsWindow w(forms);
    w.Form_Load();
    EXPECT_TRUE(w.lblSummary->text().startsWith(QStringLiteral("Arşivde henüz çekiliş yok.")));
    EXPECT_FALSE(w.cmdSave->isEnabled());
    // An empty archive on opening is told in the summary alone, without a box or a beep. Asking
    // for a range without draws does bring up a box.
    EXPECT_TRUE(forms.boxes.empty());
    EXPECT_EQ(forms.beeps, 0);
}

// Figures in Turkish: a thousands point in the counts, a decimal comma everywhere else.
TEST_F(StatsTest, WritesEveryFigureTheTurkishWay) {
    std::string archive = "no;tarih;t1;t2;t3;t4;t5;t6\n";
    // 1..5 come in each of 1200 draws, and the sixth ball goes round 6..45, 30 times each. Such a
    // lean makes p round to 0,0000.
    for (int i = 1; i <= 1200; ++i)
        archive += std::to_string(i) + ";;1;2;3;4;5;" + std::to_string(6 + i % 40) + "\n";
    writeText(forms.dir() / "VELOKRAN.CKL", archive);
    draws::StatsWindow w(forms);
    w.Form_Load();
    EXPECT_EQ(w.lblSummary->text(), QStringLiteral("Çekiliş arşivi: 1.200 çekiliş"));
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("1.200"));
    EXPECT_EQ(cell(w, P::Frequency, 0, 2), QStringLiteral("146,9")); // 7200 / 49
    // 1200 less 146.94 is 1053.06, which needs both the thousands point and the decimal comma.
    EXPECT_EQ(cell(w, P::Frequency, 0, 3), QStringLiteral("1.053,1"));
    EXPECT_TRUE(w.lblTest->text().contains(QStringLiteral("p = 0,0000")))
        << w.lblTest->text().toStdString();
    EXPECT_TRUE(w.lblTest->text().contains(QStringLiteral("serbestlik derecesi = 48")));
    QChart* chart = w.chart(P::Frequency)->chart();
    EXPECT_TRUE(chart->localizeNumbers());
    EXPECT_EQ(chart->locale().language(), QLocale::Turkish);
    // The colour scale runs from 0 over half the largest pair count to the largest, 1200 for the
    // pairs within 1..5.
    EXPECT_EQ(w.heatMap->scaleLabels(),
              (QStringList{QStringLiteral("0"), QStringLiteral("600"), QStringLiteral("1.200")}));
}

TEST(StatsCharts, PutsALabelUnderAsManyBarsAsItFits) {
    struct Case {
        double width;
        int count;
        int step;
    };
    // 16-pixel labels: each wants 32 pixels of axis.
    for (const Case& c :
         {Case{1600, 49, 1}, Case{900, 49, 2}, Case{600, 49, 5}, Case{1200, 259, 10},
          Case{600, 259, 20}, Case{300, 7, 1}, Case{10, 1000, 100}})
        EXPECT_EQ(draws::axisLabelStep(c.width, c.count, 16), c.step) << c.width << " " << c.count;
}

TEST_F(StatsTest, NamesEveryNumberOnTheAxisAndTellsEachBarOnHover) {
    draws::StatsWindow w(forms);
    forms.windows().present(&w);
    // Gives an empty list when the axis is missing or of another kind, so the size checks fail
    // instead of a null pointer being read.
    const auto labels = [&](P::Page page) {
        const auto axes = w.chart(page)->chart()->axes(Qt::Horizontal);
        auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes[0]);
        return axis ? axis->categoriesLabels() : QStringList();
    };
    // Wide, every number has its label; narrow, every other one (the rest tell on hover).
    w.resize(2400, 800);
    // The labels follow the size of the chart, which is known after the resize has been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(labels(P::Frequency).size(), 49);
    EXPECT_EQ(labels(P::Frequency).back(), QStringLiteral("49"));
    w.resize(700, 600);
    QCoreApplication::processEvents();
    const QStringList narrow = labels(P::Frequency);
    ASSERT_LT(narrow.size(), 49);
    ASSERT_GT(narrow.size(), 0);
    // Every second number may start at 1 or at 2, so either 10 or 11 must be there.
    EXPECT_TRUE(narrow.contains(QStringLiteral("10")) || narrow.contains(QStringLiteral("11")));
    EXPECT_TRUE(labels(P::Sum).contains(QStringLiteral("100")));
    // Counts are labelled in whole steps: no sum came twice, and "0 1 1 2" would repeat a label.
    for (P::Page page : {P::Frequency, P::Sum}) {
        const auto axes = w.chart(page)->chart()->axes(Qt::Vertical);
        auto* y = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes[0]);
        ASSERT_NE(y, nullptr);
        // With dynamic ticks the axis states its interval; otherwise the range is split evenly,
        // and n ticks have n - 1 spaces between them.
        const qreal step = y->tickType() == QValueAxis::TicksDynamic
                               ? y->tickInterval()
                               : (y->max() - y->min()) / (y->tickCount() - 1);
        EXPECT_GE(step, 1.0) << page;
    }

    w.show();
    QBarSet* bars = draws::barsOf(w.chart(P::Frequency));
    ASSERT_NE(bars, nullptr);
    // The signal is sent by hand, as real pointer moves would depend on where the bars lie. Index
    // 1 is ball 2.
    emit bars->hovered(true, 1);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Sayı 2: 3 kez (beklenen 0,4)"));
    emit bars->hovered(false, 1);
    QBarSet* sums = draws::barsOf(w.chart(P::Sum));
    emit sums->hovered(true, 0);
    // One of 13,983,816 draws adds up to 21, so three draws expect close to nothing and the figure
    // rounds to 0,0.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Toplam 21: 1 çekiliş (beklenen 0,0)"));
    emit sums->hovered(false, 0);
}

TEST_F(StatsTest, ARowSelectedMarksItsBarAndABarClickedSelectsItsRow) {
    draws::StatsWindow w(forms);
    w.Form_Load();
    QTableView* table = w.table(P::Frequency);
    QBarSet* bars = draws::barsOf(w.chart(P::Frequency));
    // Sorted by count, the row of ball 2 comes first; its bar is still the second.
    table->sortByColumn(1, Qt::DescendingOrder);
    ASSERT_EQ(cell(w, P::Frequency, 0, 0), QStringLiteral("2"));
    table->selectRow(0);
    // A table row must be turned into its ball before it marks a bar; taking the row number itself
    // would mark bar 0.
    EXPECT_EQ(bars->selectedBars(), QList<int>{1});
    table->clearSelection();
    EXPECT_TRUE(bars->selectedBars().isEmpty());

    emit bars->clicked(29); // ball 30
    const QModelIndex current = table->currentIndex();
    // The way back needs the same care: the click on bar 29 looks for the row of ball 30 in the
    // sorted table.
    EXPECT_EQ(table->model()->index(current.row(), 0).data().toString(), QStringLiteral("30"));
    EXPECT_EQ(bars->selectedBars(), QList<int>{29});

    // The pairs: a row outlines its cells on the heat map, a cell clicked selects its row.
    w.table(P::Pairs)->selectRow(0);
    EXPECT_EQ(w.heatMap->marked(), std::make_pair(1, 2));
    // Besides selecting the row, the click moves the outline from 1 and 2 to the new pair.
    emit w.heatMap->pairClicked(17, 30);
    const QModelIndex pair = w.table(P::Pairs)->currentIndex();
    EXPECT_EQ(pair.siblingAtColumn(0).data().toString(), QStringLiteral("17"));
    EXPECT_EQ(pair.siblingAtColumn(1).data().toString(), QStringLiteral("30"));
    EXPECT_EQ(w.heatMap->marked(), std::make_pair(17, 30));

    QBarSet* odd = draws::barsOf(w.chart(P::Odd));
    // Counts of odd balls start at 0, so here row and bar have the same index as the count.
    w.table(P::Odd)->selectRow(3);
    EXPECT_EQ(odd->selectedBars(), QList<int>{3});
}

// The tables keep every column in view at the window's own size.
TEST_F(StatsTest, TablesFitTheirColumnsWithoutScrollingSideways) {
    draws::StatsWindow w(forms);
    forms.windows().present(&w);
    for (int page = 0; page < P::PageCount; ++page) {
        SCOPED_TRACE(page);
        w.tabCharts->setCurrentIndex(page);
        // The table gets its final width when the events after the tab change have run.
        QCoreApplication::processEvents();
        QTableView* table = w.table(static_cast<P::Page>(page));
        int columns = 0;
        // The size hints are what the headers need to be read in full, which the view must offer
        // without a scroll bar.
        for (int c = 0; c < table->model()->columnCount(); ++c)
            columns += table->horizontalHeader()->sectionSizeHint(c);
        EXPECT_GE(table->viewport()->width(), columns);
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(StatsTest, SavesAChartWithTheExtensionOfTheTypeChosen) {
    draws::StatsWindow w(forms);
    w.Form_Load();
    w.resize(900, 600);
    // The name is typed without an extension, so the chosen type has to supply it.
    forms.choosePath(QStringLiteral("grafik"));
    w.onSave(P::Image::Svg);
    EXPECT_NE(readText(forms.dir() / "grafik.svg").find("<svg"), std::string::npos);
    forms.choosePath(QStringLiteral("grafik"));
    w.onSave(P::Image::Png);
    EXPECT_EQ(readText(forms.dir() / "grafik.png").substr(1, 3), "PNG");
    EXPECT_EQ(forms.fileDialogs.back().filter, QStringLiteral("PNG resmi (*.png)"));

    struct Case {
        const char* path;
        P::Image type;
        const char* saved;
    };
    // An extension that fits the type is kept, whatever its case. One that does not is kept too
    // and the right one is added, so "a.svg" saved as PNG becomes "a.svg.png". FromName goes by
    // the name and falls back to PNG.
    for (const Case& c :
         {Case{"a", P::Image::Png, "a.png"}, Case{"a.PNG", P::Image::Png, "a.PNG"},
          Case{"a.svg", P::Image::Png, "a.svg.png"}, Case{"a.png", P::Image::Svg, "a.png.svg"},
          Case{"a", P::Image::FromName, "a.png"}, Case{"a.svg", P::Image::FromName, "a.svg"}})
        EXPECT_EQ(draws::withImageExtension(QString::fromUtf8(c.path), c.type),
                  QString::fromUtf8(c.saved))
            << c.path;

    // Only a tab with a chart can be saved.
    w.tabCharts->setCurrentIndex(P::Test);
    EXPECT_FALSE(w.cmdSave->isEnabled());
    w.tabCharts->setCurrentIndex(P::Pairs);
    EXPECT_TRUE(w.cmdSave->isEnabled());
    forms.expectAllAnswered();
}

TEST(StatsHeatMap, TellsThePairUnderThePointer) {
    draws::HeatMap map;
    // The counts have side 49 + 1 and are filled both ways round, as draws::pairCounts gives them.
    std::vector<std::int64_t> counts(50 * 50, 0);
    counts[3 * 50 + 7] = counts[7 * 50 + 3] = 5;
    map.setCounts(counts, 49, QStringLiteral("İkililer"));
    map.resize(560, 560);
    // The middle label is half of 5 rounded down, as counts are whole.
    EXPECT_EQ(map.scaleLabels(),
              (QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5")}));
    // The pair (0, 0) means the pointer is on no cell, here in the margin.
    EXPECT_EQ(map.pairAt(QPoint(2, 2)), std::make_pair(0, 0));
    // The square's cells run from the margin; find the cell of (3, 7) by its centre.
    bool found = false;
    // The search steps by 2 pixels and does not depend on the margin's width.
    for (int x = 0; x < 560 && !found; x += 2)
        for (int y = 0; y < 560 && !found; y += 2)
            found = map.pairAt(QPoint(x, y)) == std::make_pair(3, 7);
    EXPECT_TRUE(found);
}

// Another game: its name in the title, its own list, its drums' figures, and a page for its second
// drum that 6 of 49 does not show.
TEST_F(StatsTest, ShowsTheListOfAnotherGameWithItsSecondDrum) {
    const games::Game& sans = builtIn("VKSANS");
    // A column is its main balls and its second-drum mask: bit 13 is ball 14 and bit 0 is ball 1.
    const std::vector<games::Column> columns = {{balls({1, 2, 3, 4, 5}), 1u << 13},
                                                {balls({1, 2, 3, 4, 6}), 1u << 13},
                                                {balls({1, 2, 3, 4, 7}), 1u << 0}};
    // An empty text from writeList means the list was written.
    ASSERT_EQ(games::writeList(forms.files(), sans, columns), "");
    draws::StatsWindow w(forms, sans);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("İstatistikler – Şans Topu 5/34 + 1/14"));
    // This game offers its archive and its own list, while 6 of 49 has four sources.
    ASSERT_EQ(w.cboSource->count(), 2);
    EXPECT_TRUE(w.cboSource->itemText(1).contains(QStringLiteral("VKSANS.LST")));
    EXPECT_TRUE(w.tabCharts->isTabVisible(P::ExtraDrum));
    EXPECT_EQ(w.tabCharts->tabText(P::ExtraDrum), QStringLiteral("İkinci Küre"));
    // The place in the box and the source are different things: entry 1 must give GameList.
    w.cboSource->setCurrentIndex(1);
    EXPECT_EQ(w.source(), P::GameList);
    w.onShow();
    finish(w);
    EXPECT_TRUE(w.lblSummary->text().contains(QStringLiteral("3 kolon")));
    EXPECT_EQ(w.table(P::Frequency)->model()->rowCount(), 34);
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("3"));
    EXPECT_EQ(cell(w, P::Frequency, 0, 2), QStringLiteral("0,4")); // 3 × 5 / 34
    EXPECT_EQ(w.table(P::ExtraDrum)->model()->rowCount(), 14);
    EXPECT_EQ(cell(w, P::ExtraDrum, 13, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(w, P::ExtraDrum, 0, 1), QStringLiteral("1"));
    EXPECT_TRUE(w.tabCharts->isTabEnabled(P::ExtraDrum));
    EXPECT_FALSE(w.tabCharts->isTabEnabled(P::Sum));
    forms.expectAllAnswered();

    // A column of On Numara holds 10 balls, though 22 are drawn.
    const games::Game& onNumara = builtIn("VKONNUM");
    std::vector<games::Column> tens;
    // The first ball runs over 1, 11, ... 71 and never meets 2..9 or 80, so each column has ten
    // different balls.
    for (int i = 0; i < 8; ++i)
        tens.push_back({games::Mask::ball(10 * i + 1) | balls({2, 3, 4, 5, 6, 7, 8, 9, 80})});
    ASSERT_EQ(games::writeList(forms.files(), onNumara, tens), "");
    draws::StatsWindow ten(forms, onNumara);
    EXPECT_FALSE(ten.tabCharts->isTabVisible(P::ExtraDrum));
    ten.cboSource->setCurrentIndex(1);
    ten.onShow();
    finish(ten);
    // Counting 22 balls per column instead of 10 would show 2,2.
    EXPECT_EQ(cell(ten, P::Frequency, 0, 2), QStringLiteral("1,0")); // 8 × 10 / 80

    draws::StatsWindow sayisal(forms);
    EXPECT_EQ(sayisal.windowTitle(), QStringLiteral("İstatistikler – Sayısal Loto 6/49"));
    EXPECT_FALSE(sayisal.tabCharts->isTabVisible(P::ExtraDrum));
    EXPECT_EQ(sayisal.cboSource->count(), 4);
}

// Çılgın Sayısal's archive: balls up to 90, and the Joker on a page of its own with its own test.
TEST_F(StatsTest, ShowsTheArchiveOfAGameWithAJoker) {
    const games::Game& crazy = builtIn("VKCILGIN");
    writeText(forms.dir() / "VKCILGIN.CKL", "no;tarih;t1;t2;t3;t4;t5;t6;joker\n"
                                            "1;2026-12-09;1;2;3;65;89;90;77\n"
                                            "2;2026-12-12;4;5;6;7;8;90;77\n"
                                            "3;2026-12-16;10;20;30;40;50;60;1\n");
    draws::StatsWindow w(forms, crazy);
    EXPECT_EQ(w.tabCharts->tabText(P::ExtraDrum), QStringLiteral("Joker"));
    w.Form_Load();
    EXPECT_EQ(w.lblSummary->text(), QStringLiteral("Çekiliş arşivi: 3 çekiliş"));
    EXPECT_EQ(w.table(P::Frequency)->model()->rowCount(), 90);
    EXPECT_EQ(cell(w, P::Frequency, 89, 1), QStringLiteral("2"));
    // Ball 65 came in the oldest of the three draws, so two have passed since.
    EXPECT_EQ(cell(w, P::Gap, 64, 1), QStringLiteral("2")); // 65
    EXPECT_EQ(w.table(P::Pairs)->model()->rowCount(), 90 * 89 / 2);
    // Low is 1..45 here. The draws have three, five and four such balls.
    EXPECT_EQ(cell(w, P::Low, 5, 1), QStringLiteral("1")); // five of 1..45 once
    EXPECT_TRUE(w.tabCharts->isTabEnabled(P::ExtraDrum));
    EXPECT_EQ(w.table(P::ExtraDrum)->model()->rowCount(), 90);
    // Joker 77 came twice and is in row 76. Ball 77 is in none of the main draws, so the count
    // must come from the Joker alone.
    EXPECT_EQ(cell(w, P::ExtraDrum, 76, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(w, P::ExtraDrum, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(w, P::ExtraDrum, 0, 2), QStringLiteral("0,0")); // 3 / 90
    // 90 balls give 89 degrees of freedom for the main drum and for the Joker, whose own sentence
    // stands in the same label.
    EXPECT_TRUE(w.lblTest->text().contains(QStringLiteral("serbestlik derecesi = 89")));
    EXPECT_TRUE(w.lblTest->text().contains(QStringLiteral("Joker sayıları")));
    // The chart has a bar for each possible sum, 505 of them, though three draws fill at most
    // three.
    EXPECT_EQ(draws::barsOf(w.chart(P::Sum))->count(), 525 - 21 + 1); // up to 85 + ... + 90
    forms.expectAllAnswered();
}

} // namespace
