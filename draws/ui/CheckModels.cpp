/*
 * Table models for the results of a column check: winning columns ball by ball, and class counts
 * draw by draw. Each set swaps the data inside a model reset, and data then answers cell by cell.
 * Figures and dates are handed out in two forms, readable text for display and a plainly
 * comparable value under kSortRole, which a sorting proxy can use. The two winner models keep a
 * pointer to the checked columns instead of a copy, so the owner must keep these alive while the
 * model shows them.
 */
#include "draws/ui/CheckModels.h"

#include "draws/ui/DrawTableModel.h"
#include "runtime/TurkishNumbers.h"

#include <QColor>
#include <QFont>

namespace draws {

namespace {

// A ball of a winning column, marked when it was drawn.
QVariant ballCell(int ball, bool matched, int role) {
    // The ball is an int for both display and sorting, so 9 comes before 10. The role for
    // accessible descriptions repeats in words what colour and bold type show to the eye.
    switch (role) {
    case Qt::DisplayRole:
    case kSortRole:
        return ball;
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

} // namespace

void WinnerModel::set(const ColumnSet* columns, std::vector<Winner> winners, space::Mask draw,
                      int picks) {
    // The reset makes attached views drop their old indexes; picks_ changes the number of columns,
    // not just the rows.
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
    // Column 0 is the record number, 1 to picks_ are the balls and picks_ + 1 is the hit count;
    // with 6 picks that makes columns 0 to 7.
    if (column == 0)
        return role == Qt::DisplayRole || role == kSortRole
                   ? QVariant(static_cast<qlonglong>(columns_->recordOf(w.index)))
                   : QVariant();
    if (column == picks_ + 1)
        return role == Qt::DisplayRole || role == kSortRole ? QVariant(w.shared) : QVariant();
    const auto balls = ballList(columns_->masks[w.index]);
    const auto i = static_cast<std::size_t>(column - 1);
    // A mask with fewer balls than picks_ leaves its last cells empty.
    if (i >= balls.size())
        return {};
    const bool matched = (draw_ & space::ballBit(balls[i])) != 0;
    return ballCell(balls[i], matched, role);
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
    // Turns counts indexed by number of hits into table order, best class first: with picks 6 and
    // lowest 3, a row becomes row[6], row[5], row[4], row[3]. The captions run through the same
    // range, so both stay in step.
    std::vector<std::vector<std::int64_t>> counts;
    counts.reserve(rows.size());
    for (const ClassCounts& row : rows) {
        std::vector<std::int64_t>& r = counts.emplace_back();
        for (int k = picks; k >= lowest; --k)
            r.push_back(row[static_cast<std::size_t>(k)]);
    }
    QStringList captions;
    for (int k = picks; k >= lowest; --k)
        captions << QStringLiteral("%1 bilen").arg(k);
    set(std::move(draws), std::move(counts), std::move(captions));
}

void AllDrawsModel::set(std::vector<Draw> draws, std::vector<std::vector<std::int64_t>> rows,
                        QStringList captions) {
    beginResetModel();
    draws_ = std::move(draws);
    rows_ = std::move(rows);
    // Rows and draws are matched by position. A run stopped early has fewer rows, and the draws
    // beyond them are cut off here.
    draws_.resize(rows_.size());
    captions_ = std::move(captions);
    endResetModel();
}

int AllDrawsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AllDrawsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2 + static_cast<int>(captions_.size());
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
    // The sort role gets the ISO text, which orders correctly as a plain string; the cell shows
    // the date in the window's own form.
    if (index.column() == 1)
        return role == kSortRole ? QString::fromStdString(isoText(d.date)) : dateQText(d.date);
    const auto c = static_cast<std::size_t>(index.column() - 2);
    // Sorting needs the number itself, since as text "10" would come before "9".
    if (role == kSortRole)
        return static_cast<qlonglong>(rows_[row][c]);
    return rt::integerText(rows_[row][c]);
}

QVariant AllDrawsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QStringLiteral("No");
    if (section == 1)
        return QStringLiteral("Tarih");
    return captions_.value(section - 2);
}

void GameWinnerModel::set(const games::Game& game, const GameCheck* check) {
    beginResetModel();
    game_ = game;
    check_ = check;
    main_ = game.main.picks;
    // Zero for a game without a second drum, which makes that block of columns vanish from all the
    // column sums below.
    second_ = game.hasSecondDrum() ? game.second.picks : 0;
    endResetModel();
}

int GameWinnerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !check_ ? 0 : static_cast<int>(check_->winners.size());
}

int GameWinnerModel::columnCount(const QModelIndex& parent) const {
    // Column number, main balls, second drum's balls, hits, class: a game of 5 + 1 balls has 9
    // columns, with the hits in 7 and the class in 8.
    return parent.isValid() ? 0 : 1 + main_ + second_ + 2;
}

QVariant GameWinnerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !check_)
        return {};
    const GameWinner& w = check_->winners[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // The last two columns hold text and are aligned left, the figures before them right.
    if (role == Qt::TextAlignmentRole)
        return int((column > main_ + second_ ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    const bool shown = role == Qt::DisplayRole || role == kSortRole;
    if (column == 0)
        return shown ? QVariant(static_cast<qlonglong>(check_->recordOf(w.index))) : QVariant();
    if (column == main_ + second_ + 1) {
        if (role == kSortRole)
            return w.mainHits * 100 + w.extraHits;
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(hitsText(game_, w)))
                                       : QVariant();
    }
    if (column == main_ + second_ + 2) {
        if (role == kSortRole)
            return -w.prize; // the best class sorts highest
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(
                                             game_.prizes[static_cast<std::size_t>(w.prize)].name))
                                       : QVariant();
    }
    const games::Column& col = check_->columns[w.index];
    int ball = 0;
    bool matched = false;
    if (column <= main_) {
        const auto balls = ballList(col.main);
        ball = balls[static_cast<std::size_t>(column - 1)];
        // In a game with a Joker, a main ball equal to the Joker is marked too, although it is not
        // among the drawn balls.
        matched = check_->draw.balls.has(ball) || (game_.hasJoker() && ball == check_->draw.joker);
    } else {
        const auto balls = secondBalls(col.second);
        ball = balls[static_cast<std::size_t>(column - 1 - main_)];
        // Ball n of the second drum is bit n - 1, so ball 3 tests bit 2.
        matched = (check_->draw.second >> (ball - 1) & 1) != 0;
    }
    return ballCell(ball, matched, role);
}

QVariant GameWinnerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QStringLiteral("Kolon");
    if (section == main_ + second_ + 1)
        return QStringLiteral("Bilen");
    if (section == main_ + second_ + 2)
        return QStringLiteral("Sınıf");
    if (section <= main_)
        return QStringLiteral("%1. Top").arg(section);
    return secondBallCaption(section - main_);
}

} // namespace draws
