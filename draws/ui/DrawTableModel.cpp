/*
 * Copies the draws and flattens the balls of each into one list, so that painting and sorting only
 * have to index into it. setDraws changes the draws, the lists and the column counts together
 * inside one model reset, and data and headerData rely on them agreeing.
 */
#include "draws/ui/DrawTableModel.h"

namespace draws {

QString dateQText(const Date& d) {
    return QString::fromStdString(turkishText(d));
}

QString secondBallCaption(int i) {
    return QStringLiteral("%1. Ek Top").arg(i);
}

void DrawTableModel::setDraws(std::vector<Draw> draws, const games::Game& game) {
    beginResetModel();
    draws_ = std::move(draws);
    main_ = game.main.drawn;
    joker_ = game.hasJoker();
    // The Joker goes before a second drum. A game of 5 main balls and 2 second ones gets 2 + 5 + 2
    // = 9 columns.
    extra_ = joker_ ? 1 : game.hasSecondDrum() ? game.second.drawn : 0;
    balls_.clear();
    balls_.reserve(draws_.size());
    for (const Draw& d : draws_) {
        std::vector<int> shown = ballList(d.balls);
        if (joker_)
            shown.push_back(d.joker);
        else if (extra_ > 0)
            for (int b : secondBalls(d.second))
                shown.push_back(b);
        balls_.push_back(std::move(shown));
    }
    endResetModel();
}

int DrawTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(draws_.size());
}

int DrawTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2 + main_ + extra_;
}

QVariant DrawTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != kSortRole && role != Qt::TextAlignmentRole))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    const auto row = static_cast<std::size_t>(index.row());
    const Draw& d = draws_[row];
    switch (index.column()) {
    case 0:
        return d.number;
    case 1:
        // The shown text starts with the day, so sorting by it would put 02.01.2026 before
        // 15.03.2025.
        return role == kSortRole ? QVariant(QString::fromStdString(isoText(d.date)))
                                 : QVariant(dateQText(d.date));
    default: {
        const auto i = static_cast<std::size_t>(index.column() - 2);
        // A draw with fewer balls than columns gives an empty cell.
        return i < balls_[row].size() ? QVariant(balls_[row][i]) : QVariant();
    }
    }
}

QVariant DrawTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == 0)
        return QStringLiteral("No");
    if (section == 1)
        return QStringLiteral("Tarih");
    // Section 2 is the first ball, hence the minus 1. With 6 main balls, section 8 is second ball
    // 8 - 1 - 6 = 1.
    if (section - 2 < main_)
        return QStringLiteral("%1. Top").arg(section - 1);
    return joker_ ? QStringLiteral("Joker") : secondBallCaption(section - 1 - main_);
}

} // namespace draws
