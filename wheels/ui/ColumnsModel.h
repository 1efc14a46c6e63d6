// The columns of a system for a QTableView: one row a column, its balls ascending (six for 6/49,
// the game's main picks for another game).
#pragma once

#include "games/Game.h"
#include "space/ColumnMask.h"

#include <QAbstractTableModel>

#include <vector>

namespace wheels {

class ColumnsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(std::vector<space::Mask> columns);
    const std::vector<space::Mask>& columns() const { return columns_; }
    void setGameColumns(std::vector<games::Column> columns, int picks);
    const std::vector<games::Column>& gameColumns() const { return gameColumns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<space::Mask> columns_;
    std::vector<games::Column> gameColumns_;
    int width_ = 6;
};

} // namespace wheels
