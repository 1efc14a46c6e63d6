/*
 * Draws how many columns fall on each sum as bars scaled to the tallest one. setSums stores the
 * figures and asks for a repaint; paintEvent works out the geometry afresh from the size the
 * widget then has.
 */
#include "space/ui/SumHistogram.h"

#include <QPainter>

#include <algorithm>

namespace space_ui {

SumHistogram::SumHistogram(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(90);
    setToolTip(QStringLiteral("Kalan kolonların top toplamlarına göre dağılımı"));
}

void SumHistogram::setSums(std::vector<space::Rank> sums, int lowest, int highest) {
    sums_ = std::move(sums);
    lowest_ = lowest;
    highest_ = highest;
    update();
}

void SumHistogram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const int labelHeight = fontMetrics().height();
    const QRect plot = rect().adjusted(4, 4, -4, -labelHeight - 2);
    p.setPen(palette().text().color());
    p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), labelHeight), Qt::AlignLeft,
               QString::number(lowest_));
    p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), labelHeight), Qt::AlignRight,
               QString::number(highest_));
    p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), labelHeight), Qt::AlignHCenter,
               QStringLiteral("Toplam"));
    // The labels are already drawn here, so empty sums leave the range in view without bars. The
    // size test keeps the iterators below inside the vector.
    if (highest_ <= lowest_ || sums_.size() <= static_cast<std::size_t>(highest_))
        return;
    const auto begin = sums_.begin() + lowest_;
    const auto end = sums_.begin() + highest_ + 1;
    const space::Rank most = *std::max_element(begin, end);
    if (most == 0)
        return;
    const int bars = highest_ - lowest_ + 1;
    const QColor bar = palette().highlight().color();
    for (int i = 0; i < bars; ++i) {
        const auto value = sums_[static_cast<std::size_t>(lowest_ + i)];
        if (value == 0)
            continue;
        // Both edges come from the full width, so rounding does not add up: with 412 pixels and
        // 259 bars, bar 0 spans 0 to 1 and bar 1 spans 1 to 3.
        const int x0 = plot.left() + plot.width() * i / bars;
        const int x1 = plot.left() + plot.width() * (i + 1) / bars;
        // A sum with few columns still gets one pixel.
        const int h =
            std::max(1, static_cast<int>(static_cast<double>(plot.height()) * value / most));
        p.fillRect(QRect(x0, plot.bottom() - h + 1, std::max(1, x1 - x0), h), bar);
    }
}

} // namespace space_ui
