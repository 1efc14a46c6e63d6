// The sums of the columns left, as bars from the lowest sum of the game to the highest.
#pragma once

#include "space/ColumnSpace.h"

#include <QWidget>

#include <vector>

namespace space_ui {

class SumHistogram : public QWidget {
    Q_OBJECT
public:
    explicit SumHistogram(QWidget* parent = nullptr);
    // sums[s] columns add up to s; the bars run from lowest to highest.
    void setSums(std::vector<space::Rank> sums, int lowest, int highest);
    const std::vector<space::Rank>& sums() const { return sums_; }
    QSize sizeHint() const override { return {420, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<space::Rank> sums_;
    int lowest_ = 0;
    int highest_ = 0;
};

} // namespace space_ui
