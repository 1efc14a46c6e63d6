// The charts of the statistics window: bar charts with an expected value drawn across them, a
// heat map of pairs, and saving any of them as PNG or SVG bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

class QBarSet;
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
    QStringList tips; // one a bar, shown while the pointer rests on it
};

// A chart view showing the bars; calling it again on the same view replaces its chart. The axes
// speak Turkish figures; the axis under the bars names as many of its values as fit, and every
// bar tells its own on hover. Returns the bars, whose selected bar the window marks.
QChartView* newBarChartView(QWidget* parent);
QBarSet* setBars(QChartView* view, const BarData& data);
// Every how many bars a label stands, so that labels of labelWidth pixels do not touch on an
// axis width pixels long: 1, 2, 5, 10, 20, 50 or 100.
int axisLabelStep(double width, int count, double labelWidth);
// The bars of a view that setBars filled; null before.
QBarSet* barsOf(QChartView* view);

// counts[a * (balls + 1) + b]: a square of balls × balls cells, darker the more often, with the
// scale of its colours and their numbers beside it; a cell tells its pair and count on hover.
class HeatMap : public QWidget {
    Q_OBJECT
public:
    explicit HeatMap(QWidget* parent = nullptr);
    void setCounts(std::vector<std::int64_t> counts, int balls, const QString& title);
    QSize sizeHint() const override { return {560, 560}; }
    // The numbers written beside the colour scale, lowest first.
    QStringList scaleLabels() const;
    // The pair under a point of the widget; {0, 0} outside the square.
    std::pair<int, int> pairAt(QPoint at) const;
    // Outlines the cells of a pair (a, b); {0, 0} outlines none.
    void mark(int a, int b);
    std::pair<int, int> marked() const { return marked_; }

signals:
    // A cell was clicked: the pair a < b it stands for.
    void pairClicked(int a, int b);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Layout {
        int titleHeight = 0, margin = 0, side = 0;
        double cell = 0;
    };
    Layout layout() const;
    std::int64_t top() const;
    std::vector<std::int64_t> scaleValues() const;

    std::vector<std::int64_t> counts_;
    int balls_ = 0;
    QString title_;
    std::pair<int, int> marked_{0, 0};
};

// The widget drawn into a PNG or an SVG image.
QByteArray pngOf(QWidget* widget);
QByteArray svgOf(QWidget* widget, const QString& title);

} // namespace draws
