// The balance's line: the running difference of won and spent at the end of each period, in lira.
// Its figures are Turkish; a point's period and amount show on hover.
#include "ledger/ui/LedgerWindow.h"

#include "runtime/TurkishNumbers.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>

namespace ledger {

// Makes only the empty view. setBalanceLine gives it a whole new chart whenever the balance is
// worked out, so the view outlives its charts.
QChartView* newBalanceChart(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(180);
    return view;
}

void setBalanceLine(QChartView* view, const Balance& balance) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Kazanılan eksi harcanan, birikerek (TL)"));
    chart->setLocalizeNumbers(true);
    chart->setLocale(rt::turkish());
    chart->legend()->hide();
    auto* line = new QLineSeries;
    QStringList labels;
    // The sum is kept in lira while difference() is in kuruş: periods of -1500 and 4000 give
    // points at -15 and 25.
    double running = 0;
    for (std::size_t i = 0; i < balance.rows.size(); ++i) {
        running += static_cast<double>(balance.rows[i].difference()) / 100.0;
        line->append(static_cast<qreal>(i + 1), running);
        labels << QString::fromStdString(balance.rows[i].label);
    }
    line->setPointsVisible(labels.size() <= 60);
    // The labels are copied into the handler, because the local list is gone by the time the mouse
    // moves. Points start at x = 1, so x = 2.4 rounds to 2 and reads labels[1].
    QObject::connect(line, &QLineSeries::hovered, view, [labels](const QPointF& at, bool inside) {
        const auto i = static_cast<qsizetype>(std::lround(at.x())) - 1;
        if (!inside || i < 0 || i >= labels.size()) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(),
                           labels[i] + QStringLiteral(": ") + rt::moneyText(at.y()));
    });
    chart->addSeries(line);

    const auto periods = static_cast<qreal>(labels.size());
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%d"));
    // With no period or just one, the axis still runs from 1 to 2, so the range has a width.
    x->setRange(1, std::max<qreal>(2, periods));
    // Whole periods only, about eight ticks whatever the length.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(1);
    // 52 periods give ceil(51 / 8) = 7, so the ticks fall on 1, 8, 15 and so on up to 50.
    x->setTickInterval(std::max<qreal>(1, std::ceil((periods - 1) / 8)));
    x->setTitleText(labels.isEmpty()
                        ? QStringLiteral("Dönem")
                        : QStringLiteral("Dönem (%1 – %2)").arg(labels.front(), labels.back()));
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // An axis can be attached only once both it and the line belong to the chart.
    line->attachAxis(x);
    line->attachAxis(y);
    if (labels.isEmpty())
        y->setRange(0, 1);
    view->setAccessibleDescription(
        labels.isEmpty()
            ? QStringLiteral("Bilançoda henüz dönem yok.")
            : QStringLiteral("%1 dönemde kazanılan eksi harcanan, birikerek: sonunda %2.")
                  .arg(rt::integerText(static_cast<int>(labels.size())), rt::moneyText(running)));
    // setChart hands the previous chart back to the caller, so it is deleted here, after the view
    // has let go of it.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace ledger
