// The tables of the check window: the winning columns with their matched balls marked, and the
// counts of every class against every draw of the archive.
#pragma once

#include "draws/Archive.h"
#include "draws/CheckReport.h"
#include "draws/Checker.h"

#include <QStringList>

#include <QAbstractTableModel>

namespace draws {

class WinnerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set(const ColumnSet* columns, std::vector<Winner> winners, space::Mask draw, int picks);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ColumnSet* columns_ = nullptr;
    std::vector<Winner> winners_;
    space::Mask draw_ = 0;
    int picks_ = 6;
};

// The winning columns of a game's own list: the list's column number, the main balls and the
// second drum's (the drawn ones marked), the hits in each drum ("5 + 1") and the class won.
class GameWinnerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set(const games::Game& game, const GameCheck* check);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    games::Game game_;
    const GameCheck* check_ = nullptr;
    int main_ = 6, second_ = 0;
};

// One row a draw: number, date and the columns of each class from the top class down to `lowest`.
class AllDrawsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set(std::vector<Draw> draws, std::vector<ClassCounts> rows, int picks, int lowest);
    // A game's own classes, named by their captions: counts[c] for class c.
    void set(std::vector<Draw> draws, std::vector<std::vector<std::int64_t>> rows,
             QStringList captions);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Draw> draws_;
    std::vector<std::vector<std::int64_t>> rows_;
    QStringList captions_;
};

} // namespace draws
