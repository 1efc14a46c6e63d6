// The commands of the system window that change the game's list (VELOKRAN.LST for 6 of 49). Each
// checks what it can before it
// starts (the size against the free space, a damaged list, the replace question), then writes on
// a worker thread behind a progress dialog with a cancel, and tells the user how it ended.
#include "space/ui/SystemWindow.h"

#include "runtime/Work.h"

#include "space/RandomPick.h"
#include "space/ui/Numbers.h"

#include "core/ColumnFile.h"
#include "core/FileReplace.h"
#include "core/TextFile.h"
#include "runtime/Forms.h"
#include "runtime/Messages.h"
#include "runtime/Numeric.h"

#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

namespace space_ui {

namespace {

// Takes a command from the button to the message that ends it. Each command first branches on
// classic_, then takes the current count or reads the list, and goes through the checks, which
// tell the user themselves and answer false to stop. runWrite locks the window, runs the job on
// write_ and, back on the window's thread, calls the command's closing step, which leads to
// reportWrite. The game commands use the same checks and the same runWrite, so a change here
// reaches both kinds of list.
const QString& kError = rt::kErrorTitle;
const QString& kCaution = rt::kWarningTitle;

QString str(std::int64_t n) {
    return QString::fromStdString(rt::str(static_cast<long long>(n)));
}

// The command's own text, and the system's reason after it when there is one; a refused link or
// special file is told by its refusal alone.
QString failedText(const space::WriteResult& result, const QString& text) {
    // A result without a reason has nothing to put in the brackets, so it takes the first way out
    // together with the refusals.
    if (result.refused() || result.reason.empty())
        return rt::failureText(result, text);
    return text + QStringLiteral(" (%1)").arg(
                      QString::fromStdString(core::systemReasonText(result.reason)));
}

} // namespace

bool SystemWindow::roomFor(std::int64_t records, bool adding) {
    // Counted as the replace routine counts it: the backup of the old list, and the new list
    // built beside it, which after an append holds the old records as well as the new ones.
    const rt::FileSystem& files = forms().files();
    const std::string target = games::listFileName(game_);
    const std::string work = games::listWorkName(game_);
    const std::string backup = games::listBackupName(game_);
    // A missing list counts as 0 bytes, which also makes the size below include a header for an
    // append.
    const auto old = files.length(target).value_or(0);
    // Worked example for another game: with 900 bytes in the list and 60 bytes of new records, an
    // append builds 960 bytes, the header being among the 900. A replacement builds the header and
    // the new records and leaves the 900 out.
    const core::Replacement write{.target = target,
                                  .work = work,
                                  .backup = backup,
                                  .adds =
                                      listBytes(records, !adding || old == 0) + (adding ? old : 0)};
    const auto needed = static_cast<std::uint64_t>(core::bytesNeeded(files, write));
    // When the free space cannot be learned the write goes ahead, since a failure would still be
    // reported at its end.
    const auto free = files.freeSpace();
    if (!free || static_cast<std::uint64_t>(*free) >= needed)
        return true;
    forms().beep();
    forms().msgBox(
        this,
        QStringLiteral("Diskte yeterli yer yok: %1 gerekiyor, %2 boş. %3 değiştirilmedi.")
            .arg(megabytes(needed), megabytes(static_cast<std::uint64_t>(*free)), listName()),
        rt::Buttons::Ok, rt::Icon::Exclamation, kError);
    return false;
}

// True when the list may have listAfter columns. records is what this command writes and is used
// for the text; the limit is tested on the list's length afterwards, and exactly 32,767 still
// passes without a word.
bool SystemWindow::confirmLongList(std::int64_t records, std::int64_t listAfter, bool adding) {
    if (listAfter <= core::kMaxListColumns)
        return true;
    // The limit is firm for the other games, while for 6 of 49 the user may go past it.
    if (!classic_)
        return refuseLongGameList(records, listAfter, adding);
    const QString text =
        adding ? QStringLiteral(
                     "%1 kolon eklenecek (%2). Liste %3 kolondan uzun olacak; devam edilsin mi?")
               : QStringLiteral(
                     "%1 kolon yazılacak (%2). Liste %3 kolondan uzun olacak; devam edilsin mi?");
    return forms().msgBox(this,
                          text.arg(thousands(static_cast<std::uint64_t>(records)),
                                   megabytes(static_cast<std::uint64_t>(space::listBytes(records))),
                                   thousands(static_cast<std::uint64_t>(core::kMaxListColumns))),
                          rt::Buttons::YesNo, rt::Icon::Question, kCaution) == rt::Answer::Yes;
}

// The checks before the list is replaced, in this order: length, consent, disk. The new list's
// length is just records, because the old one goes. A No at any question leaves the file alone.
bool SystemWindow::askToReplace(std::int64_t records) {
    if (!confirmLongList(records, records, false))
        return false;
    // For 6 of 49 a list exists when it has at least one record; for another game, when its file
    // has any bytes.
    const bool hasList = classic_
                             ? core::recordCountOf(forms().files(), core::kListFile) > 0
                             : forms().files().length(games::listFileName(game_)).value_or(0) > 0;
    if (hasList &&
        forms().msgBox(
            this,
            QStringLiteral("Mevcut kombinasyon listesini yenisi ile değiştirmek istiyormusunuz?"),
            rt::Buttons::YesNo, rt::Icon::Question) != rt::Answer::Yes)
        return false;
    return roomFor(records);
}

// A missing list is a valid answer, because appending may start from nothing. onRepeats, which
// needs a list, tests for that itself.
std::optional<space::ColumnsRead> SystemWindow::readList() {
    auto read = space::readColumns(forms().files(), core::kListFile, space_);
    if (read.status == space::ReadStatus::Read || read.status == space::ReadStatus::Missing)
        return read;
    forms().beep();
    forms().msgBox(this,
                   read.status == space::ReadStatus::Damaged
                       ? damageText(core::kListFile, read) +
                             QStringLiteral(" Liste değiştirilmedi.")
                       : QStringLiteral("VELOKRAN.LST okunamadı. Liste değiştirilmedi."),
                   rt::Buttons::Ok, rt::Icon::Exclamation, kError);
    return std::nullopt;
}

// Runs a job on the worker and its closing step on the window's thread. The job must not touch
// widgets; done may, and it is called only when the job gave a result. The checks have to be over
// before this call.
void SystemWindow::runWrite(const QString& label, Job job, Done done) {
    // Set before the worker starts and cleared when it ends. The commands return at once while it
    // is set, which also covers a call that does not come from a disabled button.
    writing_ = true;
    client()->setEnabled(false);
    write_->start<space::WriteResult>(
        {.label = label, .writesLists = true},
        [job = std::move(job)](std::stop_token stop, const rt::Work::Progress<double>& report) {
            return job([&](std::int64_t n, std::int64_t total) {
                // Jobs report in steps and the dialog wants a fraction, so step 1 of 2 becomes
                // 0.5. A total of 0 would divide by zero and is shown as finished. The value
                // returned turns false once a stop is asked for.
                report(total > 0 ? static_cast<double>(n) / static_cast<double>(total) : 1.0);
                return !stop.stop_requested();
            });
        },
        [this, done = std::move(done)](rt::WorkResult<space::WriteResult> result) {
            // The fields must be enabled again before recount below: readFilters takes a disabled
            // field as no limit, and in Qt a child of a disabled widget is disabled too. Fields
            // that were switched off one by one stay off.
            client()->setEnabled(true);
            writing_ = false;
            // Without a value the job ended without returning a result, so there is no outcome for
            // reportWrite and the worker's own failure text is shown.
            if (result.value)
                done(*result.value);
            else
                forms().msgBox(this, QStringLiteral("Liste yazılamadı.\r%1").arg(result.failure),
                               rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
            recount();
            // Emitted last, after the message is closed and the new count has been asked for.
            emit writeFinished();
        });
}

// Shows one message for each outcome. The caller supplies only the text for success, since it
// alone knows what was done.
void SystemWindow::reportWrite(const space::WriteResult& result, const QString& written) {
    switch (result.outcome) {
    case space::WriteOutcome::Written:
        forms().beep();
        forms().msgBox(this, written);
        break;
    case space::WriteOutcome::Cancelled:
        forms().msgBox(this,
                       QStringLiteral("İşlem iptal edildi; %1 olduğu gibi kaldı.").arg(listName()),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kCaution);
        break;
    case space::WriteOutcome::BackupFailed:
        forms().beep();
        forms().msgBox(this,
                       failedText(result, QStringLiteral("VELOKRAN.OLD yedeği alınamadı; "
                                                         "hiçbir şey yazılmadı.")),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kError);
        break;
    case space::WriteOutcome::Failed:
        forms().beep();
        forms().msgBox(this,
                       failedText(result, QStringLiteral("VELOKRAN.LST yazılamadı; liste "
                                                         "olduğu gibi kaldı.")),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kError);
        break;
    // The reason is shown whole here, with a closing sentence that the list was not changed. The
    // game jobs use this outcome for a refused draw or write.
    case space::WriteOutcome::Damaged:
        forms().beep();
        forms().msgBox(
            this, QString::fromStdString(result.reason) + QStringLiteral(" Liste değiştirilmedi."),
            rt::Buttons::Ok, rt::Icon::Exclamation, kError);
        break;
    }
}

void SystemWindow::onWriteAll() {
    if (!classic_) {
        gameWriteAll();
        return;
    }
    if (writing_ || !current_ || current_->count == 0)
        return;
    // A shared reference keeps the selection alive for the worker, even if current_ is replaced
    // while it runs.
    const auto selection = current_;
    const auto records = static_cast<std::int64_t>(selection->count);
    if (!askToReplace(records))
        return;
    runWrite(
        QStringLiteral("Kolonlar VELOKRAN.LST dosyasına yazılıyor…"),
        [this, selection](const space::WriteProgress& p) {
            return space::writeList(forms().files(), space_, selection->columns, p);
        },
        [this](const space::WriteResult& r) {
            reportWrite(r, str(r.records) +
                               QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına kayıtlandı."));
        });
}

void SystemWindow::onRandom() {
    if (!classic_) {
        gameRandom();
        return;
    }
    if (writing_ || !current_)
        return;
    const bool append = cboRandomMode->currentIndex() == 1;
    auto from = current_;
    // Points at the columns inside the selection while sharing ownership of the whole selection,
    // so nothing is copied when the list is replaced.
    std::shared_ptr<const space::ColumnSet> pool(from, &from->columns);
    auto available = static_cast<std::int64_t>(from->count);
    std::int64_t listRecords = 0;
    if (append) {
        // Appended columns are drawn from those not in the list yet, so the list gains no repeat.
        auto list = readList();
        if (!list)
            return;
        // All records count here, repeats included, because it is the length of the file that is
        // held against the limit.
        listRecords = list->records;
        // The selection is shared and const, so the list's columns are taken out of a copy, which
        // then becomes the pool.
        auto left = std::make_shared<space::ColumnSet>(from->columns);
        left->subtract(list->columns);
        available = static_cast<std::int64_t>(left->count());
        pool = std::move(left);
    }
    const std::int64_t k = spnRandomCount->value();
    if (!randomPickFits(k, available, listRecords, append))
        return;
    const std::uint64_t seed = randomSeed();
    runWrite(
        QStringLiteral("Rastgele kolonlar seçiliyor…"),
        [this, pool, k, seed, append](const space::WriteProgress& p) {
            std::mt19937_64 random(seed);
            const space::ColumnSet picked =
                space::pickRandom(*pool, static_cast<space::Rank>(k), random);
            return append ? space::appendToList(forms().files(), space_, picked, p)
                          : space::writeList(forms().files(), space_, picked, p);
        },
        [this, k, append](const space::WriteResult& r) {
            reportWrite(
                r,
                str(k) + (append ? QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına eklendi.")
                                 : QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına kayıtlandı.")));
        });
}

void SystemWindow::onAppend() {
    if (!classic_) {
        gameAppend();
        return;
    }
    if (writing_ || !current_)
        return;
    auto list = readList();
    if (!list)
        return;
    // What is added is the selection less what the list holds, again worked out on a copy so that
    // the count on screen stays valid.
    auto add = std::make_shared<space::ColumnSet>(current_->columns);
    add->subtract(list->columns);
    const auto records = static_cast<std::int64_t>(add->count());
    if (records == 0) {
        forms().msgBox(
            this,
            QStringLiteral("Eklenecek kolon yok: kalan kolonların hepsi VELOKRAN.LST listesinde."));
        return;
    }
    if (!confirmLongList(records, list->records + records, true))
        return;
    if (!roomFor(records, true))
        return;
    runWrite(
        QStringLiteral("Kolonlar VELOKRAN.LST listesine ekleniyor…"),
        [this, add](const space::WriteProgress& p) {
            return space::appendToList(forms().files(), space_, *add, p);
        },
        [this, records](const space::WriteResult& r) {
            reportWrite(r,
                        str(records) + QStringLiteral(" kolon 'VELOKRAN.LST' dosyasına eklendi."));
        });
}

// Removes repeated columns from the list. No count is needed, so current_ is not tested.
void SystemWindow::onRepeats() {
    if (!classic_) {
        gameRepeats();
        return;
    }
    if (writing_)
        return;
    const auto list = readList();
    if (!list)
        return;
    if (list->status == space::ReadStatus::Missing || list->records == 0) {
        forms().msgBox(this, QStringLiteral("VELOKRAN.LST listesi yok ya da boş."));
        return;
    }
    // The set holds a column once however often it is listed, so 100 records and a set of 97 mean
    // 3 repeats.
    const std::int64_t repeats = list->records - static_cast<std::int64_t>(list->columns.count());
    if (repeats == 0) {
        forms().msgBox(this, QStringLiteral("VELOKRAN.LST listesinde tekrar eden kolon yok."));
        return;
    }
    // The shortened list is smaller than this, so asking for the full length errs on the side of
    // more space.
    if (!roomFor(list->records))
        return;
    runWrite(
        QStringLiteral("Tekrar eden kolonlar siliniyor…"),
        [this](const space::WriteProgress& p) {
            // The job is not given the list read above, which served for the checks alone; the
            // numbers in the message come from its own result.
            return space::removeRepeats(forms().files(), space_, p);
        },
        [this](const space::WriteResult& r) {
            reportWrite(r, str(r.removed) + QStringLiteral(" tekrar eden kolon silindi;") +
                               str(r.records) +
                               QStringLiteral(" kolon kaldı. Eski liste VELOKRAN.OLD dosyasında."));
        });
}

// k may equal available, which takes everything. When it is larger, the focus goes back to the
// field to be corrected. Otherwise the answer is that of the usual checks for an append or a
// replacement, which may ask the user.
bool SystemWindow::randomPickFits(std::int64_t k, std::int64_t available, std::int64_t listRecords,
                                  bool append) {
    if (k > available) {
        forms().beep();
        forms().msgBox(this,
                       QStringLiteral("En çok") + str(available) +
                           QStringLiteral(" kolon seçebilirsiniz!"),
                       rt::Buttons::Ok, rt::Icon::Exclamation, kCaution);
        spnRandomCount->setFocus();
        return false;
    }
    return append ? confirmLongList(k, listRecords + k, true) && roomFor(k, true) : askToReplace(k);
}

// Makes a 64-bit seed from the application's own generator, reseeded from the time of day. It must
// run on the window's thread, before the job starts.
std::uint64_t SystemWindow::randomSeed() {
    forms().random().reseed(rt::secondsSinceMidnight(forms().clock().now()));
    std::uint64_t seed = 0;
    // Each draw is scaled by 2 to the power 24 and gives 24 bits. The shift is done before the XOR
    // and leaves the low 24 bits zero, so the XOR just fills them in. Three draws make 72 bits, of
    // which 64 fit: the first keeps its low 16 bits, the other two all of theirs.
    for (int i = 0; i < 3; ++i)
        seed = seed << 24 ^ static_cast<std::uint64_t>(forms().random().next() * 16777216.0f);
    return seed;
}

} // namespace space_ui
