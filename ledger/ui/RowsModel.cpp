/*
 * Answers a table view's questions from rows of cells held in memory. A fill replaces the whole
 * content inside a model reset, and data() then builds a text only for the cell and role asked
 * for. A count or money cell keeps its number in sortKey, from which both its shown text and its
 * sort value come.
 */
#include "ledger/ui/RowsModel.h"

#include "runtime/TurkishNumbers.h"

namespace ledger {

QString Cell::shown() const {
    switch (figure) {
    case Figure::Count:
        return rt::integerText(static_cast<std::int64_t>(sortKey.toLongLong())) + text;
    case Figure::Money:
        // Kuruş become lira only here: 1250 is passed on as 12.5, while sorting keeps the whole
        // number.
        return rt::moneyText(static_cast<double>(sortKey.toLongLong()) / 100.0) + text;
    case Figure::None:
        break;
    }
    return text;
}

RowsModel::RowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void RowsModel::setRows(std::vector<std::vector<Cell>> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void RowsModel::setRows(QStringList headers, std::vector<std::vector<Cell>> rows) {
    // Headers and rows change within one reset, so no view meets new rows under the old columns.
    beginResetModel();
    headers_ = std::move(headers);
    rows_ = std::move(rows);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const auto& rowCells = rows_[static_cast<std::size_t>(index.row())];
    // A row may be shorter than the headers; its missing cells stay blank.
    if (static_cast<std::size_t>(index.column()) >= rowCells.size())
        return {};
    const Cell& cell = rowCells[static_cast<std::size_t>(index.column())];
    if (role == Qt::DisplayRole)
        return cell.shown();
    if (role == kSortRole)
        return cell.sortKey.isValid() ? cell.sortKey : QVariant(cell.text);
    if (role == Qt::TextAlignmentRole && cell.figure != Cell::Figure::None)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= headers_.size())
        return {};
    return headers_[section];
}

} // namespace ledger
