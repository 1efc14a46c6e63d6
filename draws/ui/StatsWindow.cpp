/*
 * Shows the statistics of a game's draws, or of lists of columns, as charts, tables and a
 * chi-square test, one tab each. onShow reads the chosen source and range from the widgets, hands
 * the counting to work_, and passes the finished Result to showResult, which fills the pages
 * through showBars and fill. Each table's first column carries the number of its bar under
 * kBarRole, so a click on a chart and a selection in a table find each other however the table is
 * sorted. The row count of a page's model also tells whether the page has figures, and the save
 * button depends on it. The window works on archive_, which is loaded in the constructor and again
 * on each activation.
 */
#include "draws/ui/StatsWindow.h"

#include "runtime/Work.h"

#include "core/ColumnFile.h"
#include "core/TextFile.h"
#include "draws/Checker.h"
#include "draws/Statistics.h"
#include "draws/StatsTables.h"
#include "draws/ui/ColumnSource.h"
#include "draws/ui/DrawTableModel.h"
#include "draws/ui/StatsCharts.h"
#include "draws/ui/UiCommon.h"
#include "games/ListFile.h"
#include "runtime/Forms.h"
#include "runtime/TurkishNumbers.h"

#include <QBarSet>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <limits>

namespace draws {

// All that one calculation yields. The work fills it without touching a widget, and showResult
// only reads it. An early return leaves either an error or a count of zero, and the handler in
// onShow tells the two apart.
struct StatsWindow::Result {
    // True when the figures come from columns rather than draws. Then gap, sum, odd, low and test
    // stay as constructed, and showResult must not read them.
    bool list = false;
    QString source;
    std::int64_t count = 0;
    // Records left out of the count: the damaged count of a column source, or 1 when the game's
    // own list is torn.
    std::int64_t damaged = 0;
    std::string error;
    Frequencies freq;
    // Indexed by ball number, so the entries read are 1 to balls and index 0 stands for no ball.
    std::vector<std::int64_t> gap;
    // Goes to HeatMap::setCounts as it is, so it must have that layout: with 49 balls the pair (3,
    // 7) stands at 3 * 50 + 7 = 157.
    std::vector<std::int64_t> pairs;
    Distribution sum, odd, low;
    ChiSquare test;
    // The second drum's balls or the Joker, when the game has them.
    bool extra = false;
    // This and extraTest are filled only when extra is true.
    Frequencies extraFreq;
    ChiSquare extraTest;
};

namespace {

// Which bar of its page's chart a table row stands for.
constexpr int kBarRole = Qt::UserRole + 2;

// The text a table shows for a cell. It is for reading only; sorting goes by cellSortValue, since
// as text "10" would come before "9".
QString cellText(const StatsCell& c) {
    switch (c.kind) {
    case StatsCell::Integer:
        return rt::integerText(c.integer);
    case StatsCell::Decimal:
        return rt::decimalText(c.decimal, c.decimals);
    case StatsCell::Text:
        return q(c.text);
    }
    // Reached only if kind holds none of the enumerators. The switch has no default, so a compiler
    // can warn when a kind is added and not handled.
    return {};
}

// The value stored under kSortRole, which the models sort by. Figures stay numbers here, and a
// text cell gets the largest integer, so it stands last in ascending order and first in descending
// order.
QVariant cellSortValue(const StatsCell& c) {
    switch (c.kind) {
    case StatsCell::Integer:
        return static_cast<qlonglong>(c.integer);
    case StatsCell::Decimal:
        return c.decimal;
    case StatsCell::Text:
        break;
    }
    return std::numeric_limits<qlonglong>::max(); // after every figure
}

// Indexed by Page, so the order must follow that enumeration. The last title is replaced by
// extraName wherever a page is named.
const char* const kPageTitles[] = {"Sıklık",      "Son Çıkış",     "İkililer", "Toplam",
                                   "Tek Sayılar", "Küçük Sayılar", "Ki-Kare",  "Ek Küre"};

// The name of the drum after the main one, as its page and its test say it.
QString extraName(const games::Game& game) {
    return game.hasJoker() ? QStringLiteral("Joker") : QStringLiteral("İkinci Küre");
}

// "Altı sayının toplamı"; past ten in figures.
QString sumTitle(int drawn) {
    static const char* const words[] = {"",     "Bir",  "İki",   "Üç",    "Dört", "Beş",
                                        "Altı", "Yedi", "Sekiz", "Dokuz", "On"};
    // The range check comes before the lookup, so 0 or 11 never index the table: 6 gives "Altı",
    // 12 gives "12".
    const QString count =
        drawn >= 1 && drawn <= 10 ? QString::fromUtf8(words[drawn]) : QString::number(drawn);
    return QStringLiteral("%1 sayının toplamı").arg(count);
}

// Gives each mask an empty second part, so columns read from a column source can go through the
// same counting functions as draws.
std::vector<games::Mask> wideMasks(const std::vector<space::Mask>& masks) {
    std::vector<games::Mask> out;
    out.reserve(masks.size());
    for (space::Mask m : masks)
        out.push_back({m, 0});
    return out;
}

} // namespace

// Builds every page once, empty; later results only refill the models and charts. Signals are
// connected after the widgets have their first values, and archive_ is loaded here because
// Form_Load already reads it.
StatsWindow::StatsWindow(rt::Forms& forms, const games::Game& game)
    : ToolWindow(forms), game_(game) {
    setToolTitle(QStringLiteral("İstatistikler"), QString::fromStdString(game_.name));
    auto* layout = new QVBoxLayout(client());

    auto* top = new QGridLayout;
    auto* sourceLabel = new QLabel(QStringLiteral("&Kaynak:"), client());
    cboSource = new QComboBox(client());
    cboSource->addItem(QStringLiteral("Çekiliş arşivi (%1)").arg(q(games::archiveFileName(game_))));
    // The order of the items matters, because source() turns the index of the chosen item into a
    // Source. The archive must stay first.
    if (games::isSixOfFortyNine(game_))
        addColumnSources(cboSource);
    else
        cboSource->addItem(
            QStringLiteral("Oyunun listesi (%1)").arg(q(games::listFileName(game_))));
    sourceLabel->setBuddy(cboSource);
    top->addWidget(sourceLabel, 0, 0);
    top->addWidget(cboSource, 0, 1, 1, 5);

    optAll = new QRadioButton(QStringLiteral("&Tüm arşiv"), client());
    optAll->setChecked(true);
    optLast = new QRadioButton(QStringLiteral("&Son"), client());
    spnLast = new QSpinBox(client());
    spnLast->setRange(1, 999999);
    spnLast->setValue(100);
    spnLast->setSuffix(QStringLiteral(" çekiliş"));
    spnLast->setAccessibleName(QStringLiteral("Son kaç çekiliş"));
    optDates = new QRadioButton(QStringLiteral("T&arih aralığı:"), client());
    dteFrom = new QDateEdit(QDate(1990, 1, 1), client());
    dteTo = new QDateEdit(client());
    const Date now = today(forms.clock());
    dteTo->setDate(QDate(now.year, now.month, now.day));
    dteFrom->setAccessibleName(QStringLiteral("Başlangıç tarihi"));
    dteTo->setAccessibleName(QStringLiteral("Bitiş tarihi"));
    cboSource->setAccessibleName(QStringLiteral("Kaynak"));
    for (QDateEdit* d : {dteFrom, dteTo}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    top->addWidget(optAll, 1, 0);
    top->addWidget(optLast, 1, 1);
    top->addWidget(spnLast, 1, 2);
    top->addWidget(optDates, 1, 3);
    top->addWidget(dteFrom, 1, 4);
    top->addWidget(dteTo, 1, 5);
    // Touching a value chooses the option it belongs to. The connections come after the first
    // values were set above; made earlier, setting 100 draws or today's date would have moved the
    // choice away from the whole archive.
    connect(spnLast, &QSpinBox::valueChanged, this, [this] { optLast->setChecked(true); });
    connect(dteFrom, &QDateEdit::dateChanged, this, [this] { optDates->setChecked(true); });
    connect(dteTo, &QDateEdit::dateChanged, this, [this] { optDates->setChecked(true); });
    // A range applies to draws only, so its widgets are disabled for every other source.
    connect(cboSource, &QComboBox::currentIndexChanged, this, [this](int source) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{optAll, optLast, spnLast, optDates, dteFrom, dteTo})
            w->setEnabled(source == DrawArchive);
    });
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    cmdShow = new QPushButton(QStringLiteral("&Göster"), client());
    cmdSave = new QPushButton(QStringLiteral("Grafiği Kay&det"), client());
    // The type is chosen before the name, so the file gets the extension of the type chosen.
    auto* saveMenu = new QMenu(cmdSave);
    connect(saveMenu->addAction(QStringLiteral("&PNG resmi olarak...")), &QAction::triggered, this,
            [this] { onSave(Image::Png); });
    connect(saveMenu->addAction(QStringLiteral("&SVG çizimi olarak...")), &QAction::triggered, this,
            [this] { onSave(Image::Svg); });
    cmdSave->setMenu(saveMenu);
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    layout->addLayout(buttons);
    setDefaultButton(cmdShow);
    connect(cmdShow, &QPushButton::clicked, this, &StatsWindow::onShow);

    lblSummary = new QLabel(client());
    lblSummary->setWordWrap(true);
    layout->addWidget(lblSummary);

    tabCharts = new QTabWidget(client());
    // One splitter a page, with the chart, heat map or test text made first and the table second.
    // A splitter takes its children in the order they are made, and the stretch factors below rely
    // on it: index 0 grows, index 1 does not.
    for (int page = 0; page < PageCount; ++page) {
        auto* splitter = new QSplitter(tabCharts);
        const auto i = static_cast<std::size_t>(page);
        if (page == Pairs) {
            heatMap = new HeatMap(splitter);
        } else if (page == Test) {
            lblTest = new QLabel(splitter);
            lblTest->setWordWrap(true);
            lblTest->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            lblTest->setTextInteractionFlags(Qt::TextSelectableByMouse);
            lblTest->setMargin(12);
            lblTest->setAccessibleName(QStringLiteral("Ki-kare testi"));
        } else {
            charts_[i] = newBarChartView(splitter);
            charts_[i]->setAccessibleName(QStringLiteral("%1 grafiği")
                                              .arg(page == ExtraDrum
                                                       ? extraName(game_)
                                                       : QString::fromUtf8(kPageTitles[page])));
        }
        models_[i] = new QStandardItemModel(this);
        tables_[i] = new QTableView(splitter);
        tables_[i]->setModel(models_[i]);
        setUpTable(tables_[i]);
        tables_[i]->setSelectionMode(QAbstractItemView::ExtendedSelection);
        tables_[i]->setAccessibleName(page == ExtraDrum ? extraName(game_)
                                                        : QString::fromUtf8(kPageTitles[page]));
        // Without this role the models would sort by the text shown, not by the numbers.
        models_[i]->setSortRole(kSortRole);
        // The table keeps the width of its columns, the chart takes the rest.
        tables_[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tables_[i]->horizontalHeader()->setStretchLastSection(true);
        splitter->setChildrenCollapsible(false);
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 0);
        tabCharts->addTab(splitter, page == ExtraDrum ? extraName(game_)
                                                      : QString::fromUtf8(kPageTitles[page]));
        if (charts_[i] || page == Pairs)
            connect(tables_[i]->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this, page] { markSelectedBars(static_cast<Page>(page)); });
    }
    // The tab is hidden rather than left out, so that a tab's index equals its Page value for
    // every game. updateSave and onSave use the current index as a page.
    tabCharts->setTabVisible(ExtraDrum, extraDrum(game_).balls > 0);
    layout->addWidget(tabCharts, 1);
    connect(tabCharts, &QTabWidget::currentChanged, this, &StatsWindow::updateSave);
    // The pair becomes its row number in the unsorted pair table, which is what fill stores under
    // kBarRole. selectRowOfBar then finds the row wherever sorting has put it.
    connect(heatMap, &HeatMap::pairClicked, this,
            [this](int a, int b) { selectRowOfBar(Pairs, pairTableRow(a, b, game_.main)); });
    // Needs all models to exist. They are empty at this point, so the save button starts disabled.
    updateSave();

    work_ = new rt::Work(forms, this);
    archive_ = loadArchive(forms.files(), game_).archive;
    resize(980, 700);
}

StatsWindow::~StatsWindow() = default;

// The window opens with the statistics of the whole archive; an empty archive is told in a
// sentence where they would stand.
void StatsWindow::Form_Load() {
    // Checked here so that an empty archive is told quietly in the window. onShow would tell it
    // with a beep and a message box, each time the window opens.
    if (archive_.empty()) {
        lblSummary->setText(QStringLiteral(
            "Arşivde henüz çekiliş yok. Çekilişleri \"Çekiliş Sonuçları\" penceresinde ekleyin "
            "ya da içe aktarın; kayıtlı kolonların ve listenin istatistikleri için kaynağı "
            "değiştirip \"Göster\" deyin."));
        return;
    }
    onShow();
}

// Picks up draws added while another window was in use. The figures shown stay as they are until
// the next onShow, and a running calculation is not affected, since it owns its own draws.
void StatsWindow::Form_Activate() {
    archive_ = loadArchive(forms().files(), game_).archive;
}

// Turns the chosen item into a Source. Index 0, or -1 when nothing is chosen, means the archive.
// For a six of forty-nine game the later indexes are Source values themselves; every other game
// has one more item, its list.
StatsWindow::Source StatsWindow::source() const {
    const int i = cboSource->currentIndex();
    if (i <= 0)
        return DrawArchive;
    return games::isSixOfFortyNine(game_) ? static_cast<Source>(i) : GameList;
}

void StatsWindow::error(const QString& text) {
    forms().beep();
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, kErrorTitle);
}

// Reads all input from the widgets first, then starts the work with its own copies, and shows the
// result when it arrives. Each failure on the way leaves the figures already shown untouched.
void StatsWindow::onShow() {
    // One calculation at a time: a click during a running one is ignored, not queued.
    if (work_->busy())
        return;
    const Source source = this->source();
    std::vector<games::Draw> drawn;
    QString path;
    // With the whole archive chosen neither branch below applies, and the Scope goes on as
    // constructed. "Last 100" becomes {Last, 100, {}, {}}, while a date range carries a count of 0
    // and its two dates.
    if (source == DrawArchive) {
        Scope scope;
        if (optLast->isChecked())
            scope = {Scope::Last, spnLast->value(), {}, {}};
        else if (optDates->isChecked())
            scope = {Scope::Dates,
                     0,
                     {dteFrom->date().year(), dteFrom->date().month(), dteFrom->date().day()},
                     {dteTo->date().year(), dteTo->date().month(), dteTo->date().day()}};
        drawn = drawsInScope(archive_, scope);
        // Caught before any work starts, with two messages: an empty archive needs draws entered,
        // an empty selection needs another range.
        if (drawn.empty()) {
            error(archive_.empty() ? QStringLiteral("Arşivde çekiliş yok. Çekilişleri \"Çekiliş "
                                                    "Sonuçları\" penceresinde ekleyin ya da içe "
                                                    "aktarın.")
                                   : QStringLiteral("Seçilen aralıkta çekiliş yok."));
            return;
        }
    } else if (source != GameList &&
               !askColumnFile(forms(), this, static_cast<ColumnSource>(source - 1),
                              QStringLiteral("İstatistiği Alınacak Kolonlar"), path)) {
        // No file was given, so nothing starts. The source - 1 in the call above leads from Source
        // to ColumnSource, because the archive takes value 0 in this window's list and has no
        // counterpart there.
        return;
    }
    rt::FileSystem& files = forms().files();
    using R = std::shared_ptr<Result>;
    // The first function computes, the second shows. The computing one holds copies of source,
    // path, game and draws, so changes made in the window meanwhile cannot reach it; only files is
    // held by reference and must outlive the work.
    work_->start<R>(
        {.label = QStringLiteral("İstatistikler hesaplanıyor...")},
        [=, &files, game = game_,
         drawn = std::move(drawn)](std::stop_token stop, const rt::Work::Progress<double>& report) {
            auto r = std::make_shared<Result>();
            std::vector<games::Mask> masks, extras;
            if (source == DrawArchive) {
                r->source = QStringLiteral("Çekiliş arşivi");
                masks = mainBalls(drawn);
                extras = extraBalls(drawn, game);
            } else if (source == GameList) {
                r->list = true;
                r->source = q(games::listFileName(game));
                games::ListRead read = games::readList(files, game);
                r->error = read.error;
                r->damaged = read.torn ? 1 : 0;
                // The second drum's balls are put into the first part of a mask of their own, so
                // frequencies can count them just like main balls. A game without a second drum, a
                // Joker game's list included, leaves extras empty.
                for (const games::Column& c : read.columns) {
                    masks.push_back(c.main);
                    if (game.hasSecondDrum())
                        extras.push_back({c.second, 0});
                }
                // Leaves count at 0, which the handler below reports as a source without columns
                // unless error is set.
                if (!r->error.empty() || masks.empty())
                    return r;
            } else {
                r->list = true;
                // The reading takes both the stop token and the progress report. The space is
                // fixed because column sources are offered only for six of forty-nine games.
                SourcedColumns read = readColumnSource(files, static_cast<ColumnSource>(source - 1),
                                                       path, space::kSayisalLoto, stop, report);
                r->source = read.name;
                const ColumnSet& set = read.set;
                r->error = set.error;
                r->damaged = set.damagedCount;
                masks = wideMasks(read.set.masks);
                if (!r->error.empty() || masks.empty())
                    return r;
            }
            // A column holds picks balls, a draw drawn of them: On Numara plays 10 of the 22.
            const auto asDrawn = [&](games::Drum d) {
                // d is a copy, so the game's own drum keeps its number of drawn balls.
                if (r->list)
                    d.drawn = d.picks;
                return d;
            };
            const games::Drum drum = asDrawn(game.main);
            r->count = static_cast<std::int64_t>(masks.size());
            r->freq = frequencies(masks, drum);
            r->pairs = pairCounts(masks, drum);
            // Only draws have these figures. showResult disables their pages for a list and
            // returns before reading them.
            if (!r->list) {
                r->gap = gaps(masks, drum);
                r->sum = sumDistribution(masks, drum);
                r->odd = oddDistribution(masks, drum);
                r->low = lowDistribution(masks, drum);
                r->test = chiSquare(r->freq, r->count, drum);
            }
            const games::Drum second = asDrawn(extraDrum(game));
            // Needs both a drum and balls from it. A column source never fills extras, so the
            // extra page stays disabled for it.
            if (second.balls > 0 && !extras.empty()) {
                r->extra = true;
                r->extraFreq = frequencies(extras, second);
                // The sample size is that of extras, not r->count, so the test rests on exactly
                // the masks that were counted into extraFreq.
                r->extraTest =
                    chiSquare(r->extraFreq, static_cast<std::int64_t>(extras.size()), second);
            }
            return r;
        },
        [this](rt::WorkResult<R> result) {
            // Comes back null when there is no result to show; the function passed in is how a
            // failure gets told.
            R* r = arrived(result, QStringLiteral("İstatistikler hesaplanamadı."),
                           [this](const QString& text) { error(text); });
            if (!r || !*r)
                return;
            // Must come before the test of count: a failed read also leaves count at 0 and would
            // otherwise be reported as a source without columns.
            if (!(*r)->error.empty()) {
                error(QStringLiteral("%1 okunamadı: %2").arg((*r)->source, q((*r)->error)));
                return;
            }
            if ((*r)->count == 0) {
                error(QStringLiteral("%1 içinde kolon yok.").arg((*r)->source));
                return;
            }
            showResult(**r);
        });
    nameProgressBars(this, QStringLiteral("İstatistikler hesaplanıyor"));
}

// Replaces the whole content of a page's table and sorts it by the first column, whatever order
// the user had chosen before.
void StatsWindow::fill(Page page, const StatsTable& table) {
    QStandardItemModel* m = models_[static_cast<std::size_t>(page)];
    QTableView* view = tables_[static_cast<std::size_t>(page)];
    // Sorting stays off while rows go in and is turned on once at the end.
    view->setSortingEnabled(false);
    // Drops the header labels together with the rows, so the labels have to be set again each
    // time.
    m->clear();
    QStringList headers;
    for (const std::string& h : table.headers)
        headers << q(h);
    m->setHorizontalHeaderLabels(headers);
    // Whole rows go in: items set one by one into rows made beforehand had the views redo their
    // layout for each, which took most of the time of a big game's thousands of pairs.
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        QList<QStandardItem*> row;
        for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
            const StatsCell& cell = table.rows[r][c];
            auto* item = new QStandardItem(cellText(cell));
            item->setData(cellSortValue(cell), kSortRole);
            // The row number before sorting, which links the row to its bar. It holds only while
            // row r of the table and bar r of the chart mean the same value: ball 7 is row 6 and
            // bar 6, and keeps the 6 when sorting by count moves it.
            if (c == 0)
                item->setData(static_cast<int>(r), kBarRole);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << item;
        }
        m->appendRow(row);
    }
    // Set while sorting is off, so nothing happens yet. Turning sorting on then sorts once, by
    // this column and order.
    view->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    // Wide enough for every column, so the table never scrolls sideways.
    view->resizeColumnsToContents();
    // Frame on both sides, room for the vertical scroll bar, and 4 pixels to spare. With a frame
    // of 1, a scroll bar of 16 and columns of 60 and 80 the width is 2 + 16 + 4 + 140 = 162.
    int width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 0; c < m->columnCount(); ++c)
        width += view->columnWidth(c);
    view->setMinimumWidth(width);
}

// Carries the table's selection to the chart. A click on a chart ends here too, since
// selectRowOfBar changes the selection; marking does not change the selection in turn, so there is
// no loop.
void StatsWindow::markSelectedBars(Page page) {
    if (page == Pairs) {
        // The heat map outlines one pair at a time, so only the first of several selected rows
        // counts. Its first two columns hold the balls, read from the sort role as numbers rather
        // than as text.
        const QModelIndexList rows = table(Pairs)->selectionModel()->selectedRows();
        if (rows.isEmpty())
            heatMap->mark(0, 0);
        else
            heatMap->mark(rows.front().data(kSortRole).toInt(),
                          rows.front().siblingAtColumn(1).data(kSortRole).toInt());
        return;
    }
    // Null until the page has had its first chart; then there is nothing to mark.
    QBarSet* bars = barsOf(chart(page));
    if (!bars)
        return;
    // selectedRows gives the cells of column 0, which is the column where fill stored the bar
    // numbers.
    QList<int> marked;
    for (const QModelIndex& row : table(page)->selectionModel()->selectedRows())
        marked << row.data(kBarRole).toInt();
    // Without this, bars marked for the previous selection would stay marked beside the new ones.
    bars->deselectAllBars();
    bars->selectBars(marked);
}

// Carries a click on a chart to the table. The rows are searched because sorting moves them: bar 6
// may stand in any row. If no row has the number, the selection stays as it is. For the pairs
// page, bar is the number pairTableRow gives.
void StatsWindow::selectRowOfBar(Page page, int bar) {
    QTableView* view = table(page);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        if (index.data(kBarRole).toInt() == bar) {
            view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
            view->scrollTo(index);
            return;
        }
    }
}

// setBars puts a new chart with new bars into the view, so the click has to be connected again for
// every result; a single connection in the constructor would have nothing to hold on to.
void StatsWindow::showBars(Page page, const BarData& data, const QString& description) {
    QBarSet* bars = setBars(chart(page), data);
    connect(bars, &QBarSet::clicked, this, [this, page](int bar) { selectRowOfBar(page, bar); });
    chart(page)->setAccessibleDescription(description);
}

namespace {

// "Toplam 140: 12 çekiliş (beklenen 10,4)"
QStringList barTips(const QString& name, const QStringList& categories, const QList<qreal>& values,
                    const QString& unit, const QList<qreal>& expected) {
    QStringList tips;
    // categories must be at least as long as values. expected may be shorter or empty, and the
    // bars beyond it get no expected figure in their tip, as for the gaps.
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString tip = QStringLiteral("%1 %2: %3 %4")
                          .arg(name, categories[i])
                          .arg(rt::integerText(static_cast<std::int64_t>(values[i])))
                          .arg(unit);
        if (i < expected.size())
            tip += QStringLiteral(" (beklenen %1)").arg(rt::decimalText(expected[i], 1));
        tips << tip;
    }
    return tips;
}

// How often each ball of a drum came (or stood in a column), beside a fair draw's expectation;
// the drum's name before the title when it is not the main one.
BarData frequencyBars(const QString& drum, const Frequencies& f, bool list) {
    const QString title =
        QStringLiteral("%1 sayısı").arg(list ? QStringLiteral("geçme") : QStringLiteral("çıkış"));
    // The fields are given by position, in the order of BarData: title, categories, values,
    // valueName, expected, expectedName, tips. A field added in the middle there would shift
    // these.
    BarData bars{drum.isEmpty() ? QStringLiteral("Her sayının ") + title
                                : QStringLiteral("%1: her sayının %2").arg(drum, title),
                 {},
                 {},
                 list ? QStringLiteral("Geçtiği kolon") : QStringLiteral("Çıkış"),
                 {},
                 QStringLiteral("Eşit dağılımda beklenen"),
                 {}};
    // Index 0 stands for no ball and is skipped, so bar 0 is ball 1. The same expectation is added
    // for every ball, which makes the line level.
    for (std::size_t b = 1; b < f.count.size(); ++b) {
        bars.categories << QString::number(b);
        bars.values << static_cast<qreal>(f.count[b]);
        bars.expected << f.expected;
    }
    bars.tips = barTips(QStringLiteral("Sayı"), bars.categories, bars.values,
                        list ? QStringLiteral("kolonda") : QStringLiteral("kez"), bars.expected);
    return bars;
}

// One sentence on a chart of counts: its title, and its highest bar.
QString chartSentence(const BarData& bars, const QString& name) {
    // Only a strictly higher value takes over, so the first of equals is named: values 5, 9, 9
    // give the second bar. For no values the loop does not run, and the check after it returns
    // before anything is indexed.
    qsizetype best = 0;
    for (qsizetype i = 1; i < bars.values.size(); ++i)
        if (bars.values[i] > bars.values[best])
            best = i;
    if (bars.values.isEmpty())
        return bars.title + QLatin1Char('.');
    return QStringLiteral("%1: en yüksek değer %2 %3 için %4.")
        .arg(bars.title, name, bars.categories[best])
        .arg(rt::integerText(static_cast<std::int64_t>(bars.values[best])));
}

} // namespace

// Brings every page in line with one result. The parts that both draws and lists have come first;
// a list returns halfway, before the parts that only draws have.
void StatsWindow::showResult(const Result& r) {
    const games::Drum& drum = game_.main;
    const int balls = drum.balls;
    const QString unit = r.list ? QStringLiteral("kolon") : QStringLiteral("çekiliş");
    QString summary = QStringLiteral("%1: %2 %3").arg(r.source, rt::integerText(r.count), unit);
    if (r.damaged > 0)
        summary += QStringLiteral(" (%1 bozuk kayıt sayılmadı)").arg(rt::integerText(r.damaged));
    lblSummary->setText(summary);

    QStringList numbers;
    for (int b = 1; b <= balls; ++b)
        numbers << QString::number(b);
    // A list has no main test computed, so null goes in place of one that would hold no result.
    showBars(Frequency, frequencyBars({}, r.freq, r.list),
             q(frequencySentence(r.freq, r.list ? nullptr : &r.test)));
    fill(Frequency, frequencyTable(r.freq, r.list));
    heatMap->setCounts(
        r.pairs, balls,
        QStringLiteral("İki sayının birlikte %1 sayısı")
            .arg(r.list ? QStringLiteral("geçtiği kolon") : QStringLiteral("çıktığı çekiliş")));
    {
        // The table is made once, for two uses: finding the most frequent pair for the heat map's
        // description, and filling the page. Columns 0 and 1 hold the balls and column 2 their
        // count; the first of equally frequent pairs is named.
        const StatsTable pairs = pairTable(r.pairs, drum);
        std::size_t best = 0;
        for (std::size_t i = 1; i < pairs.rows.size(); ++i)
            if (pairs.rows[i][2].integer > pairs.rows[best][2].integer)
                best = i;
        heatMap->setAccessibleDescription(
            pairs.rows.empty()
                ? QString()
                : QStringLiteral("İkililerin ısı haritası: en sık birlikte gelen %1 ile %2 (%3 "
                                 "kez); renk koyulaştıkça sayı artar.")
                      .arg(pairs.rows[best][0].integer)
                      .arg(pairs.rows[best][1].integer)
                      .arg(rt::integerText(pairs.rows[best][2].integer)));
        fill(Pairs, pairs);
    }
    // Set for every result, so an archive shown after a list gets these pages back.
    for (int page : {Gap, Sum, Odd, Low, Test})
        tabCharts->setTabEnabled(page, !r.list);
    tabCharts->setTabEnabled(ExtraDrum, r.extra);
    if (r.extra)
        showExtra(r);
    // The fields used below are empty for a list, and reading r.gap by ball would run past its
    // end. The disabled pages keep the rows of an earlier archive result.
    if (r.list) {
        if (!tabCharts->isTabEnabled(tabCharts->currentIndex()))
            tabCharts->setCurrentIndex(Frequency);
        // Called directly because the current tab may not have changed, while the rows its button
        // state depends on have.
        updateSave();
        return;
    }
    {
        BarData bars{QStringLiteral("Her sayının kaç çekiliştir çıkmadığı"),
                     numbers,
                     {},
                     QStringLiteral("Çekiliş"),
                     {},
                     {},
                     {}};
        // Bar b - 1 shows ball b. No expected values are given, so the chart has no line and the
        // tips no expectation.
        for (int b = 1; b <= balls; ++b)
            bars.values << static_cast<qreal>(r.gap[static_cast<std::size_t>(b)]);
        bars.tips = barTips(QStringLiteral("Sayı"), numbers, bars.values,
                            QStringLiteral("çekiliştir çıkmadı"), {});
        showBars(Gap, bars, chartSentence(bars, QStringLiteral("sayı")));
        fill(Gap, gapTable(r.gap, r.count, drum));
    }
    // Fills one page from a distribution. Bar i stands for the value first + i: if first is 21,
    // the bar with index 119 is labelled 140. The expectation is computed for r.count draws, so it
    // can be set against the counts observed.
    const auto distribution = [&](Page page, const Distribution& d, const QString& title,
                                  const std::string& what) {
        BarData bars{
            title, {}, {}, QStringLiteral("Çekiliş"), {}, QStringLiteral("Adil çekilişte beklenen"),
            {}};
        for (std::size_t i = 0; i < d.observed.size(); ++i) {
            bars.categories << QString::number(d.first + static_cast<int>(i));
            bars.values << static_cast<qreal>(d.observed[i]);
            bars.expected << d.expectedCount(i, r.count);
        }
        bars.tips = barTips(q(what), bars.categories, bars.values, QStringLiteral("çekiliş"),
                            bars.expected);
        showBars(page, bars, chartSentence(bars, q(what).toLower()));
        fill(page, distributionTable(d, r.count, what));
    };
    distribution(Sum, r.sum, sumTitle(drum.drawn), "Toplam");
    distribution(Odd, r.odd, QStringLiteral("Tek sayıların adedi"), "Tek sayı");
    // Whole-number division: 49 balls give "1-24".
    distribution(Low, r.low, QStringLiteral("1-%1 arası sayıların adedi").arg(balls / 2),
                 "Küçük sayı");

    // The sentences go into HTML, so they are escaped first; a sign such as < would otherwise be
    // taken for markup.
    QString test =
        QStringLiteral("<p>Sayıların sıklıklarının adil bir çekilişle karşılaştırması (ki-kare "
                       "testi):</p><p>ki-kare = %1, serbestlik derecesi = %2, p = %3</p><p>%4</p>")
            .arg(rt::decimalText(r.test.statistic, 2))
            .arg(rt::integerText(r.test.degrees))
            .arg(rt::decimalText(r.test.pValue, 4))
            .arg(q(chiSquareSentence(r.test)).toHtmlEscaped());
    // The extra drum is tested on its own balls and gets its own paragraph; its figures do not
    // enter the main test.
    if (r.extra)
        test += QStringLiteral("<p>%1 sayıları: ki-kare = %2, serbestlik derecesi = %3, p = %4</p>"
                               "<p>%5</p>")
                    .arg(extraName(game_))
                    .arg(rt::decimalText(r.extraTest.statistic, 2))
                    .arg(rt::integerText(r.extraTest.degrees))
                    .arg(rt::decimalText(r.extraTest.pValue, 4))
                    .arg(q(chiSquareSentence(r.extraTest)).toHtmlEscaped());
    // The text begins with a tag, by which the label's automatic format detection takes it for
    // rich text.
    lblTest->setText(test);
    fill(Test, chiSquareTable(r.freq, drum));
    updateSave();
}

// The second drum's balls or the Joker: how often each came beside a fair draw's expectation.
void StatsWindow::showExtra(const Result& r) {
    // The same bars as the main drum's, with the drum's name put before the title. As there, a
    // list passes null instead of a test.
    showBars(ExtraDrum, frequencyBars(extraName(game_), r.extraFreq, r.list),
             q(frequencySentence(r.extraFreq, r.list ? nullptr : &r.extraTest)));
    fill(ExtraDrum, frequencyTable(r.extraFreq, r.list));
}

// The chart views exist from the start, even when empty, so the rows of the model tell whether a
// page has been filled. The test page is ruled out by name, because its table gets rows but it has
// no chart.
bool StatsWindow::hasChart(int page) const {
    return page != Test && models_[static_cast<std::size_t>(page)]->rowCount() > 0;
}

// Has to run both when the tab changes and after a result has refilled the models, because either
// can change the answer.
void StatsWindow::updateSave() {
    cmdSave->setEnabled(hasChart(tabCharts->currentIndex()));
}

// Saves without a type chosen beforehand: the dialog offers both formats, and the extension of the
// name decides.
void StatsWindow::onSave() {
    onSave(Image::FromName);
}

void StatsWindow::onSave(Image type) {
    const int page = tabCharts->currentIndex();
    // Tested before hasChart, which is false in both cases: a page not yet filled asks for a
    // calculation, and only a filled page without a chart gets the other message.
    if (models_[static_cast<std::size_t>(page)]->rowCount() == 0) {
        error(QStringLiteral("Önce \"Göster\" ile istatistikleri hesaplayın."));
        return;
    }
    if (!hasChart(page)) {
        error(QStringLiteral("Bu sekmede grafik yok."));
        return;
    }
    // The pairs page has its picture in heatMap and no entry in charts_. The casts give both sides
    // of the choice one type.
    QWidget* shown = page == Pairs ? static_cast<QWidget*>(heatMap)
                                   : static_cast<QWidget*>(charts_[static_cast<std::size_t>(page)]);
    const QString filter = type == Image::Svg ? QStringLiteral("SVG çizimi (*.svg)")
                           : type == Image::Png
                               ? QStringLiteral("PNG resmi (*.png)")
                               : QStringLiteral("PNG resmi (*.png);;SVG çizimi (*.svg)");
    QString path = forms().saveFileName(this, QStringLiteral("Grafiği Kaydet"),
                                        type == Image::Svg ? QStringLiteral("istatistik.svg")
                                                           : QStringLiteral("istatistik.png"),
                                        filter);
    if (path.isEmpty())
        return;
    // Must come before the format is chosen, since the next step goes by the extension. With SVG
    // chosen, "a.png" becomes "a.png.svg" and is written as SVG.
    path = withImageExtension(path, type);
    const QByteArray bytes = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                                 ? svgOf(shown, tabCharts->tabText(page))
                                 : pngOf(shown);
    // The length is passed along because PNG data contains zero bytes, at which a plain C string
    // would end. An empty answer means the file was written.
    const std::string failure = core::writeTextAt(
        localPath(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!failure.empty())
        error(QStringLiteral("%1 yazılamadı: %2").arg(path, q(failure)));
}

// Appends an extension where the wanted one is missing and never replaces one, so a name with dots
// stays whole. With Png, "grafik" gives "grafik.png" and "grafik.svg" gives "grafik.svg.png";
// "grafik.PNG" stays, since case does not matter.
QString withImageExtension(const QString& path, StatsWindow::Image type) {
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const bool png = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    switch (type) {
    case StatsWindow::Image::Png:
        return png ? path : path + QStringLiteral(".png");
    case StatsWindow::Image::Svg:
        return svg ? path : path + QStringLiteral(".svg");
    case StatsWindow::Image::FromName:
        break;
    }
    // Without a type chosen, either extension is kept, and a name with neither becomes a PNG.
    return svg || png ? path : path + QStringLiteral(".png");
}

} // namespace draws
