/*
 * Builds the ticket ledger's window with its five tabs, and carries each action from the input
 * fields to the Ledger and the answer back into the tables. Form_Load reads the draw archive and
 * opens the ledger, and the actions depend on both. Changes made by hand go through change(),
 * which shows a Failure as a message and otherwise has refresh() read the tables again; the full
 * check runs on a worker with a connection of its own. ticketIds_ runs parallel to the rows of
 * tickets_, so a row picked in a sorted view has to be mapped back before it names a ticket.
 */
#include "ledger/ui/LedgerWindow.h"

#include "core/TextFile.h"
#include "draws/Search.h"
#include "draws/ui/ColumnSource.h"
#include "draws/ui/DrawTableModel.h"
#include "draws/ui/UiCommon.h"
#include "ledger/ui/RowsModel.h"
#include "runtime/Forms.h"
#include "runtime/TurkishNumbers.h"
#include "runtime/Work.h"

#include <QChartView>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace ledger {

namespace {

using draws::q;

QString money(std::int64_t kurus) {
    return rt::moneyText(static_cast<double>(kurus) / 100.0);
}

Cell number(std::int64_t n) {
    return Cell::count(n);
}

Cell moneyCell(std::int64_t kurus) {
    return Cell::money(kurus);
}

// An empty value means the prize has not been entered, which is not the same as winning nothing.
// It gets a text of its own and the sort key -1, so it stays apart from a win of 0.
Cell wonCell(const std::optional<std::int64_t>& won) {
    if (!won)
        return {QStringLiteral("ikramiye girilmedi"), QVariant::fromValue(qlonglong{-1})};
    return moneyCell(*won);
}

QString ballsText(space::Mask m) {
    QStringList balls;
    for (int b : draws::ballList(m))
        balls << QString::number(b);
    return balls.join(QLatin1Char(' '));
}

// Lists the classes from the highest down to 3. The test compares k before lowering it, so the
// last pass starts with k at 4 and reads class 3. Two columns with 4 right and five with 3 right
// read "4 bilen: 2, 3 bilen: 5".
QString classesText(const Result& r) {
    QStringList parts;
    for (std::size_t k = r.classes.size(); k-- > 3;)
        if (r.classes[k] > 0)
            parts << QStringLiteral("%1 bilen: %2").arg(k).arg(rt::integerText(r.classes[k]));
    return parts.isEmpty() ? QStringLiteral("kazanan kolon yok") : parts.join(QStringLiteral(", "));
}

// Each winning column is written as its position with the count of shared numbers in brackets:
// column 12 with 4 right is "12. (4)".
QString winningText(const Result& r) {
    QStringList parts;
    for (const Result::Winning& w : r.winning)
        parts << QStringLiteral("%1. (%2)").arg(w.position).arg(w.shared);
    return parts.join(QStringLiteral(", "));
}

// Puts a sorting proxy between the model and the view. From then on a row number of the view is
// not a row number of the model, and the casts to QSortFilterProxyModel in this file rely on the
// proxy put in here.
QTableView* table(QAbstractItemModel* model, QWidget* parent) {
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(model);
    // Sorting goes by each cell's key and not by its text, where "10" would come before "9".
    proxy->setSortRole(kSortRole);
    auto* view = new QTableView(parent);
    view->setModel(proxy);
    draws::setUpTable(view);
    // Sized once when filled: sizing by contents at every layout would measure a long ledger
    // over and over while the window opens.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // At most 50 rows are measured for a column's width, which keeps the one sizing cheap on a
    // long ledger.
    view->horizontalHeader()->setResizeContentsPrecision(50);
    // In the ledger's own order until the user sorts by a column.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    proxy->sort(-1);
    view->horizontalHeader()->setStretchLastSection(true);
    // Follows the source model's reset. The proxy was connected to that signal first, so it
    // already has the new rows when the widths are measured.
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [view] { view->resizeColumnsToContents(); });
    return view;
}

// Gives the selected row as the model counts it, or -1 when nothing is selected. With the table
// sorted by cost, the top row of the view may be row 7 of the model, and 7 is the index ticketIds_
// needs.
int sourceRow(QTableView* view) {
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    auto* proxy = static_cast<QSortFilterProxyModel*>(view->model());
    return proxy->mapToSource(rows.front()).row();
}

// Follows the order of the entries in cboSource. Typed has to equal the index of the entry
// buildAddTab adds last, because sourceColumns casts every other index straight to
// draws::ColumnSource.
enum Source { RandomColumns, CombinationList, TextFile, Typed };

// Runs parallel to txtPrize: the index of a field gives the class in its label and the key under
// which its amount is stored.
constexpr int kPrizeClasses[] = {6, 5, 4, 3};
// The index of the balance page in the order of the addTab calls in buildLayout; moving a tab
// means changing this too.
constexpr int kBalanceTab = 3;

} // namespace

// Only the widgets are made here. The archive and the ledger are read in Form_Load, so the
// handlers have to cope with a null ledger_ until then.
LedgerWindow::LedgerWindow(rt::Forms& forms) : ToolWindow(forms) {
    setWindowTitle(QStringLiteral("Kuponlarım"));
    work_ = new rt::Work(forms, this);
    buildLayout();
}

LedgerWindow::~LedgerWindow() = default;

void LedgerWindow::buildLayout() {
    auto* layout = new QVBoxLayout(client());
    lblLatest = new QLabel(client());
    lblLatest->setWordWrap(true);
    layout->addWidget(lblLatest);
    latest_ = new RowsModel({QStringLiteral("Kupon"), QStringLiteral("Sonuç"),
                             QStringLiteral("Kazanan kolonlar"), QStringLiteral("Kazanç")},
                            this);
    tblLatest = table(latest_, client());
    tblLatest->setMaximumHeight(160);
    layout->addWidget(tblLatest);

    // The order of these calls fixes the tab indexes: kBalanceTab counts on the fourth place for
    // the balance, and the code that jumps to a ticket counts on index 0 for the ticket list.
    tabs = new QTabWidget(client());
    tabs->addTab(buildTicketsTab(), QStringLiteral("&Kuponlar"));
    tabs->addTab(buildAddTab(), QStringLiteral("Kupon &Ekle"));
    tabs->addTab(buildPrizesTab(), QStringLiteral("İkra&miyeler"));
    tabs->addTab(buildBalanceTab(), QStringLiteral("&Bilanço"));
    tabs->addTab(buildSearchTab(), QStringLiteral("A&rama"));
    layout->addWidget(tabs, 1);
    // Connected after the pages are in, since adding the first page already changes the current
    // tab. The balance is worked out on showing its tab only if refresh() has marked it stale.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kBalanceTab && balanceStale_)
            onBalance();
    });

    auto* buttons = new QHBoxLayout;
    cmdCheck = new QPushButton(QStringLiteral("&Yeniden Kontrol Et"), client());
    cmdBackup = new QPushButton(QStringLiteral("Ye&dekle..."), client());
    cmdExport = new QPushButton(QStringLiteral("&CSV Olarak Kaydet..."), client());
    buttons->addWidget(cmdCheck);
    buttons->addStretch();
    buttons->addWidget(cmdBackup);
    buttons->addWidget(cmdExport);
    layout->addLayout(buttons);
    connect(cmdCheck, &QPushButton::clicked, this, &LedgerWindow::onCheckAll);
    connect(cmdBackup, &QPushButton::clicked, this, &LedgerWindow::onBackup);
    connect(cmdExport, &QPushButton::clicked, this, &LedgerWindow::onExport);
    resize(820, 640);
}

// The column order matters beyond the display: onRemoveTicket reads the name from column 0 and
// onSetCost reads the cost from column 4. The page has no parent yet; it gets one when buildLayout
// adds it to the tabs.
QWidget* LedgerWindow::buildTicketsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    tickets_ = new RowsModel({QStringLiteral("Kupon"), QStringLiteral("Oyun"),
                              QStringLiteral("Çekilişler"), QStringLiteral("Kolon"),
                              QStringLiteral("Bedel"), QStringLiteral("Kazanç"),
                              QStringLiteral("Tarih"), QStringLiteral("Kaynak")},
                             this);
    tblTickets = table(tickets_, page);
    layout->addWidget(tblTickets, 2);
    results_ = new RowsModel({QStringLiteral("Çekiliş"), QStringLiteral("Sonuç"),
                              QStringLiteral("Kazanan kolonlar"), QStringLiteral("Kazanç")},
                             this);
    tblResults = table(results_, page);
    layout->addWidget(tblResults, 1);
    auto* row = new QHBoxLayout;
    cmdCost = new QPushButton(QStringLiteral("Bedeli Dü&zelt..."), page);
    cmdRemove = new QPushButton(QStringLiteral("Kuponu &Sil"), page);
    row->addStretch();
    row->addWidget(cmdCost);
    row->addWidget(cmdRemove);
    layout->addLayout(row);
    connect(cmdCost, &QPushButton::clicked, this, &LedgerWindow::onSetCost);
    connect(cmdRemove, &QPushButton::clicked, this, &LedgerWindow::onRemoveTicket);
    // This has to come after table(), because setting a model on a view gives it a new selection
    // model, and a connection to the earlier one would hear nothing.
    connect(tblTickets->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LedgerWindow::onTicketSelected);
    return page;
}

QWidget* LedgerWindow::buildAddTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    txtName = new QLineEdit(page);
    cboSource = new QComboBox(page);
    draws::addColumnSources(cboSource);
    // Has to stay the last entry, at the index that Typed names.
    cboSource->addItem(QStringLiteral("Aşağıya yazılan kolonlar"));
    txtColumns = new QPlainTextEdit(page);
    txtColumns->setPlaceholderText(QStringLiteral("Her satıra bir kolon: 3 12 17 28 35 44"));
    spnFirst = new QSpinBox(page);
    spnFirst->setRange(1, 999999);
    spnDraws = new QSpinBox(page);
    spnDraws->setRange(1, 52);
    txtCost = new QLineEdit(page);
    txtCost->setPlaceholderText(QStringLiteral("boş: kolon × kolon fiyatı × çekiliş"));
    chkSystem = new QCheckBox(QStringLiteral("Sistem kuponu"), page);
    txtPool = new QLineEdit(page);
    txtPool->setPlaceholderText(QStringLiteral("havuzun sayıları: 3 9 14 22 27 35 41 48"));
    // onAddTicket hands these two boxes to System in this order, after the pool: first
    // spnGuarantee, then spnIf. They start as "3 if 6".
    spnGuarantee = new QSpinBox(page);
    spnGuarantee->setRange(1, 6);
    spnGuarantee->setValue(3);
    spnIf = new QSpinBox(page);
    spnIf->setRange(1, 6);
    spnIf->setValue(6);
    auto* guarantee = new QHBoxLayout;
    guarantee->addWidget(spnGuarantee);
    guarantee->addWidget(new QLabel(QStringLiteral("if"), page));
    guarantee->addWidget(spnIf);
    guarantee->addStretch();
    cmdAdd = new QPushButton(QStringLiteral("Kuponu Kayde&t"), page);
    form->addRow(QStringLiteral("&Adı:"), txtName);
    form->addRow(QStringLiteral("K&olonlar:"), cboSource);
    form->addRow(QString(), txtColumns);
    form->addRow(QStringLiteral("İ&lk çekiliş:"), spnFirst);
    form->addRow(QStringLiteral("Çekiliş sayısı:"), spnDraws);
    form->addRow(QStringLiteral("Bedel (TL):"), txtCost);
    form->addRow(chkSystem);
    form->addRow(QStringLiteral("Havuz:"), txtPool);
    form->addRow(QStringLiteral("Garanti:"), guarantee);
    form->addRow(QString(), cmdAdd);
    connect(cmdAdd, &QPushButton::clicked, this, &LedgerWindow::onAddTicket);
    return page;
}

QWidget* LedgerWindow::buildPrizesTab() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    spnPrizeDraw = new QSpinBox(page);
    spnPrizeDraw->setRange(1, 999999);
    form->addRow(QStringLiteral("Çekiliş:"), spnPrizeDraw);
    // One field for each class, with the class digit as the shortcut key: the ampersand stands
    // before the number, so Alt+6 goes to the first field and Alt+3 to the last.
    for (std::size_t i = 0; i < txtPrize.size(); ++i) {
        txtPrize[i] = new QLineEdit(page);
        txtPrize[i]->setPlaceholderText(QStringLiteral("örnek: 1.234,50"));
        form->addRow(QStringLiteral("&%1 bilen bir kolonun ikramiyesi (TL):").arg(kPrizeClasses[i]),
                     txtPrize[i]);
    }
    cmdPrizes = new QPushButton(QStringLiteral("İkramiyeler&i Kaydet"), page);
    form->addRow(QString(), cmdPrizes);
    connect(cmdPrizes, &QPushButton::clicked, this, &LedgerWindow::onSavePrizes);
    // Connected after the range is set. setRange(1, ...) moves the box from 0 to 1, which would
    // otherwise already call the handler.
    connect(spnPrizeDraw, &QSpinBox::valueChanged, this, &LedgerWindow::onPrizeDrawChanged);
    return page;
}

QWidget* LedgerWindow::buildBalanceTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    cboPeriod = new QComboBox(page);
    cboPeriod->addItems(
        {QStringLiteral("Haftalık"), QStringLiteral("Aylık"), QStringLiteral("Yıllık")});
    // Monthly is the starting period. It is chosen before the signals are connected, so building
    // the page works out no balance.
    cboPeriod->setCurrentIndex(1);
    cboGame = new QComboBox(page);
    // The second argument is the item's data. onBalance passes that data to the ledger as the
    // game, so the visible name can change without touching the query.
    cboGame->addItem(QStringLiteral("Bütün oyunlar"), QString());
    cboGame->addItem(q(std::string(sayisalLoto().name)), q(std::string(sayisalLoto().id)));
    row->addWidget(cboPeriod);
    row->addWidget(cboGame);
    row->addStretch();
    layout->addLayout(row);
    balance_ = new RowsModel({QStringLiteral("Dönem"), QStringLiteral("Harcanan"),
                              QStringLiteral("Kazanılan"), QStringLiteral("Fark")},
                             this);
    tblBalance = table(balance_, page);
    // Sorting is switched off again after table() because the last row is the total, which a sort
    // would carry in among the periods.
    tblBalance->setSortingEnabled(false);
    layout->addWidget(tblBalance, 1);
    chtBalance = newBalanceChart(page);
    layout->addWidget(chtBalance, 1);
    connect(cboPeriod, &QComboBox::currentIndexChanged, this, &LedgerWindow::onBalance);
    connect(cboGame, &QComboBox::currentIndexChanged, this, &LedgerWindow::onBalance);
    return page;
}

QWidget* LedgerWindow::buildSearchTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    txtSearch = new QLineEdit(page);
    txtSearch->setPlaceholderText(QStringLiteral("sayılar ya da bir kolon: 7 21 33"));
    spnLeast = new QSpinBox(page);
    spnLeast->setRange(1, 6);
    spnLeast->setValue(4);
    form->addRow(QStringLiteral("Ara&nan sayılar:"), txtSearch);
    form->addRow(QStringLiteral("En az bilen:"), spnLeast);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    cmdHolding = new QPushButton(QStringLiteral("&Hepsini İçeren Çekilişler"), page);
    cmdSharing = new QPushButton(QStringLiteral("Kolonun T&uttuğu Çekilişler"), page);
    cmdLastSeen = new QPushButton(QStringLiteral("Sayıların Son &Çıkışı"), page);
    cmdInTickets = new QPushButton(QStringLiteral("Ku&ponlarda Ara"), page);
    for (QPushButton* b : {cmdHolding, cmdSharing, cmdLastSeen, cmdInTickets})
        row->addWidget(b);
    layout->addLayout(row);
    // Starts without columns: the four searches share this table, and each one sets its own
    // headings together with its rows.
    search_ = new RowsModel({}, this);
    tblSearch = table(search_, page);
    layout->addWidget(tblSearch, 1);
    connect(cmdHolding, &QPushButton::clicked, this, &LedgerWindow::onSearchHolding);
    connect(cmdSharing, &QPushButton::clicked, this, &LedgerWindow::onSearchSharing);
    connect(cmdLastSeen, &QPushButton::clicked, this, &LedgerWindow::onLastSeen);
    connect(cmdInTickets, &QPushButton::clicked, this, &LedgerWindow::onSearchTickets);
    connect(tblSearch, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A ticket found by its column: jump to it.
        const int row =
            static_cast<QSortFilterProxyModel*>(tblSearch->model())->mapToSource(index).row();
        // The table may hold the result of any search, so the headings tell which one it is. The
        // search for draws holding all numbers also has three columns, hence the test of the first
        // heading, whose text must match the one set in onSearchTickets.
        if (search_->columnCount() == 3 &&
            search_->headerData(0, Qt::Horizontal, Qt::DisplayRole) == QStringLiteral("Kupon no")) {
            const std::int64_t id = search_->row(row)[0].sortKey.toLongLong();
            // The search rows are not renewed when the ledger changes, so the id is looked up in
            // the current list. A ticket deleted since the search matches nothing, and the double
            // click then does nothing.
            for (std::size_t i = 0; i < ticketIds_.size(); ++i)
                if (ticketIds_[i] == id) {
                    tabs->setCurrentIndex(0);
                    selectTicket(static_cast<int>(i));
                }
        }
    });
    return page;
}

// The archive comes first, as it gives the starting draw numbers, then the ledger, then the
// buttons that depend on how it opened. refresh() runs before the message, so the window is
// already filled when the box appears.
void LedgerWindow::Form_Load() {
    const draws::ArchiveLoad loaded = draws::loadArchive(forms().files());
    archive_ = loaded.archive;
    spnFirst->setValue(archive_.nextNumber());
    spnPrizeDraw->setValue(archive_.empty() ? 1 : archive_.draws().back().number);
    const auto file = ledgerFile(forms().files(), draws::localPath(forms().folder()));
    // A missing folder is put in the same form as a failed opening, a null ledger with a text, so
    // the code below handles both alike.
    Opened opened =
        file.empty() ? Opened{nullptr, "Kupon defteri için bir klasör yok."} : Ledger::open(file);
    ledger_ = std::move(opened.ledger);
    problem_ = q(opened.problem);
    // Checking is switched off along with the editing buttons when the ledger is read-only. Backup
    // and export need just a ledger that opened.
    const bool writable = ledger_ && !ledger_->readOnly();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdAdd, cmdRemove, cmdCost, cmdPrizes, cmdCheck})
        w->setEnabled(writable);
    cmdBackup->setEnabled(ledger_ != nullptr);
    cmdExport->setEnabled(ledger_ != nullptr);
    refresh();
    // Tests the text and not the missing ledger, so a message that comes along with an opened
    // ledger is shown too.
    if (!problem_.isEmpty())
        error(problem_);
}

// Line breaks become '\r', the form this file's own multi-line messages use.
void LedgerWindow::error(const QString& text) {
    forms().beep();
    forms().msgBox(this, QString(text).replace(QLatin1Char('\n'), QLatin1Char('\r')),
                   rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
}

void LedgerWindow::tell(const QString& text) {
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::None, QStringLiteral("Kuponlarım"));
}

// The one way by which edits in this window reach the ledger. It returns false after showing the
// reason when there is no ledger or f throws a Failure; other exceptions pass through. On success
// refresh() rebuilds tickets_ and ticketIds_, so a row number taken before the call no longer
// counts afterwards and callers should hold on to the ticket's id.
template <class F> bool LedgerWindow::change(F&& f) {
    if (!ledger_) {
        error(problem_);
        return false;
    }
    try {
        f(*ledger_);
    } catch (const Failure& failure) {
        error(q(failure.what()));
        return false;
    }
    refresh();
    return true;
}

// Reads the whole list again instead of patching single rows. Rows and ids are filled in one loop,
// which keeps ticketIds_[i] the ticket of row i. A Failure here is put in the label on top and not
// in a message box.
void LedgerWindow::refresh() {
    if (!ledger_) {
        lblLatest->setText(problem_);
        return;
    }
    try {
        const std::vector<Ticket> all = ledger_->tickets(false);
        const auto totals = ledger_->totals();
        std::vector<std::vector<Cell>> rows;
        rows.reserve(all.size());
        ticketIds_.clear();
        for (const Ticket& t : all) {
            const auto found = totals.find(t.id);
            const Ledger::Totals none;
            // A ticket missing from the totals is shown with a default Totals. The reference may
            // point to the local one, so it is good just for this pass of the loop.
            const Ledger::Totals& total = found == totals.end() ? none : found->second;
            Cell won = moneyCell(total.won);
            // Three cases: a ticket not checked against any draw gets a text and the key -1, one
            // with draws whose prizes are missing shows the amount so far with the count of those
            // draws, and the rest show the plain amount. The note is added to the text alone, so
            // such a ticket still sorts by its amount.
            if (total.checked == 0)
                won = Cell(QStringLiteral("kontrol edilmedi"), QVariant::fromValue(qlonglong{-1}));
            else if (total.unpriced > 0)
                won.text +=
                    QStringLiteral(" (%1 çekilişin ikramiyesi girilmedi)").arg(total.unpriced);
            // The cells follow the order of the headings in buildTicketsTab. The range of draws
            // sorts by its first draw and the date by its key, since their texts would not sort in
            // time order.
            rows.push_back(
                {{q(t.name)},
                 {q(t.game)},
                 {t.drawCount == 1 ? QString::number(t.firstDraw)
                                   : QStringLiteral("%1-%2").arg(t.firstDraw).arg(t.lastDraw()),
                  t.firstDraw},
                 number(static_cast<std::int64_t>(t.columnCount)),
                 moneyCell(t.cost),
                 won,
                 {q(draws::turkishText(t.played)), t.played.key()},
                 {q(t.source)}});
            ticketIds_.push_back(t.id);
        }
        tickets_->setRows(std::move(rows));
        // New ticket rows leave no ticket selected, so the results of the earlier one are cleared.
        results_->setRows({});
        showLatest();
        // The balance is worked out when its tab shows, so a long ledger opens quickly.
        balanceStale_ = true;
        // With the balance tab already open no tab change will come to trigger the work, so it is
        // done at once.
        if (tabs->currentIndex() == kBalanceTab)
            onBalance();
    } catch (const Failure& failure) {
        lblLatest->setText(q(failure.what()));
    }
}

// Summarises the newest draw that has been checked. It needs an open ledger and lets a Failure
// through; refresh(), its caller, sees to both.
void LedgerWindow::showLatest() {
    const int draw = ledger_->latestCheckedDraw(sayisalLoto().id);
    std::vector<std::vector<Cell>> rows;
    // Draw 0 stands for no checked draw. If opening the ledger left a message, that is shown in
    // place of the usual hint.
    if (draw == 0) {
        lblLatest->setText(problem_.isEmpty() ? QStringLiteral("Henüz hiçbir kupon bir çekilişle "
                                                               "kontrol edilmedi.")
                                              : problem_);
        latest_->setRows({});
        return;
    }
    const auto results = ledger_->resultsOfDraw(sayisalLoto().id, draw);
    int winners = 0;
    std::int64_t won = 0;
    for (const Result& r : results) {
        const auto t = ledger_->ticket(r.ticket);
        // Counts tickets and not columns: a ticket with three winning columns adds 1. A result
        // without a prize adds nothing to the sum.
        winners += r.winning.empty() ? 0 : 1;
        won += r.won.value_or(0);
        rows.push_back(
            {{t ? q(t->name) : QString()}, {classesText(r)}, {winningText(r)}, wonCell(r.won)});
    }
    QString text = QStringLiteral("Son çekiliş (%1): %2 kupon, %3 kazanan")
                       .arg(draw)
                       .arg(rt::integerText(static_cast<std::int64_t>(results.size())))
                       .arg(rt::integerText(winners));
    // The sum is shown only when prizes are entered for this draw. Without them it would read as 0
    // lira beside a number of winners.
    if (winners > 0 && !ledger_->prizes(sayisalLoto().id, draw).empty())
        text += QStringLiteral(", toplam kazanç %1").arg(money(won));
    lblLatest->setText(text + QLatin1Char('.'));
    latest_->setRows(std::move(rows));
}

// Takes a row of tickets_, not of the view, and maps it to wherever the current sorting shows it.
// Selecting the row sets off onTicketSelected, which fills the results below.
void LedgerWindow::selectTicket(int row) {
    tblTickets->clearSelection();
    auto* proxy = static_cast<QSortFilterProxyModel*>(tblTickets->model());
    const QModelIndex at = proxy->mapFromSource(tickets_->index(row, 0));
    tblTickets->selectRow(at.row());
    tblTickets->scrollTo(at);
}

// Runs on every change of the selection, also when it is cleared; row is -1 then and the results
// are emptied.
void LedgerWindow::onTicketSelected() {
    const int row = sourceRow(tblTickets);
    if (row < 0 || !ledger_) {
        results_->setRows({});
        return;
    }
    try {
        std::vector<std::vector<Cell>> rows;
        for (const Result& r : ledger_->resultsOfTicket(ticketIds_[static_cast<std::size_t>(row)]))
            rows.push_back({number(r.draw), {classesText(r)}, {winningText(r)}, wonCell(r.won)});
        results_->setRows(std::move(rows));
    } catch (const Failure& failure) {
        error(q(failure.what()));
    }
}

// Reads the search field into a mask, one bit for each number. The first field outside 1 to the
// game's highest ball stops the reading with a message: "7 21 50" is refused for its 50. A number
// typed twice sets the same bit, so "7 21 21" means two numbers.
std::optional<space::Mask> LedgerWindow::typedNumbers(const QString& what) {
    const std::string typed = txtSearch->text().toStdString(); // the fields are views into it
    const auto fields = core::splitFields(typed);
    space::Mask m = 0;
    for (std::string_view f : fields) {
        const int n = core::wholeNumber(f);
        if (n < 1 || n > sayisalLoto().shape.balls) {
            error(QStringLiteral("%1: '%2' 1 ile %3 arasında bir sayı değil.")
                      .arg(what, q(std::string(f)))
                      .arg(sayisalLoto().shape.balls));
            return std::nullopt;
        }
        m |= space::ballBit(n);
    }
    // The mask stays 0 only when the field held no numbers, so callers never get an empty search.
    if (m == 0) {
        error(QStringLiteral("%1: önce aranacak sayıları yazın.").arg(what));
        return std::nullopt;
    }
    return m;
}

// Gets the ticket's columns from the typed text or a chosen source and puts the source's name in
// the argument. An empty result means that nothing is to be saved: the reason has been shown
// already, or the user gave up choosing a file, which needs no message.
std::optional<std::vector<space::Mask>> LedgerWindow::sourceColumns(QString& source) {
    draws::ColumnSet set;
    if (cboSource->currentIndex() == Typed) {
        source = QStringLiteral("elle yazılan");
        set = draws::readColumnText(txtColumns->toPlainText().toStdString());
    } else {
        const auto kind = static_cast<draws::ColumnSource>(cboSource->currentIndex());
        QString path;
        if (!draws::askColumnFile(forms(), this, kind, QStringLiteral("Kuponun Kolonları"), path))
            return std::nullopt;
        auto read =
            draws::readColumnSource(forms().files(), kind, path, sayisalLoto().shape, {}, {});
        source = read.name;
        set = std::move(read.set);
    }
    if (!set.error.empty()) {
        error(QStringLiteral("%1 okunamadı: %2\rKupon kaydedilmedi.").arg(source, q(set.error)));
        return std::nullopt;
    }
    // One bad record refuses the whole list, since a ticket saved without some of its columns
    // would give wrong results later. The message names the first bad record and how many there
    // are.
    if (!set.damaged.empty()) {
        error(QStringLiteral("%1 içinde kolon olmayan %2 satır ya da kayıt var (ilki %3: %4).\r"
                             "Kupon kaydedilmedi.")
                  .arg(source)
                  .arg(set.damagedCount)
                  .arg(set.damaged.front().record)
                  .arg(q(set.damaged.front().reason)));
        return std::nullopt;
    }
    if (set.masks.empty()) {
        error(QStringLiteral("%1 içinde hiç kolon yok: kupon kaydedilmedi.").arg(source));
        return std::nullopt;
    }
    // masks is a member of a local object, so without the move the return would copy it.
    return std::move(set.masks);
}

// Checks the name and the cost before asking for the columns, so that a typing mistake shows up
// before a file has to be chosen. The fields are emptied only after the ticket is saved; a failed
// attempt leaves them as typed.
void LedgerWindow::onAddTicket() {
    const QString name = txtName->text().trimmed();
    if (name.isEmpty()) {
        error(QStringLiteral("Kupona bir ad verin."));
        txtName->setFocus();
        return;
    }
    Ticket t;
    t.name = name.toStdString();
    t.firstDraw = spnFirst->value();
    t.drawCount = spnDraws->value();
    t.played = draws::today(forms().clock());
    if (chkSystem->isChecked()) {
        const std::string typed = txtPool->text().toStdString(); // the fields are views into it
        const auto fields = core::splitFields(typed);
        System s{0, spnGuarantee->value(), spnIf->value()};
        for (std::string_view f : fields)
            if (const int n = core::wholeNumber(f); n >= 1 && n <= sayisalLoto().shape.balls)
                s.pool |= space::ballBit(n);
        t.system = s;
    }
    if (!txtCost->text().trimmed().isEmpty()) {
        const auto cost = parseMoney(txtCost->text().toStdString());
        if (!cost) {
            error(QStringLiteral("Bedel '%1' bir para tutarı değil (örnek: 120,00).")
                      .arg(txtCost->text()));
            return;
        }
        t.cost = *cost;
    }
    QString source;
    auto columns = sourceColumns(source);
    if (!columns)
        return;
    t.columns = std::move(*columns);
    t.source = source.toStdString();
    // A blank cost can be worked out only now that the number of columns is known. The test is the
    // same as the one above, so the cost is either read from the field or calculated, never both.
    if (txtCost->text().trimmed().isEmpty())
        t.cost = ticketCost(t.columns.size(), columnPrice(forms().files()), t.drawCount);
    std::int64_t id = 0;
    // The id is carried out of the lambda. By the time change() returns, ticketIds_ has been read
    // again, and the loop below finds the new ticket's row in it.
    if (!change([&](Ledger& l) { id = l.addTicket(t, archive_.draws()); }))
        return;
    QString note = QStringLiteral("'%1' kaydedildi: %2 kolon, %3.")
                       .arg(name)
                       .arg(rt::integerText(static_cast<std::int64_t>(t.columns.size())))
                       .arg(money(t.cost));
    const int last = archive_.empty() ? 0 : archive_.draws().back().number;
    // The number of draws still to come is capped at the ticket's own count. For 4 draws ending at
    // 123, an archive that ends at 121 leaves 123 - 121 = 2, while one that ends at 100 would give
    // 23 and is cut to 4.
    if (t.lastDraw() > last)
        note +=
            QStringLiteral("\rKuponun %1 çekilişi henüz arşivde yok; geldiklerinde kendiliğinden "
                           "kontrol edilir.")
                .arg(std::min(t.drawCount, t.lastDraw() - last));
    txtName->clear();
    txtCost->clear();
    for (std::size_t i = 0; i < ticketIds_.size(); ++i)
        if (ticketIds_[i] == id)
            selectTicket(static_cast<int>(i));
    tabs->setCurrentIndex(0);
    tell(note);
}

void LedgerWindow::onRemoveTicket() {
    const int row = sourceRow(tblTickets);
    if (row < 0) {
        error(QStringLiteral("Önce silinecek kuponu seçin."));
        return;
    }
    if (forms().msgBox(
            this,
            QStringLiteral("'%1' kuponu ve sonuçları silinsin mi?").arg(tickets_->text(row, 0)),
            rt::Buttons::YesNo, rt::Icon::Question, rt::kWarningTitle) != rt::Answer::Yes)
        return;
    // Taken out before change(), whose refresh() rebuilds ticketIds_. The result needs no test
    // here, as change() has shown any failure itself.
    const std::int64_t id = ticketIds_[static_cast<std::size_t>(row)];
    change([&](Ledger& l) { l.removeTicket(id); });
}

// The box starts with the cost as the table shows it, so parseMoney has to accept that form when
// the user confirms it unchanged. An empty answer counts as giving up.
void LedgerWindow::onSetCost() {
    const int row = sourceRow(tblTickets);
    if (row < 0) {
        error(QStringLiteral("Önce bedeli düzeltilecek kuponu seçin."));
        return;
    }
    const QString typed = forms().inputBox(this, QStringLiteral("Kuponun bedeli (TL):"),
                                           QStringLiteral("Bedeli Düzelt"), tickets_->text(row, 4));
    if (typed.isEmpty())
        return;
    const auto cost = parseMoney(typed.toStdString());
    if (!cost) {
        error(QStringLiteral("Bedel '%1' bir para tutarı değil (örnek: 120,00).").arg(typed));
        return;
    }
    const std::int64_t id = ticketIds_[static_cast<std::size_t>(row)];
    change([&](Ledger& l) { l.setCost(id, *cost); });
}

void LedgerWindow::onPrizeDrawChanged() {
    if (!ledger_)
        return;
    try {
        const Prizes prizes = ledger_->prizes(sayisalLoto().id, spnPrizeDraw->value());
        for (std::size_t i = 0; i < txtPrize.size(); ++i) {
            const auto p = prizes.find(kPrizeClasses[i]);
            // A class without a stored prize is left blank and not shown as 0, so the user can
            // tell the two apart. A stored 123450 is shown as 1234.50 with two decimals.
            txtPrize[i]->setText(p == prizes.end()
                                     ? QString()
                                     : rt::decimalText(static_cast<double>(p->second) / 100.0, 2));
        }
    } catch (const Failure& failure) {
        error(q(failure.what()));
    }
}

// Reads every field before anything is stored, so one wrong amount saves none of them and the
// cursor goes to that field. Blank classes are left out of the map.
void LedgerWindow::onSavePrizes() {
    Prizes prizes;
    for (std::size_t i = 0; i < txtPrize.size(); ++i) {
        const QString text = txtPrize[i]->text().trimmed();
        if (text.isEmpty())
            continue;
        const auto amount = parseMoney(text.toStdString());
        if (!amount) {
            error(
                QStringLiteral("%1 bilen ikramiyesi '%2' bir para tutarı değil (örnek: 1.234,50).\r"
                               "İkramiyeler kaydedilmedi.")
                    .arg(kPrizeClasses[i])
                    .arg(text));
            txtPrize[i]->setFocus();
            return;
        }
        prizes[kPrizeClasses[i]] = *amount;
    }
    const int draw = spnPrizeDraw->value();
    // Prizes change what tickets have won, and change() reads the totals and the latest draw again
    // before the message appears.
    if (change([&](Ledger& l) { l.setPrizes(sayisalLoto().id, draw, prizes); }))
        tell(QStringLiteral("%1 numaralı çekilişin ikramiyeleri kaydedildi.").arg(draw));
}

void LedgerWindow::onBalance() {
    if (!ledger_)
        return;
    // Cleared before the work, so a failing balance shows its message once and not again at each
    // visit to the tab, until a refresh marks it stale or a box is changed.
    balanceStale_ = false;
    try {
        // The index follows the order in which buildBalanceTab fills the box: weekly, monthly,
        // yearly.
        const Period period = cboPeriod->currentIndex() == 0   ? Period::Week
                              : cboPeriod->currentIndex() == 1 ? Period::Month
                                                               : Period::Year;
        const Balance b = ledger_->balance(period, cboGame->currentData().toString().toStdString());
        std::vector<std::vector<Cell>> rows;
        for (const BalanceRow& r : b.rows)
            rows.push_back({{q(r.label), q(r.key)},
                            moneyCell(r.spent),
                            moneyCell(r.won),
                            moneyCell(r.difference())});
        rows.push_back({{QStringLiteral("Toplam")},
                        moneyCell(b.total.spent),
                        moneyCell(b.total.won),
                        moneyCell(b.total.difference())});
        balance_->setRows(std::move(rows));
        // The chart takes the balance itself and not the table's rows, so the total row does not
        // become a point on the line.
        setBalanceLine(chtBalance, b);
    } catch (const Failure& failure) {
        error(q(failure.what()));
    }
}

void LedgerWindow::onBackup() {
    if (!ledger_)
        return;
    const QString path = forms().saveFileName(this, QStringLiteral("Kupon Defterini Yedekle"),
                                              QStringLiteral("VELOKRAN-yedek.db"),
                                              QStringLiteral("Kupon defteri (*.db)"));
    if (path.isEmpty())
        return;
    try {
        // The ledger makes the copy itself through its open connection.
        ledger_->backupTo(draws::localPath(path));
        tell(QStringLiteral("Kupon defteri %1 dosyasına yedeklendi.").arg(path));
    } catch (const Failure& failure) {
        error(q(failure.what()));
    }
}

void LedgerWindow::onExport() {
    if (!ledger_)
        return;
    const QString path =
        forms().saveFileName(this, QStringLiteral("Kupon Defterini CSV Olarak Kaydet"),
                             QStringLiteral("kuponlar.csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        // Failure comes in two ways here: toCsv can throw one, while writeTextAt returns a text
        // that is empty when the file was written.
        const std::string failure = core::writeTextAt(draws::localPath(path), ledger_->toCsv());
        if (!failure.empty())
            error(QStringLiteral("%1 yazılamadı: %2").arg(path, q(failure)));
    } catch (const Failure& failure) {
        error(q(failure.what()));
    }
}

// Checks all archived draws in the background. A click while a job is running is ignored, and the
// path and draws are copied so that the worker does not touch the window's members.
void LedgerWindow::onCheckAll() {
    if (!ledger_ || work_->busy())
        return;
    const std::filesystem::path file = ledger_->path();
    const std::vector<draws::Draw> all = archive_.draws();
    // Its own connection on the worker thread: the window's stays with the window.
    work_->start<CheckSummary>(
        {.label = QStringLiteral("Kuponlar kontrol ediliyor...")},
        [file, all](std::stop_token stop, const rt::Work::Progress<double>& progress) {
            Opened opened = Ledger::open(file);
            // The ledger's own failures are turned into WorkFailure inside the job, so that they
            // reach the result handler below as a failed result with its text.
            if (!opened.ledger)
                throw rt::WorkFailure(q(opened.problem));
            try {
                return opened.ledger->checkDraws(sayisalLoto(), all, stop, progress);
            } catch (const Failure& f) {
                throw rt::WorkFailure(q(f.what()));
            }
        },
        [this](rt::WorkResult<CheckSummary> result) {
            // arrived() gives a null pointer when there is no summary to use, and gets error() to
            // show the reason. The widgets are touched only in this handler, not in the worker.
            CheckSummary* s = draws::arrived(result, QStringLiteral("Kuponlar kontrol edilemedi."),
                                             [this](const QString& t) { error(t); });
            if (s == nullptr)
                return;
            // The results were written through the worker's connection, so the window has to read
            // them again through its own.
            refresh();
            tell(QStringLiteral("%1 çekiliş kontrol edildi: %2 kupon sonucu, %3 kazanan.")
                     .arg(rt::integerText(s->draws))
                     .arg(rt::integerText(s->tickets))
                     .arg(rt::integerText(s->winners)));
        });
}

// Searches just the loaded archive, so it works without a ledger. Typing 7 21 33 lists the draws
// that hold all three.
void LedgerWindow::onSearchHolding() {
    const auto m = typedNumbers(QStringLiteral("Arama"));
    if (!m)
        return;
    std::vector<std::vector<Cell>> rows;
    for (const draws::Draw& d : draws::drawsHoldingAll(archive_.draws(), *m))
        rows.push_back(
            {number(d.number), {draws::dateQText(d.date), d.date.key()}, {ballsText(d.balls.lo)}});
    search_->setRows({QStringLiteral("Çekiliş"), QStringLiteral("Tarih"), QStringLiteral("Toplar")},
                     std::move(rows));
}

// Uses spnLeast as the lowest number of shared balls to list, and the last column shows how many
// each draw shares with the typed numbers.
void LedgerWindow::onSearchSharing() {
    const auto m = typedNumbers(QStringLiteral("Kolon"));
    if (!m)
        return;
    std::vector<std::vector<Cell>> rows;
    for (const draws::SharedDraw& s : draws::drawsSharing(archive_.draws(), *m, spnLeast->value()))
        rows.push_back({number(s.draw.number),
                        {draws::dateQText(s.draw.date), s.draw.date.key()},
                        {ballsText(s.draw.balls.lo)},
                        number(s.shared)});
    search_->setRows({QStringLiteral("Çekiliş"), QStringLiteral("Tarih"), QStringLiteral("Toplar"),
                      QStringLiteral("Bilen")},
                     std::move(rows));
}

// Reads nothing from the search field and lists the balls of the game. A ball that was never drawn
// has no draw to point to: it gets a text with the key 0, which sorts it before draw 1, and an
// empty date.
void LedgerWindow::onLastSeen() {
    std::vector<std::vector<Cell>> rows;
    for (const draws::LastSeen& s : draws::lastSeen(archive_.draws(), sayisalLoto().shape))
        rows.push_back({number(s.ball),
                        s.draw ? number(s.draw->number) : Cell{QStringLiteral("hiç çıkmadı"), 0},
                        s.draw ? Cell{draws::dateQText(s.draw->date), s.draw->date.key()} : Cell{},
                        number(s.drawsSince)});
    search_->setRows({QStringLiteral("Sayı"), QStringLiteral("Son çekiliş"),
                      QStringLiteral("Tarih"), QStringLiteral("Aradan geçen çekiliş")},
                     std::move(rows));
}

void LedgerWindow::onSearchTickets() {
    if (!ledger_)
        return;
    const auto m = typedNumbers(QStringLiteral("Kolon"));
    if (!m)
        return;
    // A stored column is looked up whole, so the mask must hold exactly as many balls as the game
    // picks. Repeats count once: six typed numbers with one of them twice make five and are
    // refused.
    if (space::ballCount(*m) != sayisalLoto().shape.picks) {
        error(QStringLiteral("Kuponlarda bir kolon aranır: %1 farklı sayı yazın.")
                  .arg(sayisalLoto().shape.picks));
        return;
    }
    try {
        std::vector<std::vector<Cell>> rows;
        for (const ColumnHit& hit : ledger_->findColumn(*m))
            rows.push_back({number(hit.ticket), {q(hit.name)}, number(hit.position)});
        // The double click on this table recognises a ticket by the first heading and takes the id
        // from the first cell, so both have to stay in first place.
        search_->setRows(
            {QStringLiteral("Kupon no"), QStringLiteral("Kupon"), QStringLiteral("Kolon sırası")},
            std::move(rows));
    } catch (const Failure& failure) {
        error(q(failure.what()));
    }
}

} // namespace ledger
