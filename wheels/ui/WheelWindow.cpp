/*
 * Builds the window that turns a pool of numbers and a guarantee into a system of columns, and
 * writes that system out. The controls are read into a checked request, a background search runs
 * on a copy of it, and its result lands in the table's model, which the write buttons and the cost
 * line then read. 6/49 and the other games take parallel paths: one fills the model's plain
 * columns and can use the bag and banko balls, the other fills its game columns and multiplies
 * them by the second-drum plays when written. At both ends of a search the model must be updated
 * before the buttons are, because their state depends on whether it holds columns.
 */
#include "wheels/ui/WheelWindow.h"

#include "runtime/Work.h"

#include "core/ColumnFile.h"
#include "runtime/Messages.h"
#include "runtime/TurkishNumbers.h"
#include "wheels/PoolText.h"
#include "wheels/SystemFiles.h"
#include "wheels/ui/WheelTexts.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace wheels {

namespace {

// Upper end of the accepted search time. The refusal message quotes the same constant, so the
// limit and its text change together.
constexpr int kMaxSeconds = 3600;

// Turns a list of balls, as the bag and the banko come, into a bit mask, so that pool and banko
// can be combined and subtracted with bit operations.
Mask maskOfBalls(std::span<const std::int16_t> balls) {
    return space::maskOf<std::int16_t>(balls);
}

} // namespace

// The initialisers lean on the order of the members in the class: game_ is set first, classic_ is
// worked out from the game, and guarantees_ then depends on classic_. The controls are created and
// filled first and connected near the end, so no slot runs while a label or button it writes to is
// still null.
WheelWindow::WheelWindow(core::Main& main, rt::Forms& forms, const games::Game& game)
    : rt::ToolWindow(forms), main_(main), game_(game), classic_(games::isSixOfFortyNine(game)),
      guarantees_(classic_
                      ? std::vector<Guarantee>(kOfferedGuarantees.begin(), kOfferedGuarantees.end())
                      : offeredGuarantees(game)),
      search_(std::make_unique<rt::Work>(forms, this)) {
    setToolTitle(kWheelCaption, QString::fromStdString(game.name));
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);

    auto* poolBox = new QGroupBox(QStringLiteral("Havuz"));
    auto* poolLayout = new QFormLayout(poolBox);
    bagPool = new QRadioButton(QStringLiteral("&Torbadaki toplar"));
    typedPool = new QRadioButton(QStringLiteral("&Yazılan sayılar:"));
    poolText = new QLineEdit;
    poolText->setPlaceholderText(QStringLiteral("ör. 1 5 12 17 23 28 31 36 40 44"));
    bagPool->setChecked(true);
    useBanko = new QCheckBox(QStringLiteral("&Banko toplar her kolonda"));
    poolLabel = new QLabel;
    poolLabel->setWordWrap(true);
    poolLayout->addRow(bagPool);
    if (classic_) {
        poolLayout->addRow(typedPool, poolText);
    } else {
        // Another game's pool is always typed: its field comes first, named by a label, not by a
        // choice of one.
        auto* typedLabel = new QLabel(typedPool->text());
        // The label takes over the radio button's text with its & shortcut, and the buddy makes
        // that shortcut move the focus to the field.
        typedLabel->setBuddy(poolText);
        poolLayout->addRow(typedLabel, poolText);
        // In this branch the radio button enters no layout, so it needs its parent set by hand.
        // The parent owns it, and sharing poolBox with bagPool makes the two exclusive, so
        // checking typedPool further down also unchecks bagPool.
        typedPool->setParent(poolBox);
    }
    poolLayout->addRow(useBanko);
    poolLayout->addRow(poolLabel);
    layout->addWidget(poolBox);
    if (!classic_) {
        bagPool->hide();
        useBanko->hide();
        typedPool->setChecked(true);
        typedPool->hide();
        poolText->setPlaceholderText(
            QStringLiteral("1 ile %1 arasında en çok 64 sayı").arg(game_.main.balls));
    }
    if (game_.hasSecondDrum()) {
        auto* secondBox =
            new QGroupBox(QStringLiteral("Oynanacak ikinci çekiliş sayıları (%1 / %2)")
                              .arg(game_.second.picks)
                              .arg(game_.second.balls));
        auto* grid = new QGridLayout(secondBox);
        // Ball b is stored at index b - 1, and tickedSecond() relies on that order for its bits.
        // The grid has ten boxes a row: ball 10 goes to row 0, column 9, and ball 11 to row 1,
        // column 0.
        for (int b = 1; b <= game_.second.balls; ++b) {
            auto* box = new QCheckBox(QString::number(b));
            box->setAccessibleName(QStringLiteral("İkinci çekiliş sayısı %1").arg(b));
            grid->addWidget(box, (b - 1) / 10, (b - 1) % 10);
            secondBalls.push_back(box);
            connect(box, &QCheckBox::toggled, this, &WheelWindow::updateCost);
        }
        layout->addWidget(secondBox);
    }

    auto* form = new QFormLayout;
    guaranteeBox = new QComboBox;
    // The entries follow the order of guarantees_, because the index of the chosen entry is later
    // used directly as an index into that vector.
    for (const Guarantee g : guarantees_)
        guaranteeBox->addItem(guaranteeText(g));
    secondsText = new QLineEdit(QStringLiteral("10"));
    secondsText->setMaxLength(6);
    boundLabel = new QLabel;
    form->addRow(QStringLiteral("&Garanti:"), guaranteeBox);
    form->addRow(QStringLiteral("&Süre (saniye):"), secondsText);
    form->addRow(boundLabel);
    layout->addLayout(form);

    auto* run = new QHBoxLayout;
    buildButton = new QPushButton(QStringLiteral("&Oluştur"));
    cancelButton = new QPushButton(QStringLiteral("İ&ptal"));
    progress = new QProgressBar;
    // The bar counts thousandths of the time limit; applyProgress() scales the elapsed time to
    // this range.
    progress->setRange(0, 1000);
    progress->setTextVisible(false);
    run->addWidget(buildButton);
    run->addWidget(progress, 1);
    run->addWidget(cancelButton);
    layout->addLayout(run);
    bestLabel = new QLabel;
    layout->addWidget(bestLabel);
    if (!classic_) {
        costLabel = new QLabel;
        costLabel->setWordWrap(true);
        layout->addWidget(costLabel);
    }

    table = new QTableView;
    if (!classic_)
        model_.setGameColumns({}, game_.main.picks); // the header has the game's columns at once
    table->setModel(&model_);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMinimumHeight(220);
    layout->addWidget(table, 1);

    auto* out = new QHBoxLayout;
    replaceButton = new QPushButton(QStringLiteral("&Listeye Yaz"));
    appendButton = new QPushButton(QStringLiteral("Listeye &Ekle"));
    csvButton = new QPushButton(QStringLiteral("&CSV Olarak Kaydet"));
    closeButton = new QPushButton(QStringLiteral("&Kapat"));
    out->addWidget(replaceButton);
    out->addWidget(appendButton);
    out->addWidget(csvButton);
    out->addStretch(1);
    out->addWidget(closeButton);
    layout->addLayout(out);
    // The CSV export reads system(), which is filled by 6/49 searches; another game's result goes
    // into the model's game columns instead.
    if (!classic_)
        csvButton->hide();
    setClient(client);
    setDefaultButton(buildButton);
    resize(560, 620);
    poolText->setAccessibleName(QStringLiteral("Havuzun sayıları"));
    guaranteeBox->setAccessibleName(QStringLiteral("Garanti"));
    secondsText->setAccessibleName(QStringLiteral("Arama süresi (saniye)"));
    progress->setAccessibleName(QStringLiteral("Arama ilerlemesi"));
    table->setAccessibleName(QStringLiteral("Bulunan sistemin kolonları"));

    connect(buildButton, &QPushButton::clicked, this, &WheelWindow::onBuild);
    connect(cancelButton, &QPushButton::clicked, this, &WheelWindow::onCancel);
    connect(replaceButton, &QPushButton::clicked, this, &WheelWindow::onReplace);
    connect(appendButton, &QPushButton::clicked, this, &WheelWindow::onAppend);
    connect(csvButton, &QPushButton::clicked, this, &WheelWindow::onCsv);
    connect(closeButton, &QPushButton::clicked, this, &WheelWindow::Unload);
    // One connection covers both radio buttons: they exclude each other, so a change of choice
    // toggles bagPool either way.
    connect(bagPool, &QRadioButton::toggled, this, &WheelWindow::updateBounds);
    // Typing a number selects the typed pool by itself. Clearing the field leaves the choice as it
    // is, but the bounds are still worked out again.
    connect(poolText, &QLineEdit::textChanged, this, [this] {
        if (!poolText->text().isEmpty())
            typedPool->setChecked(true);
        updateBounds();
    });
    connect(useBanko, &QCheckBox::toggled, this, &WheelWindow::updateBounds);
    // Connected after the box is filled: the first item added changes the index from -1 to 0, and
    // updateBounds() would then run before boundLabel exists.
    connect(guaranteeBox, &QComboBox::currentIndexChanged, this, &WheelWindow::updateBounds);

    // The tick is set for other games too, although their box is hidden. Code that reads it for
    // display must therefore check classic_ as well, as updateBounds() does.
    useBanko->setChecked(!main_.banko().empty());
    // The model is still empty here, so this leaves the write buttons and the cancel button off
    // and the inputs on.
    setSearching(false);
    updateBounds();
    updateCost();
}

// Defined here and not in the header, where rt::Work is just declared: the unique_ptr needs the
// complete type to delete it.
WheelWindow::~WheelWindow() = default;

bool WheelWindow::searching() const {
    return search_->busy();
}

void WheelWindow::Form_Activate() {
    // The bag or the banko balls may have changed in their editors meanwhile.
    if (!searching())
        updateBounds();
}

// Reads the 6/49 controls anew at each call, so the answer follows the present state of the bag,
// the banko and the fields. The reason is written to why when nothing is returned; a null why is
// pointed at a local string, so the code below can assign without testing.
std::optional<Problem> WheelWindow::problem(QString* why) const {
    QString ignored;
    if (why == nullptr)
        why = &ignored;
    Problem p;
    const Mask banko = useBanko->isChecked() ? maskOfBalls(main_.banko()) : 0;
    if (typedPool->isChecked()) {
        const ParsedBalls typed = parseBalls(poolText->text().toStdString(), p.game);
        if (!typed.bad.empty()) {
            *why = badBallText(typed.bad, p.game);
            return std::nullopt;
        }
        p.pool = typed.balls;
    } else {
        // An empty bag stands for all the balls of the game, not for an empty pool.
        p.pool = main_.bag().empty() ? space::fullMask(p.game) : maskOfBalls(main_.bag());
    }
    // A ball that is in every column as banko must not be counted in the pool as well. With 1, 5
    // and 12 in the bag and 5 as banko, the pool becomes 1 and 12.
    p.pool &= ~banko;
    p.banko = banko;
    // currentIndex() is -1 when nothing is selected; the clamp then takes the first guarantee
    // instead of indexing out of range.
    p.guarantee = guarantees_[static_cast<std::size_t>(std::max(0, guaranteeBox->currentIndex()))];
    // The check comes last because it judges the finished combination: the pool without the banko,
    // the banko and the guarantee together.
    if (const auto refusal = refusalOf(p)) {
        *why = refusalText(*refusal, p);
        return std::nullopt;
    }
    return p;
}

// The counterpart of problem() for the other games: the pool comes from the typed text alone, and
// neither the bag nor the banko is looked at. An unreadable piece is reported before the game's
// own check runs.
std::optional<WheelWindow::GameRequest> WheelWindow::gameRequest(QString* why) const {
    QString ignored;
    if (why == nullptr)
        why = &ignored;
    const ParsedGameBalls typed = parseGameBalls(poolText->text().toStdString(), game_.main.balls);
    if (!typed.bad.empty()) {
        *why = badBallText(typed.bad, {game_.main.balls, game_.main.picks});
        return std::nullopt;
    }
    // The list of guarantees offered for a game may be empty, and then even index 0 would be out
    // of range. A default Guarantee takes its place and goes through the same check below.
    const GameRequest request{
        typed.balls,
        guarantees_.empty()
            ? Guarantee{}
            : guarantees_[static_cast<std::size_t>(std::max(0, guaranteeBox->currentIndex()))]};
    if (const std::string p = gameSearchProblem(game_, request.pool, request.guarantee);
        !p.empty()) {
        *why = QString::fromStdString(p);
        return std::nullopt;
    }
    return request;
}

// Brings both kinds of game to one Problem, from which the pool size, the bound and the full
// system's size are shown. If there is none, the label gives the reason instead. The build button
// stays enabled outside a search even then, and pressing it shows the reason as a message.
void WheelWindow::updateBounds() {
    QString why;
    std::optional<Problem> p;
    if (classic_) {
        p = problem(&why);
    } else if (const auto request = gameRequest(&why)) {
        p = positionsProblem(game_, request->pool, request->guarantee);
    }
    // For another game the hidden box may be ticked, so without the classic_ test the label would
    // list banko balls that play no part in its search.
    const Mask banko = classic_ && useBanko->isChecked() ? maskOfBalls(main_.banko()) : 0;
    poolLabel->setText(banko == 0 ? QString() : QStringLiteral("Banko: %1").arg(ballsQText(banko)));
    if (!p) {
        boundLabel->setText(why);
        buildButton->setEnabled(!searching());
        return;
    }
    boundLabel->setText(
        QStringLiteral("Havuz %1 sayı. Alt sınır: %2 kolon%3. Tam sistem: %4 kolon.")
            .arg(p->poolSize())
            .arg(countText(lowerBound(*p)))
            .arg(boundIsSchoenheim(*p) ? QStringLiteral(" (Schönheim)") : QString())
            .arg(countText(fullSystemSize(*p))));
}

// Switches the window between searching and idle. The state comes from the argument, but the write
// buttons also depend on the model, so a new result must be in the model before this is called
// with false.
void WheelWindow::setSearching(bool on) {
    buildButton->setEnabled(!on);
    cancelButton->setEnabled(on);
    const bool haveSystem = !on && (!model_.columns().empty() || !model_.gameColumns().empty());
    replaceButton->setEnabled(haveSystem);
    appendButton->setEnabled(haveSystem);
    csvButton->setEnabled(haveSystem);
    // The inputs are locked during a run so that they still describe it when the result arrives;
    // applyResult() reads the guarantee back from them. The second-drum boxes stay usable, since
    // they affect the cost and the written columns but not the search.
    for (QWidget* w : std::initializer_list<QWidget*>{bagPool, typedPool, poolText, useBanko,
                                                      guaranteeBox, secondsText})
        w->setEnabled(!on);
}

void WheelWindow::refuse(const QString& text) {
    rt::tell(*this, text, rt::Icon::Exclamation, rt::kWarningTitle);
}

// Reads the time limit, and on bad input shows the message itself, so callers just stop when
// nothing is returned. Both decimal signs are accepted: "2,5" becomes 2.5 and then 2500
// milliseconds.
std::optional<SearchOptions> WheelWindow::searchOptions() {
    bool ok = false;
    const double seconds =
        secondsText->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !(seconds >= 0.1) || seconds > kMaxSeconds) {
        refuse(QStringLiteral("Süre 0,1 ile %1 saniye arasında olmalı!").arg(kMaxSeconds));
        secondsText->setFocus();
        return std::nullopt;
    }
    SearchOptions options;
    options.timeLimit = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    // A seed of 0 means a new one is drawn for the run, and any other value is used as it stands.
    // A draw of 0.5 gives 2,000,000,001; the added 1 keeps a draw of 0 from giving seed 0.
    options.seed = seed != 0 ? seed : static_cast<std::uint64_t>(forms().random().next() * 4e9) + 1;
    return options;
}

// Checks the request first and the time limit second, so the user gets one message at a time. A
// call during a running search does nothing.
void WheelWindow::onBuild() {
    if (searching())
        return;
    QString why;
    if (!classic_) {
        // Just the check is wanted here; buildGame() reads the request again for its own use.
        if (!gameRequest(&why)) {
            refuse(why);
            return;
        }
        if (const auto options = searchOptions())
            buildGame(*options);
        return;
    }
    const auto p = problem(&why);
    if (!p) {
        refuse(why);
        return;
    }
    const auto chosen = searchOptions();
    if (!chosen)
        return;
    const SearchOptions options = *chosen;
    // The old system is removed before the run starts, so a search that finds nothing cannot leave
    // earlier columns in the table.
    model_.setColumns({});
    progress->setValue(0);
    bestLabel->setText(QStringLiteral("Aranıyor..."));
    setSearching(true);
    const std::chrono::milliseconds limit = options.timeLimit;
    // The search works on its own copies of the problem and options and does not touch the window.
    // The two callbacks do change widgets, so they have to run on the GUI thread.
    search_->start<SearchResult, SearchProgress>(
        {},
        [problem = *p, options](std::stop_token stop,
                                const rt::Work::Progress<SearchProgress>& report) {
            return searchSystem(problem, options, stop, report);
        },
        [this](rt::WorkResult<SearchResult> result) {
            // A run without a value is treated as an empty result, so the window still leaves its
            // searching state. The failure message follows once the controls are usable again.
            applyResult(result.value ? *result.value : SearchResult{});
            if (!result.failure.isEmpty())
                rt::tell(*this, QStringLiteral("Arama tamamlanamadı.\r%1").arg(result.failure),
                         rt::Icon::Exclamation, rt::kErrorTitle);
        },
        [this, limit](const SearchProgress& at) { applyProgress(at, limit); });
}

// Just asks the search to stop. The controls stay locked until the result callback arrives, which
// shows whatever columns the search returned.
void WheelWindow::onCancel() {
    search_->cancel();
}

// Reports that arrive when no search is running are dropped, so they cannot overwrite the final
// text and bar.
void WheelWindow::applyProgress(const SearchProgress& at, std::chrono::milliseconds limit) {
    if (!searching())
        return;
    // Elapsed time as thousandths of the limit: 2500 ms of 10000 ms gives 250. The minimum holds
    // the bar at its end when a search runs over, and the maximum rules out a division by zero.
    progress->setValue(static_cast<int>(std::min<std::int64_t>(
        1000, at.elapsed.count() * 1000 / std::max<std::int64_t>(1, limit.count()))));
    if (at.bestSize > 0)
        bestLabel->setText(
            QStringLiteral("En iyi: %1 kolon (%2)")
                .arg(rt::integerText(static_cast<std::uint64_t>(at.bestSize)),
                     rt::secondsText(static_cast<double>(at.elapsed.count()) / 1000.0)));
}

// The bar is filled even if the search ended early at the bound or by a cancel. The columns go
// into the model before setSearching(false), which looks there to decide on the write buttons.
void WheelWindow::applyResult(const SearchResult& result) {
    progress->setValue(1000);
    model_.setColumns(result.columns);
    setSearching(false);
    const auto p = problem(nullptr);
    showFound(result.columns.size(), result.reachedBound, result.cancelled,
              p ? std::optional(p->guarantee) : std::nullopt);
}

// The closing message for both kinds of search. If a run both reached the bound and was cancelled,
// the bound is what is mentioned. The signal comes last, when the model and the buttons already
// show the result.
void WheelWindow::showFound(std::size_t columns, bool reachedBound, bool cancelled,
                            std::optional<Guarantee> g) {
    if (columns == 0) {
        bestLabel->setText(QStringLiteral("Sistem bulunamadı."));
    } else {
        const QString how = reachedBound ? QStringLiteral(", alt sınıra ulaşıldı")
                            : cancelled  ? QStringLiteral(", iptal edildi")
                                         : QString();
        bestLabel->setText(QStringLiteral("%1 kolon, doğrulandı: her durumda %2%3.")
                               .arg(rt::integerText(columns))
                               .arg(g ? guaranteeText(*g) : QString())
                               .arg(how));
    }
    emit searchFinished();
}

// Returns true when the write succeeded, and otherwise shows the reason, so callers can simply
// return. The room goes into the message text and does not limit the write here.
bool WheelWindow::reportWrite(const WriteResult& result, std::int64_t room) {
    if (result.outcome == WriteOutcome::Written)
        return true;
    rt::tell(*this, rt::failureText(result, writeFailureText(result.outcome, room)));
    return false;
}

// Asks for confirmation when the list already has columns; an empty list is written without a
// question. Another game is handed to writeGame(), which makes its own checks.
void WheelWindow::onReplace() {
    if (!classic_) {
        writeGame(games::ListWrite::Replace);
        return;
    }
    if (system().empty() || searching())
        return;
    if (listColumns(forms().files()) > 0 &&
        !rt::ask(*this, QStringLiteral("Mevcut kombinasyon listesini yenisi ile "
                                       "değiştirmek istiyormusunuz?")))
        return;
    if (!reportWrite(replaceList(forms().files(), system()), kMaxListColumns))
        return;
    forms().beep();
    forms().msgBox(this,
                   QStringLiteral("%1 kolon 'VELOKRAN.LST' dosyasına kayıtlandı.")
                       .arg(rt::integerText(system().size())),
                   rt::Buttons::Ok, rt::Icon::None, rt::kProgramTitle);
}

void WheelWindow::onAppend() {
    if (!classic_) {
        writeGame(games::ListWrite::Append);
        return;
    }
    if (system().empty() || searching())
        return;
    // The room left is measured before the write, for the message if it fails. A list already at
    // or past the limit gives 0 and not a negative number.
    const std::int64_t room =
        std::max<std::int64_t>(0, kMaxListColumns - listColumns(forms().files()));
    if (!reportWrite(appendToList(forms().files(), system()), room))
        return;
    forms().beep();
    forms().msgBox(this,
                   QStringLiteral("%1 kolon 'VELOKRAN.LST' dosyasına eklendi.")
                       .arg(rt::integerText(system().size())),
                   rt::Buttons::Ok, rt::Icon::None, rt::kProgramTitle);
}

void WheelWindow::onCsv() {
    if (system().empty() || searching())
        return;
    const QString path =
        forms().saveFileName(this, QStringLiteral("Sistemi CSV olarak kaydet"),
                             QStringLiteral("sistem.csv"), QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled, so nothing is written or reported.
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // The chosen path is split: its folder becomes the file system's root and the bare file name
    // is passed to the export.
    rt::DiskFileSystem folder(info.absolutePath().toStdString());
    if (!reportWrite(exportCsv(folder, info.fileName().toStdString(), system()), 0))
        return;
    forms().msgBox(this,
                   QStringLiteral("%1 kolon '%2' dosyasına yazıldı.")
                       .arg(rt::integerText(system().size()), info.fileName()),
                   rt::Buttons::Ok, rt::Icon::None, rt::kProgramTitle);
}

// Must be called after gameRequest() has succeeded, as onBuild() ensures, because the request is
// dereferenced without a test.
void WheelWindow::buildGame(const SearchOptions& options) {
    const auto request = gameRequest(nullptr);
    model_.setGameColumns({}, game_.main.picks);
    progress->setValue(0);
    bestLabel->setText(QStringLiteral("Aranıyor..."));
    // Runs after the model is cleared, so the price of the previous system does not stay on screen
    // during the new search.
    updateCost();
    setSearching(true);
    const std::chrono::milliseconds limit = options.timeLimit;
    search_->start<GameSearchResult, SearchProgress>(
        {},
        [game = game_, request = *request,
         options](std::stop_token stop, const rt::Work::Progress<SearchProgress>& report) {
            return searchGameSystem(game, request.pool, request.guarantee, options, stop, report);
        },
        [this, g = request->guarantee](rt::WorkResult<GameSearchResult> result) {
            const GameSearchResult found = result.value ? *result.value : GameSearchResult{};
            progress->setValue(1000);
            // The columns come first: both setSearching() and updateCost() read them from the
            // model.
            model_.setGameColumns(found.columns, game_.main.picks);
            setSearching(false);
            updateCost();
            showFound(found.columns.size(), found.reachedBound, found.cancelled, g);
            if (!result.failure.isEmpty())
                rt::tell(*this, QStringLiteral("Arama tamamlanamadı.\r%1").arg(result.failure),
                         rt::Icon::Exclamation, rt::kErrorTitle);
        },
        [this, limit](const SearchProgress& at) { applyProgress(at, limit); });
}

// Balls 1 and 3 ticked give binary 101, that is 5. With no boxes, as for a game without a second
// drum, the result is 0. The 64-bit mask has room for 64 boxes at most.
std::uint64_t WheelWindow::tickedSecond() const {
    std::uint64_t ticked = 0;
    for (std::size_t i = 0; i < secondBalls.size(); ++i)
        if (secondBalls[i]->isChecked())
            ticked |= std::uint64_t{1} << i;
    return ticked;
}

// Combines the main columns found with the plays that the ticked second-drum numbers allow. It is
// worked out on demand, so ticks changed after the search count at once, without a new search.
std::vector<games::Column> WheelWindow::playedSystem() const {
    const std::vector<std::uint64_t> plays = secondDrumPlays(game_, tickedSecond());
    return playedColumns(gameSystem(), plays);
}

// There is no cost label for 6/49, and the constructor calls this for every game, hence the null
// test. Too few second-drum numbers are reported first, even before a system exists; with enough
// ticked and no system, the label is blank.
void WheelWindow::updateCost() {
    if (costLabel == nullptr)
        return;
    const std::size_t plays = secondDrumPlays(game_, tickedSecond()).size();
    if (plays == 0) {
        costLabel->setText(QStringLiteral("İkinci çekilişten oynanacak en az %1 sayı seçin.")
                               .arg(game_.second.picks));
        return;
    }
    if (gameSystem().empty()) {
        costLabel->clear();
        return;
    }
    // The price is in kuruş and is divided by 100 for the money text. With 12 columns, 3 plays and
    // a price of 1000 kuruş, 36 columns cost 360 lira.
    const std::uint64_t columns = gameSystem().size() * plays;
    const QString money =
        rt::moneyText(static_cast<double>(columns) * static_cast<double>(game_.priceKurus) / 100.0);
    costLabel->setText(
        game_.hasSecondDrum()
            ? QStringLiteral("Maliyet: %1 kolon × %2 ikinci çekiliş seçimi = %3 kolon, %4")
                  .arg(rt::integerText(gameSystem().size()), rt::integerText(plays),
                       rt::integerText(columns), money)
            : QStringLiteral("Maliyet: %1 kolon, %2").arg(rt::integerText(columns), money));
}

// Writes another game's system to that game's own list, always after a question, unlike the 6/49
// path. The main system is checked first, so an empty product afterwards is reported as too few
// second-drum numbers.
void WheelWindow::writeGame(games::ListWrite how) {
    if (gameSystem().empty() || searching())
        return;
    const std::vector<games::Column> columns = playedSystem();
    if (columns.empty()) {
        refuse(QStringLiteral("İkinci çekilişten oynanacak en az %1 sayı seçin!")
                   .arg(game_.second.picks));
        return;
    }
    const QString file = QString::fromStdString(games::listFileName(game_));
    const games::ListRead old = games::readList(forms().files(), game_);
    // The questions and the closing message count the columns as played, not the main columns in
    // the table: 12 main columns with 3 plays are announced as 36.
    const QString count = rt::integerText(columns.size());
    QString question;
    if (how == games::ListWrite::Append)
        question =
            QStringLiteral("Sistemin %1 kolonu '%2' listesine eklensin mi?").arg(count, file);
    else if (!old.columns.empty())
        question = QStringLiteral("'%1' listesindeki %2 kolonun yerine sistemin %3 kolonu "
                                  "yazılsın mı? Eski liste '%4' olarak saklanır.")
                       .arg(file, rt::integerText(old.columns.size()), count,
                            QString::fromStdString(games::listBackupName(game_)));
    else
        question =
            QStringLiteral("Sistemin %1 kolonu '%2' listesine yazılsın mı?").arg(count, file);
    if (!rt::ask(*this, question))
        return;
    // An empty string means success. On an error its text is shown and the success message is
    // skipped.
    if (const std::string error = games::writeList(forms().files(), game_, columns, how);
        !error.empty()) {
        rt::tell(*this, QString::fromStdString(error));
        return;
    }
    forms().beep();
    forms().msgBox(this,
                   (how == games::ListWrite::Append
                        ? QStringLiteral("%1 kolon '%2' dosyasına eklendi.")
                        : QStringLiteral("%1 kolon '%2' dosyasına kayıtlandı."))
                       .arg(count, file),
                   rt::Buttons::Ok, rt::Icon::None, rt::kProgramTitle);
}

} // namespace wheels
