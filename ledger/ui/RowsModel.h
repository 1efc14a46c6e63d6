// A read-only table over rows of ready-made cells: each window table of "Kuponlarım" fills one
// from the ledger's plain results. The sort role gives each cell's figure, so money and counts
// sort as numbers.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace ledger {

inline constexpr int kSortRole = Qt::UserRole + 1;

struct Cell {
    // A figure is written out only when shown: a long ledger's rows are not all looked at.
    enum class Figure { None, Count, Money };
    Cell() = default;
    Cell(QString text, QVariant sortKey = {})
        : text(std::move(text)), sortKey(std::move(sortKey)) {}
    static Cell count(std::int64_t n) { return {Figure::Count, n}; }
    static Cell money(std::int64_t kurus) { return {Figure::Money, kurus}; }
    // The text as shown: a figure in Turkish, followed by text.
    QString shown() const;

    QString text;     // the whole text, or what follows the figure
    QVariant sortKey; // empty: the text; the figure itself for a figure
    Figure figure = Figure::None;

private:
    Cell(Figure f, std::int64_t n)
        : sortKey(QVariant::fromValue(static_cast<qlonglong>(n))), figure(f) {}
};

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowsModel(QStringList headers, QObject* parent = nullptr);

    void setRows(std::vector<std::vector<Cell>> rows);
    void setRows(QStringList headers, std::vector<std::vector<Cell>> rows);
    const std::vector<Cell>& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
    QString text(int r, int c) const { return row(r)[static_cast<std::size_t>(c)].shown(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headers_;
    std::vector<std::vector<Cell>> rows_;
};

} // namespace ledger
