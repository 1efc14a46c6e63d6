/*
 * Feeds a table view from two column lists, each replaced by its own setter inside a model reset
 * so that the view drops its old indexes; data() then unpacks a row's mask into balls, one cell
 * per ball.
 */
#include "wheels/ui/ColumnsModel.h"

#include "runtime/TurkishNumbers.h"

#include <array>

namespace wheels {

void ColumnsModel::setColumns(std::vector<space::Mask> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void ColumnsModel::setGameColumns(std::vector<games::Column> columns, int picks) {
    beginResetModel();
    gameColumns_ = std::move(columns);
    width_ = picks;
    endResetModel();
}

// A table's cells have no children, so a valid parent gets 0 here and in columnCount().
int ColumnsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size() + gameColumns_.size());
}

int ColumnsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : width_;
}

QVariant ColumnsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Rows index the game columns whenever there are some; columns_ is read only while that list
    // is empty.
    if (!gameColumns_.empty()) {
        const std::vector<int> balls =
            games::ballsOf(gameColumns_[static_cast<std::size_t>(index.row())].main);
        return static_cast<std::size_t>(index.column()) < balls.size()
                   ? QVariant(balls[static_cast<std::size_t>(index.column())])
                   : QVariant();
    }
    std::array<int, 6> balls{};
    const int n = space::ballsOf<int>(columns_[static_cast<std::size_t>(index.row())], balls);
    // A column position beyond the mask's last ball gives a blank cell.
    return index.column() < n ? QVariant(balls[static_cast<std::size_t>(index.column())])
                              : QVariant();
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Sections count from 0 and labels from 1: section 0 reads "1. top".
    return orientation == Qt::Horizontal ? QStringLiteral("%1. top").arg(section + 1)
                                         : rt::integerText(section + 1);
}

} // namespace wheels
