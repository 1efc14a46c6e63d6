/*
 * Checks a list of columns against one draw or against the whole archive, then shows, prints and
 * exports the outcome. onCheck takes its draw from chosenDraw and onCheckAll passes every archived
 * draw; both go through start, which reads the widgets first, computes a Result in rt::Work and
 * hands it to showResult. The last outcome stays in result_, from which reportLines and reportCsv
 * build their output. 6 of 49 and the other games take separate branches: the first counts by
 * number of hits, the others by the prize classes of the game.
 */
#include "draws/ui/CheckWindow.h"

#include "runtime/Work.h"

#include "core/ColumnFile.h"
#include "core/TextFile.h"
#include "draws/CheckReport.h"
#include "draws/NewDraw.h"
#include "draws/ui/CheckModels.h"
#include "draws/ui/ColumnSource.h"
#include "draws/ui/DrawTableModel.h"
#include "draws/ui/UiCommon.h"
#include "games/ListFile.h"
#include "runtime/Forms.h"
#include "runtime/TurkishNumbers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>
#include <QVBoxLayout>

namespace draws {

namespace {

// Writes the balls, then the Joker, then a plus sign and the second drum's balls, as far as the
// game has them: "5 12 23 34 41 + 7". Both the archive box and the heading of a result use this
// text.
QString drawText(const Draw& d, const games::Game& game) {
    QStringList balls;
    for (int b : ballList(d.balls))
        balls << QString::number(b);
    if (game.hasJoker())
        balls << QStringLiteral("Joker %1").arg(d.joker);
    if (game.hasSecondDrum()) {
        balls << QStringLiteral("+");
        for (int b : secondBalls(d.second))
            balls << QString::number(b);
    }
    QString text = balls.join(QLatin1Char(' '));
    // Number 0 marks a draw typed by hand, as chosenDraw builds it, so it gets no "çekiliş"
    // prefix.
    if (d.number == 0)
        return text;
    // A draw kept without its date reads "1. çekiliş: ...", not "1. çekiliş (): ...".
    const QString date = dateQText(d.date);
    return date.isEmpty() ? QStringLiteral("%1. çekiliş: %2").arg(d.number).arg(text)
                          : QStringLiteral("%1. çekiliş (%2): %3").arg(d.number).arg(date, text);
}

// The damaged records (or lines) left out of a check, the first ten named.
QString damageNote(const std::vector<DamagedColumn>& damaged, std::int64_t count,
                   const QString& what) {
    // count is the full number of damaged entries, while damaged supplies the examples. With 12
    // damaged entries, ten are named and "; ..." follows. The text starts with a semicolon because
    // it is appended to the source line.
    if (count == 0)
        return {};
    QStringList named;
    for (std::size_t i = 0; i < damaged.size() && i < 10; ++i)
        named << QStringLiteral("%1: %2").arg(damaged[i].record).arg(q(damaged[i].reason));
    return QStringLiteral("; kontrol edilmeyen bozuk %1: %2 (%3%4)")
        .arg(what, rt::integerText(count), named.join(QStringLiteral("; ")),
             count > 10 ? QStringLiteral("; ...") : QString());
}

} // namespace

// For another game than 6 of 49: the check of its list against one draw, or the counts of its
// classes against every draw.
struct CheckWindow::Result : CheckResult {
    // For a single draw, game holds everything and the two vectors stay empty. Against the
    // archive, gameRows[i][c] counts the columns that won class c in draws[i], and gameTotal[c] is
    // the sum over these rows.
    GameCheck game;
    std::vector<std::vector<std::int64_t>> gameRows;
    std::vector<std::int64_t> gameTotal;
};

CheckWindow::CheckWindow(rt::Forms& forms, const games::Game& game)
    : ToolWindow(forms), game_(game), archive_(game) {
    setToolTitle(QStringLiteral("Kolon Kontrolü"), q(game_.name));
    auto* layout = new QVBoxLayout(client());

    auto* drawBox = new QGroupBox(QStringLiteral("Çekiliş"), client());
    auto* drawGrid = new QGridLayout(drawBox);
    optArchive = new QRadioButton(QStringLiteral("&Arşivden:"), drawBox);
    cboDraw = new QComboBox(drawBox);
    cboDraw->setAccessibleName(QStringLiteral("Arşivden çekiliş"));
    // Measuring thousands of draws for the box's width would make the window slow to open.
    cboDraw->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboDraw->setMinimumContentsLength(40);
    optTyped = new QRadioButton(QStringLiteral("&Elle:"), drawBox);
    txtDraw = new QLineEdit(drawBox);
    txtDraw->setAccessibleName(QStringLiteral("Elle yazılan çekiliş"));
    if (ofSixOfFortyNine())
        txtDraw->setPlaceholderText(QStringLiteral("altı sayı, örneğin 3 14 22 31 40 45"));
    else
        txtDraw->setPlaceholderText(
            game_.extra == games::Extra::None
                ? QStringLiteral("%1 sayı").arg(game_.main.drawn)
                : QStringLiteral("%1 sayı; Joker ya da ikinci çekilişin topları en sonda")
                      .arg(q(drawFieldsText(game_))));
    drawGrid->addWidget(optArchive, 0, 0);
    drawGrid->addWidget(cboDraw, 0, 1);
    drawGrid->addWidget(optTyped, 1, 0);
    drawGrid->addWidget(txtDraw, 1, 1);
    layout->addWidget(drawBox);
    // textEdited and activated fire only when the user acts, not when code changes the widget.
    // Refilling cboDraw in loadArchiveDraws therefore does not switch a typed draw back to the
    // archive.
    connect(txtDraw, &QLineEdit::textEdited, this, [this] { optTyped->setChecked(true); });
    connect(cboDraw, &QComboBox::activated, this, [this] { optArchive->setChecked(true); });

    auto* columnsRow = new QHBoxLayout;
    auto* columnsLabel = new QLabel(QStringLiteral("Kolon&lar:"), client());
    cboColumns = new QComboBox(client());
    // The position in this box has a meaning. For 6 of 49, Form_Load and start cast the index to
    // ColumnSource, so the entries must stand in the order of that enum; for other games start
    // takes index 0 as the game's own list and anything else as a file.
    if (ofSixOfFortyNine())
        addColumnSources(cboColumns);
    else
        cboColumns->addItems(
            {QStringLiteral("Oyunun listesi (%1)").arg(q(games::listFileName(game_))),
             QStringLiteral("Metin ya da CSV dosyası...")});
    cboColumns->setAccessibleName(QStringLiteral("Kontrol edilecek kolonlar"));
    columnsLabel->setBuddy(cboColumns);
    columnsRow->addWidget(columnsLabel);
    columnsRow->addWidget(cboColumns, 1);
    layout->addLayout(columnsRow);

    auto* buttons = new QHBoxLayout;
    cmdCheck = new QPushButton(QStringLiteral("&Kontrol Et"), client());
    cmdCheckAll = new QPushButton(QStringLiteral("&Tüm Çekilişler"), client());
    cmdPrint = new QPushButton(QStringLiteral("&Yazdır..."), client());
    cmdExport = new QPushButton(QStringLiteral("&Dışa Aktar..."), client());
    for (QPushButton* b : {cmdCheck, cmdCheckAll, cmdPrint, cmdExport})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    setDefaultButton(cmdCheck);
    connect(cmdCheck, &QPushButton::clicked, this, &CheckWindow::onCheck);
    connect(cmdCheckAll, &QPushButton::clicked, this, &CheckWindow::onCheckAll);
    connect(cmdPrint, &QPushButton::clicked, this, &CheckWindow::onPrint);
    connect(cmdExport, &QPushButton::clicked, this, &CheckWindow::onExport);

    lblSource = new QLabel(client());
    lblSource->setWordWrap(true);
    lblSource->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblSource);

    tabResult = new QTabWidget(client());
    auto* splitter = new QSplitter(tabResult);
    classes_ = new QStandardItemModel(this);
    tblClasses = new QTableView(splitter);
    tblClasses->setModel(classes_);
    setUpTable(tblClasses);
    // The classes stay in the order they are appended, best first. Their counts are display text,
    // which would sort as strings, not as figures.
    tblClasses->setSortingEnabled(false);
    tblClasses->setAccessibleName(QStringLiteral("Sınıflar"));
    winners_ = new WinnerModel(this);
    winnersProxy_ = new QSortFilterProxyModel(this);
    winnersProxy_->setSourceModel(winners_);
    // Without this role the proxy would compare the display values, which for hits and prize
    // classes are names and texts, not ranks.
    winnersProxy_->setSortRole(kSortRole);
    gameWinners_ = new GameWinnerModel(this);
    // Both winner models exist for every game, but the proxy shows just one, chosen here once,
    // since the window keeps its game for life.
    if (!ofSixOfFortyNine())
        winnersProxy_->setSourceModel(gameWinners_);
    tblWinners = new QTableView(splitter);
    tblWinners->setModel(winnersProxy_);
    setUpTable(tblWinners);
    tblWinners->setAccessibleName(QStringLiteral("Kazanan kolonlar"));
    splitter->setStretchFactor(1, 1);
    tabResult->addTab(splitter, QStringLiteral("Sonuç"));

    auto* allPage = new QWidget(tabResult);
    auto* allLayout = new QVBoxLayout(allPage);
    all_ = new AllDrawsModel(this);
    allProxy_ = new QSortFilterProxyModel(this);
    allProxy_->setSourceModel(all_);
    allProxy_->setSortRole(kSortRole);
    tblAll = new QTableView(allPage);
    tblAll->setModel(allProxy_);
    setUpTable(tblAll);
    tblAll->setAccessibleName(QStringLiteral("Her çekilişin sınıfları"));
    lblTotal = new QLabel(allPage);
    allLayout->addWidget(tblAll, 1);
    allLayout->addWidget(lblTotal);
    tabResult->addTab(allPage, QStringLiteral("Tüm Çekilişler"));
    layout->addWidget(tabResult, 1);

    work_ = new rt::Work(forms, this);
    // Must come after the draw box and both radio buttons are built, because it fills the one and
    // checks or disables the others.
    loadArchiveDraws();
    resize(820, 620);
}

// Defined here because destroying a unique_ptr needs the complete type, and Result is completed
// only in this file.
CheckWindow::~CheckWindow() = default;

// The window opens with the saved columns checked against the newest draw; what keeps it from
// that is said in a plain sentence where the result would stand.
void CheckWindow::Form_Load() {
    if (archive_.empty()) {
        lblSource->setText(
            QStringLiteral("Arşivde henüz çekiliş yok. Çekilişleri \"Çekiliş Sonuçları\" "
                           "penceresinde ekleyin ya da içe aktarın; elle yazdığınız bir çekilişle "
                           "de kontrol edebilirsiniz."));
        return;
    }
    if (!ofSixOfFortyNine()) {
        const std::string name = games::listFileName(game_);
        if (!forms().files().exists(name)) {
            lblSource->setText(
                QStringLiteral("%1 yok: kontrol edilecek kolon yok. Oyunun listesini \"Sistem "
                               "ve Filtreler\" penceresinde yazın.")
                    .arg(q(name)));
            return;
        }
        // While quiet_ is set, error writes into lblSource, so a problem found by onCheck itself
        // does not greet the user with a beep and a message box as the window opens.
        quiet_ = true;
        onCheck();
        quiet_ = false;
        return;
    }
    const auto source = static_cast<ColumnSource>(cboColumns->currentIndex());
    // A text file has no fixed name to look for; only the two stored lists can be tested for
    // existence beforehand.
    if (source != ColumnSource::TextFile) {
        const std::string_view name =
            source == ColumnSource::RandomColumns ? core::kRandomFile : core::kListFile;
        if (!forms().files().exists(name)) {
            lblSource->setText(
                QStringLiteral("%1 yok: kontrol edilecek kolon yok. Kolonları ana pencerede "
                               "kaydedin ya da başka bir kaynak seçip \"Kontrol Et\" deyin.")
                    .arg(q(std::string(name))));
            return;
        }
    }
    quiet_ = true;
    onCheck();
    quiet_ = false;
}

void CheckWindow::Form_Activate() {
    // The archive may have grown in another window in the meantime, so it is read again whenever
    // this one is activated.
    loadArchiveDraws();
}

void CheckWindow::loadArchiveDraws() {
    // The selection is remembered by draw number, not by position, because added draws shift the
    // rows. If draw 1200 was chosen and a newer one has arrived, findData finds 1200 one row
    // further down; if it is gone, the first row is chosen.
    const int keep = cboDraw->currentData().toInt();
    archive_ = loadArchive(forms().files(), game_).archive;
    cboDraw->clear();
    const auto& list = archive_.draws();
    // Filled from the back of the archive, so its last draw stands at the top and is the default
    // choice.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        cboDraw->addItem(drawText(*it, game_), it->number);
    const int at = cboDraw->findData(keep);
    cboDraw->setCurrentIndex(at >= 0 ? at : 0);
    optArchive->setEnabled(!archive_.empty());
    // An empty archive leaves typing as the only way. Otherwise a choice of the typed draw is
    // respected, and the archive is preselected only when that button is off.
    if (archive_.empty())
        optTyped->setChecked(true);
    else if (!optTyped->isChecked())
        optArchive->setChecked(true);
}

bool CheckWindow::ofSixOfFortyNine() const {
    return isSixOfFortyNine(game_);
}

void CheckWindow::error(const QString& text) {
    if (quiet_) {
        lblSource->setText(text);
        return;
    }
    forms().beep();
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, kErrorTitle);
}

// Returns the draw to check, or nothing after error has told the user why. The archive counts only
// when its button is on and the chosen number is still found there; in every other case the typed
// text is parsed.
std::optional<Draw> CheckWindow::chosenDraw() {
    if (optArchive->isChecked() && !archive_.empty()) {
        if (const Draw* d = archive_.find(cboDraw->currentData().toInt()))
            return *d;
    }
    if (!ofSixOfFortyNine()) {
        const PastedDraw read = parsePastedDraw(txtDraw->text().toStdString(), game_);
        if (!read.ok()) {
            error(QStringLiteral("Çekiliş okunamadı: %1").arg(q(read.problem)));
            return std::nullopt;
        }
        // The number 0 and the empty date mark the draw as typed; drawText then shows just its
        // balls.
        return Draw{0, {}, read.draw.balls, read.draw.joker, read.draw.second};
    }
    const space::GameShape game = shapeOf(archive_.game());
    const ParsedNumbers parsed = parseNumbers(txtDraw->text().toStdString(), game);
    if (!parsed.ok()) {
        error(QStringLiteral("Çekilişin altı sayısı okunamadı: %1.")
                  .arg(q(refusalText(parsed.refusal, game))));
        return std::nullopt;
    }
    // All 49 numbers fit into the first half of the ball set, so the second stays 0. The 6 of 49
    // branches of start and showResult read only that half, balls.lo.
    return Draw{0, {}, {parsed.mask, 0}};
}

void CheckWindow::onCheck() {
    // A second check is ignored while one is running.
    if (work_->busy())
        return;
    const auto d = chosenDraw();
    if (d)
        start(false, {}, *d);
}

void CheckWindow::onCheckAll() {
    if (work_->busy())
        return;
    if (archive_.empty()) {
        error(QStringLiteral("Arşivde çekiliş yok. Çekilişleri \"Çekiliş Sonuçları\" penceresinde "
                             "ekleyin ya da içe aktarın."));
        return;
    }
    start(true, archive_.draws(), {});
}

// Runs one check in the background. With all set, every draw in againstAll is counted; otherwise
// only shown is checked. Whatever depends on widgets or members is read here and captured by
// value, so that the worker does not touch the window; the file system is the one thing it gets by
// reference.
void CheckWindow::start(bool all, std::vector<Draw> againstAll, const Draw& shown) {
    using R = std::unique_ptr<Result>;
    // Receives the outcome of both branches. A column error and a game error are looked at
    // separately because each branch fills only its own. On any failure showResult is not reached,
    // so result_ keeps the previous check, which can still be printed or exported.
    const auto tell = [this](rt::WorkResult<R> result) {
        R* r = arrived(result, QStringLiteral("Kontrol tamamlanamadı."),
                       [this](const QString& text) { error(text); });
        if (!r || !*r)
            return;
        if (!(*r)->columns.error.empty()) {
            error(QStringLiteral("%1 okunamadı: %2").arg(q((*r)->source), q((*r)->columns.error)));
            return;
        }
        if (!(*r)->game.error.empty()) {
            error(q((*r)->game.error));
            return;
        }
        showResult(std::move(*r));
    };
    if (!ofSixOfFortyNine()) {
        QString path;
        const auto source = cboColumns->currentIndex() == 0 ? ColumnSource::CombinationList
                                                            : ColumnSource::TextFile;
        // The question for a file has to be settled before the work starts; a false answer ends
        // here and leaves the previous result in place.
        if (!askColumnFile(forms(), this, source, QStringLiteral("Kontrol Edilecek Kolonlar"),
                           path))
            return;
        rt::FileSystem& files = forms().files();
        // A local copy on purpose: naming game_ inside the lambda would capture this and read the
        // member from the worker.
        const games::Game game = game_;
        work_->start<R>(
            {.label = QStringLiteral("Kolonlar kontrol ediliyor...")},
            [=, &files, againstAll = std::move(againstAll)](
                std::stop_token stop, const rt::Work::Progress<double>& report) {
                auto r = std::make_unique<Result>();
                r->all = all;
                r->draw = shown;
                // An empty path means the game's own list, any other a text or CSV file. Both ways
                // end with the columns and a possible error in r->game, so the code after them
                // need not know the source.
                if (path.isEmpty()) {
                    r->source = games::listFileName(game);
                    games::ListRead read = games::readList(files, game);
                    // readList reports a missing list by a flag, which is turned into an error
                    // text here so that it takes the same way to the user as a failed read.
                    if (read.missing)
                        read.error = "'" + r->source + "' yok: kontrol edilecek kolon yok.";
                    r->game.error = read.error;
                    r->game.columns = std::move(read.columns);
                    r->game.torn = read.torn;
                } else {
                    r->source = QFileInfo(path).fileName().toStdString();
                    const core::TextRead read = core::readTextAt(localPath(path));
                    r->game = read.ok() ? readGameColumnText(read.text, game) : GameCheck{};
                    if (!read.ok())
                        r->game.error = read.error;
                    // Parse errors and read errors alike get the file's name in front, since tell
                    // shows this text as it stands.
                    if (!r->game.error.empty())
                        r->game.error = r->source + " okunamadı: " + r->game.error;
                }
                r->game.source = r->source;
                if (!r->game.error.empty())
                    return r;
                if (!all) {
                    // The loaded columns are moved in and come back inside the finished check, so
                    // the list is not copied.
                    r->game = checkGameDraw(game, std::move(r->game), shown);
                    return r;
                }
                // Built once and used for all draws, as it depends only on the game.
                const games::PrizeTable table(game);
                r->gameTotal.assign(game.prizes.size(), 0);
                std::vector<std::uint64_t> counts(game.prizes.size());
                // Stop is tested between draws, so a stopped run keeps only whole rows: one halted
                // during the 300th draw still finishes that row and leaves 300.
                for (std::size_t i = 0; i < againstAll.size() && !stop.stop_requested(); ++i) {
                    // The same buffer serves every draw and must start from zero, or a row would
                    // carry the counts of the draws before it.
                    std::fill(counts.begin(), counts.end(), 0);
                    games::checkColumns(game, table, r->game.columns, gameDraw(againstAll[i]),
                                        counts);
                    auto& row = r->gameRows.emplace_back(counts.begin(), counts.end());
                    for (std::size_t c = 0; c < row.size(); ++c)
                        r->gameTotal[c] += row[c];
                    report(static_cast<double>(i + 1) / static_cast<double>(againstAll.size()));
                }
                r->draws = againstAll;
                // Cuts the draws to the rows really counted, because reportLines and reportCsv
                // pair draws[i] with gameRows[i].
                r->draws.resize(r->gameRows.size());
                return r;
            },
            tell);
        nameProgressBars(this, QStringLiteral("Kolonlar kontrol ediliyor"));
        return;
    }
    const auto source = static_cast<ColumnSource>(cboColumns->currentIndex());
    QString path;
    if (!askColumnFile(forms(), this, source, QStringLiteral("Kontrol Edilecek Kolonlar"), path))
        return;
    const space::GameShape game = shapeOf(archive_.game());
    rt::FileSystem& files = forms().files();
    work_->start<R>(
        {.label = QStringLiteral("Kolonlar kontrol ediliyor...")},
        [=, &files, againstAll = std::move(againstAll)](std::stop_token stop,
                                                        const rt::Work::Progress<double>& report) {
            auto r = std::make_unique<Result>();
            r->all = all;
            r->draw = shown;
            // Reading the columns fills the first half of the progress bar and counting against
            // the archive the second: with 40 per cent of the counting done, the report is 0.5 +
            // 0.4 * 0.5 = 0.7.
            SourcedColumns read = readColumnSource(files, source, path, game, stop,
                                                   [&](double share) { report(share * 0.5); });
            r->source = read.name.toStdString();
            r->columns = std::move(read.set);
            // An unreadable or half-read column set is not counted; the error travels back inside
            // r for tell to show.
            if (!r->columns.error.empty() || r->columns.cancelled)
                return r;
            if (!all) {
                // checkDraw returns a plain CheckResult, so only the base part of Result is
                // assigned. It replaces everything set in that part above, including the columns
                // and the source name just moved out.
                static_cast<CheckResult&>(*r) =
                    checkDraw(std::move(r->columns), std::move(r->source), shown);
                return r;
            }
            // One mask for each draw in the archive's order, so that rows[i] belongs to draws[i].
            std::vector<space::Mask> masks;
            for (const Draw& d : againstAll)
                masks.push_back(d.balls.lo);
            r->rows = countAgainstAll(r->columns.masks, masks, stop,
                                      [&](double share) { report(0.5 + share * 0.5); });
            r->draws = againstAll;
            for (const ClassCounts& row : r->rows)
                for (std::size_t k = 0; k < row.size(); ++k)
                    r->total[k] += row[k];
            return r;
        },
        tell);
    nameProgressBars(this, QStringLiteral("Kolonlar kontrol ediliyor"));
}

void CheckWindow::showResult(std::unique_ptr<Result> r) {
    result_ = std::move(r);
    if (!ofSixOfFortyNine()) {
        showGameResult();
        return;
    }
    const Result& res = *result_;
    const int picks = archive_.game().main.picks;
    QString source = QStringLiteral("%1: %2 kolon")
                         .arg(q(res.source))
                         .arg(rt::integerText(static_cast<std::int64_t>(res.columns.masks.size())));
    source += damageNote(res.columns.damaged, res.columns.damagedCount, QStringLiteral("kayıt"));
    // The draw goes on a line of its own above the source. reportLines later splits the label at
    // this line break.
    if (!res.all)
        source = drawText(res.draw, game_) + QStringLiteral("\n") + source;
    lblSource->setText(source);

    if (res.all) {
        all_->set(res.draws, res.rows, picks, kLowestPrize);
        tblAll->sortByColumn(0, Qt::DescendingOrder);
        QStringList parts;
        // Runs over the same classes in the same order as the columns that all_ has just built, so
        // the totals read like the table's header.
        for (int k = picks; k >= kLowestPrize; --k)
            parts << QStringLiteral("%1 bilen %2")
                         .arg(k)
                         .arg(rt::integerText(res.total[static_cast<std::size_t>(k)]));
        lblTotal->setText(QStringLiteral("Toplam (%1 çekiliş): ")
                              .arg(rt::integerText(static_cast<std::int64_t>(res.rows.size()))) +
                          parts.join(QStringLiteral(", ")));
        // Tabs are numbered in the order the constructor adds them: 0 is the single draw's result,
        // 1 the table of all draws.
        tabResult->setCurrentIndex(1);
        return;
    }
    classes_->clear();
    classes_->setHorizontalHeaderLabels({QStringLiteral("Sınıf"), QStringLiteral("Kolon")});
    // Goes down to 0 hits, so the counts cover all the columns checked; classes below kLowestPrize
    // win nothing and are greyed.
    for (int k = picks; k >= 0; --k) {
        auto* name = new QStandardItem(QStringLiteral("%1 bilen").arg(k));
        auto* count = new QStandardItem(rt::integerText(res.counts[static_cast<std::size_t>(k)]));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (k < kLowestPrize) {
            name->setForeground(QColor(110, 110, 110));
            count->setForeground(QColor(110, 110, 110));
        }
        classes_->appendRow({name, count});
    }
    // The model keeps this pointer, so it must be the column set inside result_ and not a local
    // copy that ends with this call.
    winners_->set(&result_->columns, res.winners, res.draw.balls.lo, picks);
    // Column picks + 1 holds the number of hits, so the best columns come first; with 6 picks that
    // is column 7.
    tblWinners->sortByColumn(picks + 1, Qt::DescendingOrder);
    tabResult->setCurrentIndex(0);
}

void CheckWindow::showGameResult() {
    const Result& res = *result_;
    QString source = QStringLiteral("%1: %2 kolon")
                         .arg(q(res.source))
                         .arg(rt::integerText(static_cast<std::int64_t>(res.game.columns.size())));
    if (res.game.torn)
        source += QStringLiteral("; yarım kalan son kayıt kontrol edilmedi");
    source += damageNote(res.game.damaged, res.game.damagedCount, QStringLiteral("satır"));
    if (!res.all)
        source = drawText(res.draw, game_) + QStringLiteral("\n") + source;
    lblSource->setText(source);
    // captions[c] names class c of game_.prizes. The table header, the totals and the class list
    // all use this index, so the order must not change.
    QStringList captions;
    for (const games::PrizeClass& p : game_.prizes)
        captions << q(p.name);
    if (res.all) {
        all_->set(res.draws, res.gameRows, captions);
        tblAll->sortByColumn(0, Qt::DescendingOrder);
        QStringList parts;
        for (std::size_t c = 0; c < res.gameTotal.size(); ++c)
            parts << QStringLiteral("%1 %2").arg(captions[static_cast<int>(c)],
                                                 rt::integerText(res.gameTotal[c]));
        lblTotal->setText(
            QStringLiteral("Toplam (%1 çekiliş): ")
                .arg(rt::integerText(static_cast<std::int64_t>(res.gameRows.size()))) +
            parts.join(QStringLiteral(", ")));
        tabResult->setCurrentIndex(1);
        return;
    }
    classes_->clear();
    classes_->setHorizontalHeaderLabels({QStringLiteral("Sınıf"), QStringLiteral("Kolon")});
    for (std::size_t c = 0; c < game_.prizes.size(); ++c) {
        auto* count =
            new QStandardItem(rt::integerText(static_cast<std::int64_t>(res.game.counts[c])));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        classes_->appendRow({new QStandardItem(captions[static_cast<int>(c)]), count});
    }
    gameWinners_->set(game_, &result_->game);
    // The class is the last column, and its place depends on the game's ball counts, so the model
    // must be set before it is asked. Its sort value is the negated class index: descending order
    // gives 0, -1, -2, which puts the best class on top.
    tblWinners->sortByColumn(gameWinners_->columnCount() - 1, Qt::DescendingOrder);
    tabResult->setCurrentIndex(0);
}

// Builds the lines for printing from the stored result and from the label texts on screen, so that
// paper and window agree. Without a result the list is empty.
QStringList CheckWindow::reportLines() const {
    QStringList lines;
    if (!result_)
        return lines;
    if (!ofSixOfFortyNine()) {
        lines << windowTitle() << lblSource->text().split(QLatin1Char('\n')) << QString();
        if (result_->all) {
            // Counts down to print the last draw of the archive first. The test comes before the
            // decrement, so with 3 rows i takes the values 2, 1 and 0, and with no rows the loop
            // is skipped without the unsigned index wrapping round.
            for (std::size_t i = result_->gameRows.size(); i-- > 0;) {
                QString line = QStringLiteral("%1. çekiliş %2:")
                                   .arg(result_->draws[i].number)
                                   .arg(dateQText(result_->draws[i].date));
                for (std::size_t c = 0; c < game_.prizes.size(); ++c)
                    line += QStringLiteral("  %1 %2").arg(q(game_.prizes[c].name),
                                                          rt::integerText(result_->gameRows[i][c]));
                lines << line;
            }
            lines << QString() << lblTotal->text();
            return lines;
        }
        for (const std::string& line : gameCheckLines(game_, result_->game))
            lines << q(line);
        return lines;
    }
    lines << QStringLiteral("Kolon Kontrolü") << lblSource->text().split(QLatin1Char('\n'))
          << QString();
    for (const std::string& line : checkReportLines(*result_, archive_.game().main.picks))
        lines << q(line);
    if (result_->all)
        lines << QString() << lblTotal->text();
    return lines;
}

// Semicolon-separated text of the stored result, empty when there is none. Only the archive table
// of another game is written here; the other cases have their own functions. Rows keep the
// archive's order, unlike the printed report, and the counts are bare digits from std::to_string,
// not display text.
std::string CheckWindow::reportCsv() const {
    if (!result_)
        return {};
    if (ofSixOfFortyNine())
        return checkReportCsv(*result_, archive_.game().main.picks);
    if (!result_->all)
        return gameCheckCsv(game_, result_->game);
    std::string out = "no;tarih";
    for (const games::PrizeClass& p : game_.prizes)
        out.append(";").append(p.name);
    out += "\n";
    for (std::size_t i = 0; i < result_->gameRows.size(); ++i) {
        out.append(std::to_string(result_->draws[i].number))
            .append(";")
            .append(isoText(result_->draws[i].date));
        for (const std::int64_t n : result_->gameRows[i])
            out.append(";").append(std::to_string(n));
        out += "\n";
    }
    return out;
}

void CheckWindow::onPrint() {
    if (!result_) {
        error(QStringLiteral("Önce kontrol edin; yazdırılacak sonuç yok."));
        return;
    }
    const QStringList lines = reportLines();
    // The lambda owns its copy of the lines, so what is drawn does not depend on result_ or the
    // labels while the printer is at work.
    forms().printWithPreview(this, QStringLiteral("Kolon Kontrolü"), [lines](QPrinter& printer) {
        QPainter painter(&printer);
        // The painter is inactive when it could not begin on the printer; drawing would then have
        // no effect.
        if (!painter.isActive())
            return;
        const int lineHeight = painter.fontMetrics().lineSpacing();
        const int pageHeight = painter.viewport().height();
        // drawText takes y as the baseline, so the first line starts one line height down; at 0
        // its letters would lie above the page.
        int y = lineHeight;
        for (const QString& line : lines) {
            // Breaks before a line would pass the lower margin of one line height. On a page 1000
            // high with lines of 20, baselines run from 20 to 980, which makes 49 lines, and the
            // next one opens a new page.
            if (y > pageHeight - lineHeight) {
                printer.newPage();
                y = lineHeight;
            }
            painter.drawText(0, y, line);
            y += lineHeight;
        }
    });
}

void CheckWindow::onExport() {
    if (!result_) {
        error(QStringLiteral("Önce kontrol edin; aktarılacak sonuç yok."));
        return;
    }
    const QString path =
        forms().saveFileName(this, QStringLiteral("Sonucu Dışa Aktar"),
                             QStringLiteral("kontrol.csv"), QStringLiteral("CSV (*.csv)"));
    // No name means the dialog was cancelled, which is no error.
    if (path.isEmpty())
        return;
    // The returned text is empty on success and otherwise gives the reason, which is shown behind
    // the path.
    const std::string failure = core::writeTextAt(localPath(path), reportCsv());
    if (!failure.empty())
        error(QStringLiteral("%1 yazılamadı: %2").arg(path, q(failure)));
}

} // namespace draws
