// The draws of the archive as a table: number, date and the balls in ascending order, then the
// Joker or the second drum's balls of a game that has them. The sort role gives numbers as
// numbers and dates as 2026-12-18, so every column sorts right.
#pragma once

#include "draws/Archive.h"

#include <QAbstractTableModel>

namespace draws {

inline constexpr int kSortRole = Qt::UserRole + 1;

class DrawTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setDraws(std::vector<Draw> draws, const games::Game& game);
    const Draw& drawAt(int row) const { return draws_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Draw> draws_;
    // Each draw's balls as the columns show them: the main ones, then the Joker or the second's.
    std::vector<std::vector<int>> balls_;
    int main_ = 6;
    int extra_ = 0;
    bool joker_ = false;
};

QString dateQText(const Date& d);

// The caption of a box or a column of the second drum's ball i (from 1).
QString secondBallCaption(int i);

} // namespace draws
