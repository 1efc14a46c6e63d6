/*
 * Shows a modal progress dialog while a worker thread runs. begin and end frame the work, and post
 * carries its progress from the worker to the dialog through queued calls.
 */
#include "draws/ui/BackgroundWork.h"

#include <QProgressDialog>

namespace draws {

BackgroundWork::BackgroundWork(QWidget* owner) : QObject(owner), owner_(owner) {}

BackgroundWork::~BackgroundWork() {
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

void BackgroundWork::begin(const QString& label) {
    // A finished thread stays joinable until it is joined; called during running work, this would
    // block until that ends.
    if (thread_.joinable())
        thread_.join();
    busy_ = true;
    shown_ = -1;
    if (!dialog_) {
        dialog_ = new QProgressDialog(owner_);
        dialog_->setWindowTitle(QStringLiteral("VELOKRAN 2005"));
        dialog_->setCancelButtonText(QStringLiteral("İptal"));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(400);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        connect(dialog_, &QProgressDialog::canceled, this, &BackgroundWork::cancel);
    }
    dialog_->setLabelText(label);
    dialog_->setRange(0, 100);
    dialog_->setValue(0);
}

void BackgroundWork::end() {
    busy_ = false;
    if (dialog_) {
        dialog_->reset();
        dialog_->hide();
    }
}

void BackgroundWork::post(double share) {
    const int percent = static_cast<int>(share * 100);
    // Only a changed whole per cent is queued: 0.421 and then 0.425 both give 42, so the second
    // returns here.
    if (shown_.exchange(percent) == percent)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, percent] {
            if (busy_ && dialog_)
                dialog_->setValue(std::min(percent, 99));
        },
        Qt::QueuedConnection);
}

} // namespace draws
