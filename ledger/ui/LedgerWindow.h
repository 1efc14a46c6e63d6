// "Kuponlarım": the latest draw's results first, then the tickets with their results, a ticket
// recorded from the saved columns, the list, a text file or typed columns, the prizes of a draw,
// the balance as a table and a line over time, and the search in the archive and the tickets.
// The window only shows: every rule lives in the ledger library.
#pragma once

#include "draws/Archive.h"
#include "ledger/Ledger.h"
#include "runtime/ToolWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <array>
#include <memory>

class QChartView;

namespace rt {
class Work;
}

namespace ledger {

class RowsModel;

class LedgerWindow : public rt::ToolWindow {
    Q_OBJECT
public:
    explicit LedgerWindow(rt::Forms& forms);
    ~LedgerWindow() override;

    void Form_Load() override;

    void onAddTicket();
    void onRemoveTicket();
    void onSetCost();
    void onSavePrizes();
    void onPrizeDrawChanged();
    void onBalance();
    void onBackup();
    void onExport();
    void onCheckAll();
    void onSearchHolding();
    void onSearchSharing();
    void onLastSeen();
    void onSearchTickets();
    void onTicketSelected();

    Ledger* ledger() { return ledger_.get(); }
    RowsModel* latestModel() const { return latest_; }
    RowsModel* ticketsModel() const { return tickets_; }
    RowsModel* resultsModel() const { return results_; }
    RowsModel* balanceModel() const { return balance_; }
    RowsModel* searchModel() const { return search_; }
    void selectTicket(int row);

    QLabel* lblLatest = nullptr;
    QTableView* tblLatest = nullptr;
    QTabWidget* tabs = nullptr;
    QTableView* tblTickets = nullptr;
    QTableView* tblResults = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdCost = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cboSource = nullptr;
    QPlainTextEdit* txtColumns = nullptr;
    QSpinBox* spnFirst = nullptr;
    QSpinBox* spnDraws = nullptr;
    QLineEdit* txtCost = nullptr;
    QCheckBox* chkSystem = nullptr;
    QLineEdit* txtPool = nullptr;
    QSpinBox* spnGuarantee = nullptr;
    QSpinBox* spnIf = nullptr;
    QPushButton* cmdAdd = nullptr;
    QSpinBox* spnPrizeDraw = nullptr;
    std::array<QLineEdit*, 4> txtPrize{}; // 6, 5, 4 and 3 shared
    QPushButton* cmdPrizes = nullptr;
    QComboBox* cboPeriod = nullptr;
    QComboBox* cboGame = nullptr;
    QTableView* tblBalance = nullptr;
    QChartView* chtBalance = nullptr;
    QLineEdit* txtSearch = nullptr;
    QSpinBox* spnLeast = nullptr;
    QPushButton* cmdHolding = nullptr;
    QPushButton* cmdSharing = nullptr;
    QPushButton* cmdLastSeen = nullptr;
    QPushButton* cmdInTickets = nullptr;
    QTableView* tblSearch = nullptr;
    QPushButton* cmdBackup = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCheck = nullptr;

private:
    void buildLayout();
    QWidget* buildTicketsTab();
    QWidget* buildAddTab();
    QWidget* buildPrizesTab();
    QWidget* buildBalanceTab();
    QWidget* buildSearchTab();
    void refresh();
    void showLatest();
    void error(const QString& text);
    void tell(const QString& text);
    // Runs a change of the ledger, telling its failure; false when it failed.
    template <class F> bool change(F&& f);
    // The columns of the source chosen; nothing (after telling why) when they cannot be taken.
    std::optional<std::vector<space::Mask>> sourceColumns(QString& source);
    std::optional<space::Mask> typedNumbers(const QString& what);

    std::unique_ptr<Ledger> ledger_;
    QString problem_;
    draws::Archive archive_;
    std::vector<std::int64_t> ticketIds_;
    RowsModel* latest_ = nullptr;
    RowsModel* tickets_ = nullptr;
    RowsModel* results_ = nullptr;
    RowsModel* balance_ = nullptr;
    RowsModel* search_ = nullptr;
    rt::Work* work_ = nullptr;
    bool balanceStale_ = true;
};

// The balance as a line of the running difference over time, in lira.
QChartView* newBalanceChart(QWidget* parent);
void setBalanceLine(QChartView* view, const Balance& balance);

} // namespace ledger
