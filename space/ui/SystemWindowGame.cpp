// The system window on a game other than 6 of 49: the bag and banko from the window's own grid
// of the game's numbers, the count on games::Space, and the commands that write the game's list.
// The columns to write are drawn from the counted space (all of them for "Tümünü Listeye Yaz"),
// so nothing is listed beyond what goes into the file, which holds at most 32,767 columns.
#include "space/ui/SystemWindow.h"

#include "runtime/Work.h"

#include "space/ui/GameFields.h"
#include "space/ui/NumberGrid.h"
#include "space/ui/Numbers.h"
#include "space/ui/SumHistogram.h"

#include "core/ColumnFile.h"
#include "runtime/Forms.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace space_ui {

namespace {

// Turns the window's fields into a games::Filters, counts with them on a worker and keeps the
// result in gameCurrent_, from which the write commands work. readFilters feeds recountGame; when
// its worker ends, applyGameCount stores the count together with its filters and its space. The
// commands hold on to that shared result, check the list, its length and the disk on the window's
// thread, and hand runWrite a job that does the slow part. writing_ keeps a second command from
// starting meanwhile. Problems travel as text: an empty string means that there is none.
QString str(std::int64_t n) {
    return QString::fromStdString(rt::str(static_cast<long long>(n)));
}

// Builds a WriteResult in one expression for the jobs below. The reason matters for a refusal;
// records and removed are the numbers the closing message quotes after a success.
space::WriteResult ended(space::WriteOutcome outcome, std::string reason = {},
                         std::int64_t records = 0, std::int64_t removed = 0) {
    space::WriteResult r;
    r.outcome = outcome;
    r.reason = std::move(reason);
    r.records = records;
    r.removed = removed;
    return r;
}

// The jobs return this when progress answers false, and they do so before touching the list, so
// reportWrite can tell the user that the list stayed as it was.
space::WriteResult cancelled() {
    return ended(space::WriteOutcome::Cancelled);
}

// Draws k columns of those the space leaves and writes them, in the list's order, to the game's
// list. Any refusal (of the pick or of the list) comes back as a reason the window shows whole.
space::WriteResult pickAndWrite(rt::FileSystem& files, const games::Game& game, games::Space& space,
                                std::uint64_t k, std::uint64_t seed, games::ListWrite how,
                                const space::WriteProgress& progress) {
    // progress both moves the bar and answers false once the user has cancelled. The steps are 0
    // of 2 before the draw, 1 of 2 before the write and 2 of 2 after it.
    if (!progress(0, 2))
        return cancelled();
    // The generator is built here from the seed, so the draw does not use the window's own
    // generator from the worker thread.
    std::mt19937_64 random(seed);
    std::string error;
    std::vector<games::Column> columns = space.pick(k, random, error);
    // pick reports trouble through error, so the columns must not be used before this test.
    // Damaged is the outcome for which reportWrite shows the reason given here; for Failed and
    // BackupFailed it starts from texts of its own.
    if (!error.empty())
        return ended(space::WriteOutcome::Damaged, error);
    sortColumns(game, columns);
    // This is the last chance to cancel: after it the list is written in one call.
    if (!progress(1, 2))
        return cancelled();
    if (std::string failed = games::writeList(files, game, columns, how); !failed.empty())
        return ended(space::WriteOutcome::Damaged, std::move(failed));
    // The answer is ignored because the list is already written; a cancel that arrives now must
    // still end as Written.
    progress(2, 2);
    return ended(space::WriteOutcome::Written, {}, static_cast<std::int64_t>(columns.size()));
}

} // namespace

QString SystemWindow::listName() const {
    return QString::fromStdString(games::listFileName(game_));
}

QString SystemWindow::backupName() const {
    return QString::fromStdString(games::listBackupName(game_));
}

// The size of a list holding this many records. withHeader counts for the other games alone:
// roomFor passes false when it appends to a list that already has bytes, so that the header is not
// counted twice.
std::int64_t SystemWindow::listBytes(std::int64_t records, bool withHeader) const {
    if (classic_)
        return space::listBytes(records);
    return records * games::recordSize(game_) + (withHeader ? games::kListHeaderSize : 0);
}

// Builds the number box and wires it. The box comes back without a parent, so the caller has to
// place it; the widgets inside belong to it through its layout. secondGrid stays null for a game
// with one drum, and readFilters relies on that.
QWidget* SystemWindow::buildNumbers() {
    auto* box = new QGroupBox(QStringLiteral("Sayılar (1-%1)").arg(game_.main.balls));
    auto* layout = new QVBoxLayout(box);
    auto* how = new QLabel(QStringLiteral("Bir tıklama torbaya koyar, ikincisi banko yapar, "
                                          "üçüncüsü çıkarır. Torba boşsa bütün sayılar."));
    how->setWordWrap(true);
    layout->addWidget(how);
    mainGrid = new NumberGrid(game_.main.balls, 10);
    mainGrid->setAccessibleName(QStringLiteral("Torba ve banko sayıları"));
    layout->addWidget(mainGrid);
    std::vector<NumberGrid*> grids{mainGrid};
    if (game_.hasSecondDrum()) {
        auto* label = new QLabel(QStringLiteral("Ek küre (1-%1):").arg(game_.second.balls));
        layout->addWidget(label);
        secondGrid = new NumberGrid(game_.second.balls, 10);
        secondGrid->setAccessibleName(QStringLiteral("Ek kürenin torba ve banko sayıları"));
        layout->addWidget(secondGrid);
        grids.push_back(secondGrid);
    }
    auto* clear = new QPushButton(QStringLiteral("Seçimi Temizle"));
    layout->addWidget(clear, 0, Qt::AlignLeft);
    layout->addStretch();
    for (NumberGrid* grid : grids) {
        // A click on a number changes both the selection text and the filters, so each grid's
        // change refreshes the label and starts a new count.
        connect(grid, &NumberGrid::changed, this, [this] {
            showSelection();
            recount();
        });
        // One button clears the grids together, because it is connected to each of them.
        connect(clear, &QPushButton::clicked, grid, &NumberGrid::clear);
    }
    return box;
}

// Switches off the fields that make no sense for this game and gives the reason as their tooltip.
// This also changes the count: readFilters takes a disabled pair, run, decade, digit or low field
// as no limit, so enabling one elsewhere would bring its filter back.
void SystemWindow::disableUnfit() {
    const auto off = [this](std::initializer_list<QWidget*> widgets, GameFilter filter) {
        const std::string why = unfitReason(game_, filter);
        // An empty reason means that the filter fits the game, and its fields are left as they
        // are.
        if (why.empty())
            return;
        for (QWidget* w : widgets) {
            w->setEnabled(false);
            w->setToolTip(QString::fromStdString(why));
        }
    };
    off({txtUnwantedPair, txtWantedPairs}, GameFilter::Pairs);
    off({cboRuns, spnRuns}, GameFilter::Runs);
    off({spnDecade}, GameFilter::Decades);
    off({spnDigit}, GameFilter::Digits);
    off({spnLowMin, spnLowMax}, GameFilter::Low);
    chkNotInSaved->setEnabled(false);
    chkNotInSaved->setToolTip(
        QStringLiteral("VELOKRAN.RND yalnız Sayısal Loto 6/49 kolonlarını tutar."));
}

// Reads the past draws again and notes why there are none. The note doubles as a flag: while it is
// not empty, readFilters leaves the draw filter out even if its box is ticked.
void SystemWindow::refreshGameDraws() {
    gameDraws_.clear();
    gameDrawsUnavailable_.clear();
    if (!gameDrawsSource_)
        gameDrawsUnavailable_ = QStringLiteral("Geçmiş çekilişler bu pencereye verilmedi.");
    else if (gameDraws_ = gameDrawsSource_(); gameDraws_.empty())
        gameDrawsUnavailable_ = QStringLiteral("%1 arşivinde çekiliş yok.")
                                    .arg(QString::fromStdString(games::archiveFileName(game_)));
}

// Reads all the fields into one Filters, or returns nothing with the problem in words. problem
// must come in empty: text already in it would be kept and would make the reading fail. Reading
// goes on after a mistake with harmless empty values, and the test at the end decides.
std::optional<games::Filters> SystemWindow::readFilters(QString& problem) const {
    const int balls = game_.main.balls;
    const int picks = game_.main.picks;
    // Keeps the first text it is given, so the user is told about the earliest field that is wrong
    // rather than the last.
    const auto fail = [&](const QString& text) {
        if (problem.isEmpty())
            problem = text;
    };
    const auto unread = [&](const QString& name, const std::string& bad) {
        fail(QStringLiteral("%1 okunamadı: \"%2\" (bu oyunun sayıları 1-%3)")
                 .arg(name, QString::fromStdString(bad))
                 .arg(balls));
    };
    // An unreadable field yields an empty mask after the problem is noted, so the lines that
    // combine the masks need no test of their own.
    const auto numbers = [&](QLineEdit* field, const QString& name) {
        std::string bad;
        const auto read = readNumbers(field->text().toStdString(), balls, bad);
        if (!read)
            unread(name, bad);
        return read.value_or(games::Mask{});
    };
    const auto pairs = [&](QLineEdit* field, const QString& name) {
        std::string bad;
        // A pair field that disableUnfit switched off counts as empty, whatever text it holds.
        if (!field->isEnabled())
            return std::vector<std::pair<int, int>>{};
        auto read = readPairs(field->text().toStdString(), balls, bad);
        if (!read)
            unread(name, bad);
        return read.value_or(std::vector<std::pair<int, int>>{});
    };

    games::Filters f;
    f.allowed = mainGrid->allowed();
    f.required = mainGrid->banko();
    // The bag is measured as it was clicked, before the unwanted numbers are taken out further
    // down. For a game that picks 6, a bag of 5 balls stops here, and so do 7 bankos in the next
    // test.
    if (f.allowed.count() < picks)
        fail(QStringLiteral("En az %1 top seçmiş olmanız gerekiyor!").arg(picks));
    if (f.required.count() > picks)
        fail(QStringLiteral("En çok %1 banko top seçebilirsiniz.").arg(picks));
    if (secondGrid != nullptr) {
        const int secondPicks = game_.second.picks;
        // The second drum's balls are kept as one word of bits, the lo part of the grid's mask,
        // and popcount gives how many are set.
        f.secondAllowed = secondGrid->allowed().lo;
        f.secondRequired = secondGrid->banko().lo;
        if (std::popcount(f.secondAllowed) < secondPicks)
            fail(QStringLiteral("Ek küreden en az %1 top seçmiş olmanız gerekiyor!")
                     .arg(secondPicks));
        if (std::popcount(f.secondRequired) > secondPicks)
            fail(QStringLiteral("Ek küreden en çok %1 banko top seçebilirsiniz.").arg(secondPicks));
    }
    // The unwanted numbers are cleared from the bag by masking with their complement: a bag of 1
    // to 10 with 3 and 4 unwanted leaves eight balls. An empty field clears nothing.
    f.allowed &= ~numbers(txtUnwanted, QStringLiteral("İstenmeyen sayılar"));
    f.wantedAny = numbers(txtWanted, QStringLiteral("İstenen sayılar"));
    const auto unwantedPair = pairs(txtUnwantedPair, QStringLiteral("İstenmeyen ikili"));
    // The pair reader can return several pairs, but this field stands for a single one. With 7 and
    // 12 typed, atMostOne becomes the mask holding both balls; with nothing typed it keeps its
    // default.
    if (unwantedPair.size() > 1)
        fail(QStringLiteral("İstenmeyen ikili tek bir ikili olmalı: \"%1\"")
                 .arg(txtUnwantedPair->text().trimmed()));
    else if (unwantedPair.size() == 1)
        f.atMostOne =
            games::Mask::ball(unwantedPair[0].first) | games::Mask::ball(unwantedPair[0].second);
    f.wantedPairs = pairs(txtWantedPairs, QStringLiteral("İstenen ikililer"));

    // readShape reads all the shape fields, fit or not, and the tests below copy only what this
    // game can use. A limit that is skipped keeps the default of Filters.
    const ShapeFields shape = readShape(problem);
    f.sum = shape.sum;
    f.odd = shape.odd;
    if (spnLowMin->isEnabled())
        f.low = shape.low;
    if (cboRuns->isEnabled()) {
        f.runLimit = shape.runLimit;
        f.runMax = shape.runMax;
    }
    if (spnDecade->isEnabled())
        f.perDecadeMax = shape.perDecadeMax;
    if (spnDigit->isEnabled())
        f.perDigitMax = shape.perDigitMax;
    if (chkDraws->isChecked() && gameDrawsUnavailable_.isEmpty()) {
        // The field may ask for more draws than there are, so the number is capped: 50 asked of 20
        // draws gives 20. Since the draws come newest first, the front of the vector holds the
        // latest ones.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(spnDrawCount->value()),
                                             gameDraws_.size());
        f.draws.assign(gameDraws_.begin(), gameDraws_.begin() + static_cast<std::ptrdiff_t>(n));
        f.sharedWithDraw = spnShared->value();
    }
    // gameListed_ is set only while the box that leaves out the list's columns is ticked and its
    // file was read.
    if (gameListed_)
        f.listed = *gameListed_;
    // Tested once at the end, so that it covers readShape's problems as well as those noted here.
    if (!problem.isEmpty())
        return std::nullopt;
    return f;
}

// Starts a count for the fields as they are now. beginCount comes first because it stops the count
// still running, even when the new fields cannot be read and nothing is started in its place.
void SystemWindow::recountGame() {
    QString problem;
    auto filters = readFilters(problem);
    if (!beginCount(filters.has_value(), problem))
        return;
    using Counted = std::shared_ptr<const GameCount>;
    count_->start<Counted>(
        {},
        [this, f = std::move(*filters)](std::stop_token stop, const rt::Work::Progress<double>&) {
            // games::Space takes a plain atomic flag, while the worker is stopped through a stop
            // token; the callback joins the two. If the stop was asked for before this line, the
            // callback runs at once. cancel is declared first so that it outlives the callback
            // that writes to it.
            std::atomic<bool> cancel{false};
            const std::stop_callback onStop(stop, [&cancel] { cancel = true; });
            auto space = std::make_shared<games::Space>(game_, f);
            games::SpaceCount counted = space->count(&cancel);
            // A stopped count may be partial, so it is dropped: the null pointer tells the handler
            // below that there is nothing to show.
            if (cancel)
                return Counted{};
            // The space is kept with the count so that a later write can draw from it without
            // building it again. The filters are kept too, because appending builds a second space
            // from them with the list's columns added.
            return std::make_shared<const GameCount>(
                GameCount{.filters = f, .space = std::move(space), .count = std::move(counted)});
        },
        [this](rt::WorkResult<Counted> result) {
            // Four endings are told apart: a good count, a count with an error text, a failed
            // worker, and a cancelled one, which changes nothing on screen and emits no signal.
            // The good count returns early because applyGameCount emits countShown itself.
            if (result.done() && *result.value) {
                if ((*result.value)->count.error.empty()) {
                    applyGameCount(std::move(*result.value));
                    return;
                }
                showProblem(QString::fromStdString((*result.value)->count.error));
            } else if (!result.failure.isEmpty()) {
                showProblem(result.failure);
            } else {
                return;
            }
            emit countShown();
        });
}

// Shows a finished count and makes it the one that the commands work on. Must be given a non-null
// result without an error; recountGame tests both.
void SystemWindow::applyGameCount(std::shared_ptr<const GameCount> counted) {
    current_.reset();
    gameCurrent_ = std::move(counted);
    const games::SpaceCount& c = gameCurrent_->count;
    lblCount->setText(QStringLiteral("Kalan kolon: %1").arg(thousands(c.count)));
    const int highest = highestSum(game_.main.balls, game_.main.picks);
    std::vector<space::Rank> sums(c.sums.begin(), c.sums.end());
    // The histogram is given a value for each sum up to the highest, so index highest must exist.
    // If highest is 240, a vector of 240 entries is one short and grows to 241, the new entries
    // being zero.
    if (sums.size() <= static_cast<std::size_t>(highest))
        sums.resize(static_cast<std::size_t>(highest) + 1, 0);
    histogram->setSums(std::move(sums), lowestSum(game_.main.picks), highest);
    showCost();
    // With no column left there is nothing to write, draw or append. The repeats button is not
    // among these, since it works on the list and needs no count.
    for (QPushButton* b : {cmdWriteAll, cmdRandom, cmdAppend})
        b->setEnabled(c.count > 0);
    emit countShown();
}

// Loads or drops the list's columns for the filter that leaves them out, then recounts. The old
// columns are dropped first, so unticking the box and failing to read the file both end with no
// such filter.
void SystemWindow::gameExclusionToggled() {
    gameListed_.reset();
    if (chkNotInList->isChecked()) {
        games::ListRead read = games::readList(forms().files(), game_);
        if (!read.ok()) {
            forms().beep();
            forms().msgBox(this,
                           QString::fromStdString(read.error) +
                               QStringLiteral(" Bu dosya kullanılmayacak."),
                           rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
            // The signal is blocked while the box is unticked, or this method would be entered
            // again and count twice.
            const QSignalBlocker quiet(chkNotInList);
            chkNotInList->setChecked(false);
        } else {
            gameListed_ =
                std::make_shared<const std::vector<games::Column>>(std::move(read.columns));
        }
    }
    recount();
}

// Reads the list for a command that is about to change it; nothing comes back once the user has
// been told of a problem. A torn file is refused here, whereas gameExclusionToggled, which only
// reads the list, tests ok() alone.
std::optional<games::ListRead> SystemWindow::readGameList() {
    games::ListRead read = games::readList(forms().files(), game_);
    QString problem;
    if (!read.ok())
        problem = QString::fromStdString(read.error);
    else if (read.torn)
        problem = QString::fromStdString(core::tornFileText(games::listFileName(game_)));
    if (problem.isEmpty())
        return read;
    forms().beep();
    forms().msgBox(this, problem + QStringLiteral(" Liste değiştirilmedi."), rt::Buttons::Ok,
                   rt::Icon::Exclamation, rt::kErrorTitle);
    return std::nullopt;
}

// Tells the user that the list would be too long and returns false on every path, so
// confirmLongList can hand the answer straight on. listAfter is used in the text for an append
// alone.
bool SystemWindow::refuseLongGameList(std::int64_t records, std::int64_t listAfter, bool adding) {
    const QString most = thousands(static_cast<std::uint64_t>(core::kMaxListColumns));
    const QString text =
        adding ? QStringLiteral("%1 kolon eklenemez: %2 listesi en çok %3 kolon tutar, "
                                "eklenince %4 kolon olurdu.")
                     .arg(thousands(static_cast<std::uint64_t>(records)), listName(), most,
                          thousands(static_cast<std::uint64_t>(listAfter)))
               : QStringLiteral("%1 kolon yazılamaz: %2 listesi en çok %3 kolon tutar. "
                                "Filtrelerle kolonları azaltın ya da rastgele seçin.")
                     .arg(thousands(static_cast<std::uint64_t>(records)), listName(), most);
    forms().beep();
    forms().msgBox(this, text, rt::Buttons::Ok, rt::Icon::Exclamation, rt::kWarningTitle);
    return false;
}

void SystemWindow::gameWriteAll() {
    if (writing_ || !gameCurrent_ || gameCurrent_->count.count == 0)
        return;
    // The job holds its own reference to the count, so a newer count replacing gameCurrent_ cannot
    // take the space away while it is being written.
    const auto counted = gameCurrent_;
    const auto records = static_cast<std::int64_t>(counted->count.count);
    if (!askToReplace(records))
        return;
    runWrite(
        QStringLiteral("Kolonlar %1 dosyasına yazılıyor…").arg(listName()),
        [this, counted](const space::WriteProgress& p) {
            // The number asked for is the whole count, so the draw takes every column left and the
            // seed has no influence; 0 will do.
            return pickAndWrite(forms().files(), game_, *counted->space, counted->count.count, 0,
                                games::ListWrite::Replace, p);
        },
        [this](const space::WriteResult& r) {
            reportWrite(r, str(r.records) +
                               QStringLiteral(" kolon '%1' dosyasına kayıtlandı.").arg(listName()));
        });
}

// Draws the number of columns the user asked for and either replaces the list or adds to it. The
// list is read, and the seed made, on the window's thread before the worker starts.
void SystemWindow::gameRandom() {
    if (writing_ || !gameCurrent_)
        return;
    const bool append = cboRandomMode->currentIndex() == 1;
    const auto counted = gameCurrent_;
    auto available = static_cast<std::int64_t>(counted->count.count);
    std::int64_t listRecords = 0;
    std::shared_ptr<const std::vector<games::Column>> listed;
    if (append) {
        // Appended columns are drawn from those not in the list yet, so the list gains no repeat.
        auto list = readGameList();
        if (!list)
            return;
        listRecords = static_cast<std::int64_t>(list->columns.size());
        // Listed columns that pass the filters are no longer free to draw, and repeats among them
        // must count once. With 1,000 columns left and 120 different ones of them listed, 880 are
        // available.
        available -=
            static_cast<std::int64_t>(distinctPassing(game_, counted->filters, list->columns));
        listed = std::make_shared<const std::vector<games::Column>>(std::move(list->columns));
    }
    const std::int64_t k = spnRandomCount->value();
    if (!randomPickFits(k, available, listRecords, append))
        return;
    const std::uint64_t seed = randomSeed();
    runWrite(
        QStringLiteral("Rastgele kolonlar seçiliyor…"),
        [this, counted, listed, k, seed](const space::WriteProgress& p) {
            if (!listed)
                return pickAndWrite(forms().files(), game_, *counted->space,
                                    static_cast<std::uint64_t>(k), seed, games::ListWrite::Replace,
                                    p);
            // The counted filters are shared and const, so a copy gets the list's columns, and a
            // new space is built from it on the worker. Entries already in f.listed are kept.
            games::Filters f = counted->filters;
            f.listed.insert(f.listed.end(), listed->begin(), listed->end());
            games::Space notListed(game_, std::move(f));
            return pickAndWrite(forms().files(), game_, notListed, static_cast<std::uint64_t>(k),
                                seed, games::ListWrite::Append, p);
        },
        [this, k, append](const space::WriteResult& r) {
            reportWrite(r, str(k) + (append ? QStringLiteral(" kolon '%1' dosyasına eklendi.")
                                            : QStringLiteral(" kolon '%1' dosyasına kayıtlandı."))
                                        .arg(listName()));
        });
}

// Adds to the list the columns left that it does not hold yet. The number is worked out first,
// because the questions and the disk check depend on it.
void SystemWindow::gameAppend() {
    if (writing_ || !gameCurrent_)
        return;
    auto list = readGameList();
    if (!list)
        return;
    const auto counted = gameCurrent_;
    const auto records = static_cast<std::int64_t>(
        counted->count.count - distinctPassing(game_, counted->filters, list->columns));
    // Nothing to add is told as plain information, and the file is not rewritten.
    if (records == 0) {
        forms().msgBox(this,
                       QStringLiteral("Eklenecek kolon yok: kalan kolonların hepsi %1 listesinde.")
                           .arg(listName()));
        return;
    }
    const auto listRecords = static_cast<std::int64_t>(list->columns.size());
    // The length is checked before the disk: a list of 32,000 columns cannot take 1,000 more,
    // however much space is free.
    if (!confirmLongList(records, listRecords + records, true) || !roomFor(records, true))
        return;
    auto listed = std::make_shared<const std::vector<games::Column>>(std::move(list->columns));
    runWrite(
        QStringLiteral("Kolonlar %1 listesine ekleniyor…").arg(listName()),
        [this, counted, listed, records](const space::WriteProgress& p) {
            games::Filters f = counted->filters;
            f.listed.insert(f.listed.end(), listed->begin(), listed->end());
            games::Space notListed(game_, std::move(f));
            // records is the size of the reduced space, so all of it is taken and the seed does
            // not matter here either.
            return pickAndWrite(forms().files(), game_, notListed,
                                static_cast<std::uint64_t>(records), 0, games::ListWrite::Append,
                                p);
        },
        [this, records](const space::WriteResult& r) {
            reportWrite(r, str(records) +
                               QStringLiteral(" kolon '%1' dosyasına eklendi.").arg(listName()));
        });
}

// Rewrites the list with each column once. It needs no count, so gameCurrent_ is not tested, and
// it works while the fields cannot be read.
void SystemWindow::gameRepeats() {
    if (writing_)
        return;
    const auto list = readGameList();
    if (!list)
        return;
    if (list->columns.empty()) {
        forms().msgBox(this, QStringLiteral("%1 listesi yok ya da boş.").arg(listName()));
        return;
    }
    auto kept = std::make_shared<const std::vector<games::Column>>(withoutRepeats(list->columns));
    // The difference in length is the number of repeats: 10 columns of which 7 are different give
    // 3. With 0 the list and its backup are left alone.
    const auto removed = static_cast<std::int64_t>(list->columns.size() - kept->size());
    if (removed == 0) {
        forms().msgBox(this,
                       QStringLiteral("%1 listesinde tekrar eden kolon yok.").arg(listName()));
        return;
    }
    if (!roomFor(static_cast<std::int64_t>(kept->size())))
        return;
    runWrite(
        QStringLiteral("Tekrar eden kolonlar siliniyor…"),
        [this, kept, removed](const space::WriteProgress& p) {
            // The columns to keep are ready before the job starts, so there is one point to
            // cancel, just before the write.
            if (!p(0, 1))
                return cancelled();
            if (std::string failed = games::writeList(forms().files(), game_, *kept);
                !failed.empty())
                return ended(space::WriteOutcome::Damaged, std::move(failed));
            return ended(space::WriteOutcome::Written, {}, static_cast<std::int64_t>(kept->size()),
                         removed);
        },
        [this](const space::WriteResult& r) {
            reportWrite(
                r, str(r.removed) + QStringLiteral(" tekrar eden kolon silindi;") + str(r.records) +
                       QStringLiteral(" kolon kaldı. Eski liste %1 dosyasında.").arg(backupName()));
        });
}

} // namespace space_ui
