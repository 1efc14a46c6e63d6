/*
 * Draws draw statistics as bar charts and as a square heat map of pair counts, and turns a widget
 * into PNG or SVG bytes. The bar functions build a whole new chart for a view at each call, and
 * the tip of the hovered bar travels through a property of that view to an event filter. The heat
 * map keeps its counts, title and marked pair, and recomputes its geometry from the widget's size
 * whenever it paints or looks up the cell under the pointer, so both work on the same squares.
 * Counts must be set before pairs can be hovered or clicked.
 */
#include "draws/ui/StatsCharts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>

#include "runtime/TurkishNumbers.h"

#include <algorithm>
#include <cmath>

namespace draws {

namespace {

// The tip of the bar under the pointer, kept on its view.
constexpr const char* kBarTip = "velokranBarTip";

// The view's own tooltip event finds no tooltip on the chart's items and would hide the bar's:
// while a bar is under the pointer, its tip answers instead.
class BarTipFilter : public QObject {
public:
    explicit BarTipFilter(QChartView* view) : QObject(view), view_(view) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        const QString tip = view_->property(kBarTip).toString();
        if (tip.isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, view_);
        return true;
    }

private:
    QChartView* view_;
};

} // namespace

// The filter sits on the viewport, which is where a graphics view receives its tooltip events;
// being a child of the view, it is freed with it.
QChartView* newBarChartView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->viewport()->installEventFilter(new BarTipFilter(view));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 300);
    return view;
}

// Returns the smallest listed step whose labels have twice their own width. With width 600, 49
// bars and labels 12 wide, one bar has 12.2: step 1 is too tight for 24, step 2 gives 24.5 and is
// taken.
int axisLabelStep(double width, int count, double labelWidth) {
    if (count <= 0)
        return 1;
    // Qt Charts shortens a label to "..." once it is wider than about half the room between two
    // labels.
    const double room = width / count; // under one bar
    for (int step : {1, 2, 5, 10, 20, 50, 100})
        if (room * step >= 2 * labelWidth)
            return step;
    return 100;
}

// Null while the view has no bars. The cast passes over the line series of expected values.
QBarSet* barsOf(QChartView* view) {
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* bars = qobject_cast<QBarSeries*>(series); bars && !bars->barSets().isEmpty())
            return bars->barSets().front();
    return nullptr;
}

// The returned set belongs to the new chart, so the pointer is good only until the next call for
// this view.
QBarSet* setBars(QChartView* view, const BarData& data) {
    auto* chart = new QChart;
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(rt::turkish());
    auto* set = new QBarSet(data.valueName);
    set->append(data.values);
    set->setSelectedColor(QColor(230, 120, 20));
    // The tips are captured by copy because the hover signal comes long after data is gone.
    // Leaving a bar stores an empty tip, which lets the filter pass tooltip events on again.
    QObject::connect(set, &QBarSet::hovered, view, [view, tips = data.tips](bool on, int index) {
        const QString tip = on && index >= 0 && index < tips.size() ? tips[index] : QString();
        view->setProperty(kBarTip, tip);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), tip, view);
    });
    auto* bars = new QBarSeries;
    bars->append(set);
    bars->setBarWidth(0.8);
    chart->addSeries(bars);
    // The axis names as many values as fit under their bars, every one when the chart is wide
    // enough, and names them anew whenever the chart is resized; every bar tells its own on hover.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bar i is centred on x = i, so half a unit on either side keeps the outer bars whole: 49
    // values span -0.5 to 48.5.
    x->setRange(-0.5, static_cast<qreal>(data.categories.size()) - 0.5);
    x->setGridLineVisible(false);
    if (data.categories.size() > 20) {
        QFont small = x->labelsFont();
        small.setPointSizeF(7.5);
        x->setLabelsFont(small);
    }
    // Step starts at 0, which axisLabelStep cannot return, so the first call always writes the
    // labels.
    auto name = [x, categories = data.categories, step = 0](const QRectF& plot) mutable {
        const QFontMetricsF metrics(x->labelsFont());
        double widest = 0;
        for (const QString& c : categories)
            widest = std::max(widest, metrics.horizontalAdvance(c));
        const int next = axisLabelStep(plot.width(), static_cast<int>(categories.size()), widest);
        // Nothing is rewritten while the step holds, which also ends the round if new labels shift
        // the plot area and call this again.
        if (next == step)
            return;
        step = next;
        for (const QString& label : x->categoriesLabels())
            x->remove(label);
        // Steps 1 and 2 count positions, so 1 to 49 shows 1, 3, 5; larger steps go by the number
        // itself, so step 5 shows 5, 10, 15.
        for (qsizetype i = 0; i < categories.size(); ++i)
            if (step <= 2 ? i % step == 0 : categories[i].toInt() % step == 0)
                x->append(categories[i], static_cast<qreal>(i));
    };
    // A first estimate of the plot's width, before the chart reports its own. Connecting
    // afterwards copies the lambda with the step already chosen.
    name(QRectF(0, 0, view->width() * 0.85, 1));
    QObject::connect(chart, &QChart::plotAreaChanged, x, name);
    auto* y = new QValueAxis;
    // The axes must belong to the chart before a series can be attached to them.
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
            // The line counts towards the top as well, so an expected value above the tallest bar
            // is not cut off.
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
    // The labels are whole numbers: steps below one would print one label twice ("0 1 1 2").
    if ((y->max() - y->min()) / std::max(1, y->tickCount() - 1) < 1) {
        // An axis ending at 1.2, for example, is raised to 2 and ticked at 0, 1 and 2.
        y->setRange(0, std::max<qreal>(1, std::ceil(y->max())));
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(1);
    }
    QChart* old = view->chart();
    view->setChart(chart);
    // setChart hands the previous chart back to the caller, so it is deleted here, with its series
    // and axes.
    delete old;
    return set;
}

HeatMap::HeatMap(QWidget* parent) : QWidget(parent) {
    setMinimumSize(300, 300);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("İkililer ısı haritası"));
}

// Counts must hold (balls + 1) squared entries, row by row with row and column 0 included, since
// they are read without a bounds check: with 49 balls, pair 3 and 7 is at 3 * 50 + 7 = 157. The
// mark is dropped because it belonged to the former counts.
void HeatMap::setCounts(std::vector<std::int64_t> counts, int balls, const QString& title) {
    marked_ = {0, 0};
    counts_ = std::move(counts);
    balls_ = balls;
    title_ = title;
    update();
}

std::int64_t HeatMap::top() const {
    return counts_.empty() ? 0 : *std::max_element(counts_.begin(), counts_.end());
}

// Small tops leave out values that would repeat: 0 gives only 0, 1 gives 0 and 1, 7 gives 0, 3 and
// 7.
std::vector<std::int64_t> HeatMap::scaleValues() const {
    const std::int64_t t = top();
    std::vector<std::int64_t> values{0};
    if (t >= 2)
        values.push_back(t / 2);
    if (t >= 1)
        values.push_back(t);
    return values;
}

QStringList HeatMap::scaleLabels() const {
    QStringList labels;
    for (std::int64_t v : scaleValues())
        labels << rt::integerText(v);
    return labels;
}

// The square starts at x = margin and y = titleHeight + margin. Cell is fractional, so the balls
// fill the side exactly, and is 0 when there are no balls or no room, which pairAt checks before
// dividing.
HeatMap::Layout HeatMap::layout() const {
    const QFontMetrics metrics = fontMetrics();
    Layout l;
    l.titleHeight = metrics.height() + 6;
    l.margin = metrics.horizontalAdvance(QStringLiteral("00")) + 8;
    // The colour scale and its widest number stand right of the square.
    const int scale = 24 + metrics.horizontalAdvance(rt::integerText(top())) + 8;
    l.side = std::min(width() - l.margin - scale - 4, height() - l.margin - l.titleHeight - 4);
    l.cell = balls_ > 0 && l.side > 0 ? static_cast<double>(l.side) / balls_ : 0;
    return l;
}

namespace {

// Share runs from 0 to 1: 0 is nearly white, 1 a dark saturated blue.
QColor shade(double share) {
    return QColor::fromHsvF(0.6f, static_cast<float>(0.05 + 0.9 * share),
                            static_cast<float>(1.0 - 0.5 * share));
}

} // namespace

// Gives row, then column, counted from 1, or 0, 0 outside the square. With cells of 10, a point 25
// right and 3 down in the square is row 1, column 3.
std::pair<int, int> HeatMap::pairAt(QPoint at) const {
    const Layout l = layout();
    if (l.cell <= 0)
        return {0, 0};
    const double x = at.x() - l.margin, y = at.y() - l.titleHeight - l.margin;
    if (x < 0 || y < 0 || x >= l.side || y >= l.side)
        return {0, 0};
    return {static_cast<int>(y / l.cell) + 1, static_cast<int>(x / l.cell) + 1};
}

// Stored smaller first; a pair with 0 in it draws no frame.
void HeatMap::mark(int a, int b) {
    marked_ = {std::min(a, b), std::max(a, b)};
    update();
}

// Only emits the pair, smaller first; the frame changes when mark is called. The diagonal pairs a
// ball with itself and is ignored.
void HeatMap::mousePressEvent(QMouseEvent* event) {
    const auto [a, b] = pairAt(event->pos());
    if (a != 0 && a != b)
        emit pairClicked(std::min(a, b), std::max(a, b));
    QWidget::mousePressEvent(event);
}

bool HeatMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto [a, b] = pairAt(help->pos());
        if (a == 0 || a == b) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const auto w = static_cast<std::size_t>(balls_ + 1);
        QToolTip::showText(
            help->globalPos(),
            QStringLiteral("%1 ile %2: %3 kez")
                .arg(std::min(a, b))
                .arg(std::max(a, b))
                .arg(rt::integerText(
                    counts_[static_cast<std::size_t>(a) * w + static_cast<std::size_t>(b)])),
            this);
        return true;
    }
    return QWidget::event(event);
}

void HeatMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (balls_ <= 0)
        return;
    const Layout l = layout();
    if (l.side <= 0)
        return;
    const int titleHeight = l.titleHeight, margin = l.margin;
    const double cell = l.cell;
    p.drawText(QRect(0, 0, width(), titleHeight), Qt::AlignCenter, title_);
    const std::int64_t most = top();
    const auto w = static_cast<std::size_t>(balls_ + 1);
    for (int a = 1; a <= balls_; ++a)
        for (int b = 1; b <= balls_; ++b) {
            const std::int64_t c =
                counts_[static_cast<std::size_t>(a) * w + static_cast<std::size_t>(b)];
            const double share = most > 0 ? static_cast<double>(c) / static_cast<double>(most) : 0;
            // The extra half pixel overlaps the next cell, so fractional cell edges show no white
            // seams.
            p.fillRect(QRectF(margin + (b - 1) * cell, titleHeight + margin + (a - 1) * cell,
                              cell + 0.5, cell + 0.5),
                       a == b ? QColor(230, 230, 230) : shade(share));
        }
    p.setPen(QPen(QColor(230, 120, 20), 2));
    // Each pair has two cells, mirrored across the diagonal, and both are framed.
    if (marked_.first != 0)
        for (const auto& [a, b] : {marked_, std::pair{marked_.second, marked_.first}})
            p.drawRect(
                QRectF(margin + (b - 1) * cell, titleHeight + margin + (a - 1) * cell, cell, cell));
    p.setPen(Qt::black);
    for (int n = 1; n <= balls_; ++n) {
        if (n != 1 && n % 5 != 0)
            continue;
        const QString label = QString::number(n);
        // The box reaches 10 pixels past the cell on both sides because a cell can be narrower
        // than its number.
        p.drawText(QRectF(margin + (n - 1) * cell - 10, titleHeight, cell + 20, margin),
                   Qt::AlignCenter, label);
        p.drawText(QRectF(0, titleHeight + margin + (n - 1) * cell, margin - 2, cell),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // The scale: the most frequent count at the top, none at the bottom.
    const QRectF bar(margin + l.side + 12, titleHeight + margin, 12, l.side);
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    // A gradient blends linearly between its stops, so five samples of shade keep the scale close
    // to the colours of the cells.
    for (double s : {0.0, 0.25, 0.5, 0.75, 1.0})
        gradient.setColorAt(s, shade(s));
    p.fillRect(bar, gradient);
    p.drawRect(bar);
    for (std::int64_t v : scaleValues()) {
        const double share = most > 0 ? static_cast<double>(v) / static_cast<double>(most) : 0;
        const double y = bar.bottom() - share * bar.height();
        p.drawText(QRectF(bar.right() + 4, y - 10, width() - bar.right() - 4, 20),
                   Qt::AlignLeft | Qt::AlignVCenter, rt::integerText(v));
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
    // The generator completes the document when painting ends, so this must come before the bytes
    // are returned.
    painter.end();
    return bytes;
}

} // namespace draws
