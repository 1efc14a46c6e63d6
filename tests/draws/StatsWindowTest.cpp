#include "draws/ui/StatsWindow.h"

#include "DrawsFixture.h"

#include "core/ColumnFile.h"
#include "runtime/Work.h"

#include "ScriptedForms.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QSignalSpy>

#include <fstream>

namespace {

using namespace draws_testing;

using namespace testing_support;
using P = draws::StatsWindow;

class StatsTest : public ::testing::Test {
protected:
    ScriptedForms forms;
    void SetUp() override {
        writeText(forms.dir() / "VELOKRAN.CKL",
                  "no;tarih;t1;t2;t3;t4;t5;t6\n1;2026-12-04;1;2;3;4;5;6\n"
                  "2;2026-12-11;1;2;30;40;41;49\n3;2026-12-18;2;7;8;9;10;11\n");
    }
    // The scripted desktop runs the work inline: it has ended when the command returns.
    void finish(draws::StatsWindow& w) { ASSERT_FALSE(w.work()->busy()); }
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
    ASSERT_EQ(series.size(), 2);
    const auto* bars = static_cast<QBarSeries*>(series[0]);
    EXPECT_EQ(bars->barSets()[0]->at(1), 3.0);
    EXPECT_NEAR(static_cast<QLineSeries*>(series[1])->at(0).y(), 18.0 / 49.0, 1e-9);

    EXPECT_EQ(cell(w, P::Gap, 0, 1), QStringLiteral("1"));            // ball 1, one draw ago
    EXPECT_EQ(cell(w, P::Gap, 11, 1), QStringLiteral("hiç çıkmadı")); // ball 12

    EXPECT_EQ(w.table(P::Pairs)->model()->rowCount(), 49 * 48 / 2);
    EXPECT_EQ(cell(w, P::Pairs, 0, 2), QStringLiteral("2")); // 1 and 2 came together twice

    EXPECT_EQ(cell(w, P::Sum, 0, 0), QStringLiteral("21"));
    EXPECT_EQ(cell(w, P::Sum, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(w.table(P::Odd)->model()->rowCount(), 7);
    EXPECT_EQ(cell(w, P::Odd, 3, 1), QStringLiteral("3"));
    EXPECT_EQ(cell(w, P::Low, 6, 1), QStringLiteral("2"));
    EXPECT_TRUE(w.lblTest->text().contains(QStringLiteral("çekiliş sayısı az")));
    forms.expectAllAnswered();
}

TEST_F(StatsTest, TakesTheNewestDrawsOrADateRange) {
    draws::StatsWindow w(forms);
    w.spnLast->setValue(1);
    EXPECT_TRUE(w.optLast->isChecked());
    w.onShow();
    finish(w);
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(w, P::Frequency, 6, 1), QStringLiteral("1"));

    w.dteFrom->setDate(QDate(2026, 12, 1));
    w.dteTo->setDate(QDate(2026, 12, 5));
    w.onShow();
    finish(w);
    EXPECT_TRUE(w.lblSummary->text().contains(QStringLiteral("1 çekiliş")));
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("1"));

    w.dteFrom->setDate(QDate(2027, 1, 1));
    w.dteTo->setDate(QDate(2027, 2, 1));
    forms.answerOk();
    w.onShow();
    EXPECT_TRUE(forms.lastBox().text.contains(QStringLiteral("aralıkta çekiliş yok")));
    forms.expectAllAnswered();
}

TEST_F(StatsTest, ShowsHowAListLeansOnItsNumbers) {
    {
        auto file = core::ColumnFile::create(forms.disk(), "VELOKRAN.RND");
        core::ColumnRecord r;
        r.Mark = core::kKeptMark;
        r.Balls = {0, 1, 2, 3, 4, 5, 6};
        file->write(1, r);
        r.Balls = {0, 1, 2, 3, 4, 5, 7};
        file->write(2, r);
        file->close();
    }
    draws::StatsWindow w(forms);
    w.cboSource->setCurrentIndex(P::RandomColumns);
    EXPECT_FALSE(w.optLast->isEnabled());
    w.onShow();
    finish(w);
    EXPECT_TRUE(w.lblSummary->text().contains(QStringLiteral("2 kolon")));
    EXPECT_EQ(cell(w, P::Frequency, 0, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(w, P::Frequency, 6, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(w, P::Pairs, 0, 2), QStringLiteral("2"));
    EXPECT_FALSE(w.tabCharts->isTabEnabled(P::Sum));
    EXPECT_FALSE(w.tabCharts->isTabEnabled(P::Test));
    EXPECT_TRUE(w.tabCharts->isTabEnabled(P::Pairs));
}

TEST_F(StatsTest, SavesAChartAsPngOrSvg) {
    draws::StatsWindow w(forms);
    forms.answerOk();
    w.onSave(); // nothing shown yet
    w.onShow();
    finish(w);
    w.resize(900, 600);
    forms.choosePath(QStringLiteral("siklik.png"));
    w.onSave();
    const auto png = readBytes(forms.dir() / "siklik.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    w.tabCharts->setCurrentIndex(P::Pairs);
    forms.choosePath(QStringLiteral("ikililer.svg"));
    w.onSave();
    const auto svg = readBytes(forms.dir() / "ikililer.svg");
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos);
    forms.expectAllAnswered();
}

} // namespace
