#include "draws/ui/CheckModels.h"

#include "draws/ui/DrawTableModel.h"
#include "runtime/TurkishNumbers.h"

#include <QColor>
#include <QFont>

namespace draws {

void WinnerModel::set(const ColumnSet* columns, std::vector<Winner> winners, space::Mask draw,
                      int picks) {
    beginResetModel();
    columns_ = columns;
    winners_ = std::move(winners);
    draw_ = draw;
    picks_ = picks;
    endResetModel();
}

int WinnerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(winners_.size());
}

int WinnerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : picks_ + 2;
}

QVariant WinnerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !columns_)
        return {};
    const Winner& w = winners_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (column == 0)
        return role == Qt::DisplayRole || role == kSortRole
                   ? QVariant(static_cast<qlonglong>(columns_->recordOf(w.index)))
                   : QVariant();
    if (column == picks_ + 1)
        return role == Qt::DisplayRole || role == kSortRole ? QVariant(w.shared) : QVariant();
    const auto balls = ballList(columns_->masks[w.index]);
    const auto i = static_cast<std::size_t>(column - 1);
    if (i >= balls.size())
        return {};
    const bool matched = (draw_ & space::ballBit(balls[i])) != 0;
    switch (role) {
    case Qt::DisplayRole:
    case kSortRole:
        return balls[i];
    case Qt::BackgroundRole:
        return matched ? QVariant(QColor(255, 214, 102)) : QVariant();
    case Qt::FontRole:
        if (matched) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::AccessibleDescriptionRole:
        return matched ? QStringLiteral("bilen") : QVariant();
    default:
        return {};
    }
}

QVariant WinnerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QStringLiteral("Kayıt");
    if (section == picks_ + 1)
        return QStringLiteral("Bilen");
    return QStringLiteral("%1. Top").arg(section);
}

void AllDrawsModel::set(std::vector<Draw> draws, std::vector<ClassCounts> rows, int picks,
                        int lowest) {
    beginResetModel();
    draws_ = std::move(draws);
    rows_ = std::move(rows);
    draws_.resize(rows_.size());
    picks_ = picks;
    lowest_ = lowest;
    endResetModel();
}

int AllDrawsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AllDrawsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2 + picks_ - lowest_ + 1;
}

QVariant AllDrawsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != kSortRole)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const Draw& d = draws_[row];
    if (index.column() == 0)
        return d.number;
    if (index.column() == 1)
        return role == kSortRole ? QString::fromStdString(isoText(d.date)) : dateQText(d.date);
    const auto k = static_cast<std::size_t>(picks_ - (index.column() - 2));
    if (role == kSortRole)
        return static_cast<qlonglong>(rows_[row][k]);
    return rt::integerText(rows_[row][k]);
}

QVariant AllDrawsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QStringLiteral("No");
    if (section == 1)
        return QStringLiteral("Tarih");
    return QStringLiteral("%1 bilen").arg(picks_ - (section - 2));
}

} // namespace draws
