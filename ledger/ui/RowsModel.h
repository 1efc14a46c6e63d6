// A read-only table over rows of ready-made cells: each window table of "Kuponlarım" fills one
// from the ledger's plain results. The sort role gives each cell's figure, so money and counts
// sort as numbers.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace ledger {

inline constexpr int kSortRole = Qt::UserRole + 1;

struct Cell {
    Cell() = default;
    Cell(QString text, QVariant sortKey = {})
        : text(std::move(text)), sortKey(std::move(sortKey)) {}
    QString text;
    QVariant sortKey; // empty: the text
};

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowsModel(QStringList headers, QObject* parent = nullptr);

    void setRows(std::vector<std::vector<Cell>> rows);
    void setRows(QStringList headers, std::vector<std::vector<Cell>> rows);
    const std::vector<Cell>& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
    QString text(int r, int c) const { return row(r)[static_cast<std::size_t>(c)].text; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headers_;
    std::vector<std::vector<Cell>> rows_;
};

} // namespace ledger
