// The charts of the statistics window: bar charts with an expected value drawn across them, a
// heat map of pairs, and saving any of them as PNG or SVG bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class QChart;
class QChartView;

namespace draws {

struct BarData {
    QString title;
    QStringList categories;
    QList<qreal> values;
    QString valueName;
    QList<qreal> expected; // empty: no line
    QString expectedName;
};

// A chart view showing the bars; calling it again on the same view replaces its chart.
QChartView* newBarChartView(QWidget* parent);
void setBars(QChartView* view, const BarData& data);

// counts[a * (balls + 1) + b]: a square of balls × balls cells, darker the more often.
class HeatMap : public QWidget {
    Q_OBJECT
public:
    explicit HeatMap(QWidget* parent = nullptr);
    void setCounts(std::vector<std::int64_t> counts, int balls, const QString& title);
    QSize sizeHint() const override { return {560, 560}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::int64_t> counts_;
    int balls_ = 0;
    QString title_;
};

// The widget drawn into a PNG or an SVG image.
QByteArray pngOf(QWidget* widget);
QByteArray svgOf(QWidget* widget, const QString& title);

} // namespace draws
