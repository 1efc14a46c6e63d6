// The balance's line: the running difference of won and spent at the end of each period, in lira.
#include "ledger/ui/LedgerWindow.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

namespace ledger {

QChartView* newBalanceChart(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(180);
    return view;
}

void setBalanceLine(QChartView* view, const Balance& balance) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Kazanılan eksi harcanan, birikerek (TL)"));
    chart->legend()->hide();
    auto* line = new QLineSeries;
    double running = 0;
    for (std::size_t i = 0; i < balance.rows.size(); ++i) {
        running += static_cast<double>(balance.rows[i].difference()) / 100.0;
        line->append(static_cast<qreal>(i + 1), running);
    }
    chart->addSeries(line);
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(QStringLiteral("Dönem"));
    x->setRange(1, std::max<qreal>(2, static_cast<qreal>(balance.rows.size())));
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace ledger
