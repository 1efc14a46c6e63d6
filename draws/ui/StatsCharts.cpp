#include "draws/ui/StatsCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>

namespace draws {

QChartView* newBarChartView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 300);
    return view;
}

void setBars(QChartView* view, const BarData& data) {
    auto* chart = new QChart;
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* set = new QBarSet(data.valueName);
    set->append(data.values);
    auto* bars = new QBarSeries;
    bars->append(set);
    bars->setBarWidth(0.8);
    chart->addSeries(bars);
    // A long axis names every fifth value only, placed under its bar, so the labels stay legible.
    QAbstractAxis* x = nullptr;
    if (data.categories.size() <= 20) {
        auto* categories = new QBarCategoryAxis;
        categories->append(data.categories);
        x = categories;
    } else {
        auto* sparse = new QCategoryAxis;
        sparse->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        sparse->setRange(-0.5, static_cast<qreal>(data.categories.size()) - 0.5);
        const int step = data.categories.size() > 100 ? 20 : 5;
        for (qsizetype i = 0; i < data.categories.size(); ++i)
            if (data.categories[i].toInt() % step == 0)
                sparse->append(data.categories[i], static_cast<qreal>(i));
        sparse->setGridLineVisible(false);
        x = sparse;
    }
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    qreal top = 0;
    for (qreal v : data.values)
        top = std::max(top, v);
    if (!data.expected.isEmpty()) {
        auto* line = new QLineSeries;
        line->setName(data.expectedName);
        for (qsizetype i = 0; i < data.expected.size(); ++i) {
            line->append(static_cast<qreal>(i), data.expected[i]);
            top = std::max(top, data.expected[i]);
        }
        QPen pen(QColor(200, 40, 40));
        pen.setWidth(2);
        line->setPen(pen);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

HeatMap::HeatMap(QWidget* parent) : QWidget(parent) {
    setMinimumSize(300, 300);
    setAccessibleName(QStringLiteral("İkililer ısı haritası"));
}

void HeatMap::setCounts(std::vector<std::int64_t> counts, int balls, const QString& title) {
    counts_ = std::move(counts);
    balls_ = balls;
    title_ = title;
    update();
}

void HeatMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (balls_ <= 0)
        return;
    const int titleHeight = p.fontMetrics().height() + 6;
    const int margin = p.fontMetrics().horizontalAdvance(QStringLiteral("00")) + 8;
    const int side = std::min(width() - margin - 4, height() - margin - titleHeight - 4);
    if (side <= 0)
        return;
    const double cell = static_cast<double>(side) / balls_;
    p.drawText(QRect(0, 0, width(), titleHeight), Qt::AlignCenter, title_);
    const std::int64_t top =
        counts_.empty() ? 0 : *std::max_element(counts_.begin(), counts_.end());
    const auto w = static_cast<std::size_t>(balls_ + 1);
    for (int a = 1; a <= balls_; ++a)
        for (int b = 1; b <= balls_; ++b) {
            const std::int64_t c =
                counts_[static_cast<std::size_t>(a) * w + static_cast<std::size_t>(b)];
            const double share = top > 0 ? static_cast<double>(c) / static_cast<double>(top) : 0;
            const QColor colour =
                a == b ? QColor(230, 230, 230)
                       : QColor::fromHsvF(0.6, 0.05 + 0.9 * share, 1.0 - 0.5 * share);
            p.fillRect(QRectF(margin + (b - 1) * cell, titleHeight + margin + (a - 1) * cell,
                              cell + 0.5, cell + 0.5),
                       colour);
        }
    p.setPen(Qt::black);
    for (int n = 1; n <= balls_; ++n) {
        if (n != 1 && n % 5 != 0)
            continue;
        const QString label = QString::number(n);
        p.drawText(QRectF(margin + (n - 1) * cell - 10, titleHeight, cell + 20, margin),
                   Qt::AlignCenter, label);
        p.drawText(QRectF(0, titleHeight + margin + (n - 1) * cell, margin - 2, cell),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

QByteArray pngOf(QWidget* widget) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    widget->grab().save(&buffer, "PNG");
    return bytes;
}

QByteArray svgOf(QWidget* widget, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(widget->size());
    svg.setViewBox(QRect(QPoint(0, 0), widget->size()));
    svg.setTitle(title);
    QPainter painter(&svg);
    widget->render(&painter);
    painter.end();
    return bytes;
}

} // namespace draws
