/*
 * Runs the GUI-thread side of a work: begin() and end() bracket each run, tell Forms about it and
 * drive the progress dialog. The run number ties queued callbacks to their start, so those of a
 * stopped run do nothing.
 */
#include "runtime/Work.h"

#include <QProgressDialog>

#include <algorithm>

namespace rt {

QString unexpectedWorkFailure() {
    return QStringLiteral("Beklenmeyen bir hata oluştu; işlem tamamlanamadı.");
}

Work::Work(Forms& forms, QWidget* owner) : QObject(owner), forms_(forms), owner_(owner) {}

Work::~Work() {
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
    // The queued callback that would call end() is not delivered to a destroyed object, so Forms
    // is told here.
    if (busy_)
        forms_.workEnded(writesLists_);
}

void Work::cancel() {
    thread_.request_stop();
}

void Work::stop() {
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
    ++run_; // what it posted on its way out is dropped
    end();
}

void Work::begin(const Options& options) {
    // The run before has already delivered its result, but its thread may still be on its way out.
    if (thread_.joinable())
        thread_.join();
    ++run_;
    busy_ = true;
    writesLists_ = options.writesLists;
    forms_.workStarted(writesLists_);
    // The run already counts as started here; only the dialog is skipped.
    if (options.label.isEmpty() || forms_.runsWorkInline())
        return;
    if (!dialog_) {
        dialog_ = new QProgressDialog(owner_);
        // The dialog belongs to its window, and says so in its title.
        dialog_->setWindowTitle(owner_ && !owner_->windowTitle().isEmpty() ? owner_->windowTitle()
                                                                           : kApplicationTitle);
        dialog_->setCancelButtonText(QStringLiteral("İptal"));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(400);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // The dialog is made once and reused by later runs, so this connection is made once too.
        connect(dialog_, &QProgressDialog::canceled, this, &Work::cancel);
    }
    dialog_->setLabelText(options.label);
    dialog_->setRange(0, 100);
    dialog_->setValue(0);
}

void Work::end() {
    if (busy_)
        forms_.workEnded(writesLists_);
    busy_ = false;
    if (dialog_) {
        dialog_->reset();
        dialog_->hide();
    }
}

void Work::showShare(double share) {
    // A share of 0.5 shows 50; 1.0 shows 99, since the dialog is closed by end(), not by its
    // value.
    if (dialog_)
        dialog_->setValue(std::clamp(static_cast<int>(share * 100), 0, 99));
}

} // namespace rt
