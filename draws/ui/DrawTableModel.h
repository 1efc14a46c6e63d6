// The draws of the archive as a table: number, date and the six balls in ascending order. The
// sort role gives numbers as numbers and dates as 2026-12-18, so every column sorts right.
#pragma once

#include "draws/Archive.h"

#include <QAbstractTableModel>

namespace draws {

inline constexpr int kSortRole = Qt::UserRole + 1;

class DrawTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setDraws(std::vector<Draw> draws, int picks);
    const Draw& drawAt(int row) const { return draws_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Draw> draws_;
    std::vector<std::vector<int>> balls_;
    int picks_ = 6;
};

QString dateQText(const Date& d);

} // namespace draws
