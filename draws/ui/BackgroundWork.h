// Long work of the tools' windows: it runs on a thread of its own behind a progress dialog with
// a cancel, and its result comes back to the window on the GUI thread. The work only reads; the
// window applies the result, so a cancel leaves every file as it was.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

class QProgressDialog;
class QWidget;

namespace draws {

class BackgroundWork : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(double)>;

    explicit BackgroundWork(QWidget* owner);
    // Stops the work and waits for it.
    ~BackgroundWork() override;

    bool busy() const { return busy_; }

    // work(stop, report) runs on the worker thread; done(result, cancelled) on the GUI thread,
    // the result empty when the work threw.
    template <class R>
    void start(const QString& label, std::function<R(std::stop_token, const Report&)> work,
               std::function<void(std::optional<R>, bool)> done) {
        begin(label);
        thread_ = std::jthread(
            [this, work = std::move(work), done = std::move(done)](std::stop_token stop) mutable {
                const Report report = [this](double share) { post(share); };
                auto result = std::make_shared<std::optional<R>>();
                try {
                    *result = work(stop, report);
                } catch (...) {
                }
                QMetaObject::invokeMethod(
                    this,
                    [this, result, done = std::move(done), stop] {
                        end();
                        done(std::move(*result), stop.stop_requested());
                        emit finished();
                    },
                    Qt::QueuedConnection);
            });
    }

    // Asks the work to stop, as the dialog's cancel does.
    void cancel() { thread_.request_stop(); }

signals:
    void finished();

private:
    void begin(const QString& label);
    void end();
    void post(double share);

    QWidget* owner_;
    QPointer<QProgressDialog> dialog_;
    bool busy_ = false;
    std::atomic<int> shown_{-1};
    std::jthread thread_; // last, so it is joined before anything it uses goes
};

} // namespace draws
