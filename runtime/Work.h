// Long work of the tools' windows, the one way they run it: the work runs on a thread of its own
// (behind a progress dialog with "İptal" when it has a label), is asked to stop through a
// std::stop_token, tells its progress as values the window sees on the GUI thread (the latest one
// when several come at once), and hands its result, its cancel or its failure back to the window
// on the GUI thread. A failure is a text: the work throws rt::WorkFailure with a Turkish text, or
// any other exception, which becomes the general one.
//
//     work_ = new rt::Work(forms(), this);
//     work_->start<Report>({.label = QStringLiteral("Kolonlar kontrol ediliyor...")},
//         [source](std::stop_token stop, const rt::Work::Progress<double>& progress) {
//             return checkAll(source, stop, progress); // progress(0.5): half done
//         },
//         [this](rt::WorkResult<Report> result) { show(result); });
//
// The scripted desktop of the tests runs the work inline: start() returns after done has run, so
// a window's handler must put itself in its busy state before it calls start().
#pragma once

#include "runtime/Forms.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

class QProgressDialog;
class QWidget;

namespace rt {

enum class WorkEnd { Done, Cancelled, Failed };

template <class R> struct WorkResult {
    WorkEnd end = WorkEnd::Failed;
    // The work's result: set when it was done, and when it was cancelled but still returned one
    // (a search keeps the best it found).
    std::optional<R> value;
    QString failure; // the Turkish reason when it failed
    bool done() const { return end == WorkEnd::Done; }
    bool cancelled() const { return end == WorkEnd::Cancelled; }
};

// Thrown by a work that cannot go on, with the reason to show.
class WorkFailure : public std::runtime_error {
public:
    explicit WorkFailure(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The text of a failure that gave no reason of its own.
QString unexpectedWorkFailure();

class Work : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The text of the progress dialog; without one no dialog shows (the window shows the
        // progress itself).
        QString label = {};
        // While it runs, the program counts as writing the lists (Forms::listWriteRunning).
        bool writesLists = false;
    };
    template <class P> using Progress = std::function<void(const P&)>;

    Work(Forms& forms, QWidget* owner);
    // Asks the work to stop and waits for it; its result is dropped.
    ~Work() override;

    bool busy() const { return busy_; }
    // Asks the work to stop, as the dialog's "İptal" does. Its done still runs.
    void cancel();
    // Stops the work and waits for it, here and now; its done never runs. For work whose result
    // nobody wants any more (a count of fields that have changed since).
    void stop();

    // work(stop, progress) runs on the worker thread; progress(p) there reaches onProgress on the
    // GUI thread, and a double between 0 and 1 also moves the dialog. done runs on the GUI thread.
    // False, and nothing starts, while the work before still runs.
    template <class R, class P = double>
    bool start(Options options,
               std::type_identity_t<std::function<R(std::stop_token, const Progress<P>&)>> work,
               std::type_identity_t<std::function<void(WorkResult<R>)>> done,
               std::type_identity_t<Progress<P>> onProgress = {}) {
        if (busy_)
            return false;
        begin(options);
        if (forms_.runsWorkInline()) {
            std::stop_source stop;
            const Progress<P> report = [&](const P& p) {
                if (onProgress)
                    onProgress(p);
                if (forms_.cancelInlineWork())
                    stop.request_stop();
            };
            WorkResult<R> result = guarded<R>(work, stop.get_token(), report);
            end();
            done(std::move(result));
            emit finished();
            return true;
        }
        auto latest = std::make_shared<Latest<P>>();
        const std::uint64_t run = run_;
        thread_ = std::jthread([this, work = std::move(work), done = std::move(done),
                                onProgress = std::move(onProgress), latest,
                                run](std::stop_token stop) mutable {
            const Progress<P> report = [this, latest, onProgress, run](const P& p) {
                if (!latest->put(p))
                    return; // the GUI has not taken the last one yet; it will take this one
                QMetaObject::invokeMethod(
                    this,
                    [this, latest, onProgress, run] {
                        const P value = latest->take();
                        if (run != run_)
                            return; // a work that was stopped
                        if constexpr (std::is_convertible_v<P, double>)
                            showShare(static_cast<double>(value));
                        if (onProgress)
                            onProgress(value);
                    },
                    Qt::QueuedConnection);
            };
            auto result = std::make_shared<WorkResult<R>>(guarded<R>(work, stop, report));
            QMetaObject::invokeMethod(
                this,
                [this, result, done = std::move(done), run] {
                    if (run != run_)
                        return;
                    end();
                    done(std::move(*result));
                    emit finished();
                },
                Qt::QueuedConnection);
        });
        return true;
    }

signals:
    void finished();

private:
    // The last progress value the worker told, until the GUI thread takes it.
    template <class P> class Latest {
    public:
        // True when the GUI thread must be told (it had taken the one before).
        bool put(const P& p) {
            const std::lock_guard lock(mutex_);
            value_ = p;
            return !std::exchange(waiting_, true);
        }
        P take() {
            const std::lock_guard lock(mutex_);
            waiting_ = false;
            return *value_;
        }

    private:
        std::mutex mutex_;
        std::optional<P> value_;
        bool waiting_ = false;
    };

    template <class R, class W, class P>
    static WorkResult<R> guarded(W& work, std::stop_token stop, const Progress<P>& report) {
        WorkResult<R> result;
        try {
            result.value.emplace(work(stop, report));
            result.end = stop.stop_requested() ? WorkEnd::Cancelled : WorkEnd::Done;
        } catch (const WorkFailure& failure) {
            result.failure = QString::fromStdString(failure.what());
        } catch (...) {
            result.failure = unexpectedWorkFailure();
        }
        return result;
    }

    void begin(const Options& options);
    void end();
    void showShare(double share);

    Forms& forms_;
    QWidget* owner_;
    QPointer<QProgressDialog> dialog_;
    bool busy_ = false;
    bool writesLists_ = false;
    std::uint64_t run_ = 0; // which start the callbacks on their way belong to
    std::jthread thread_;   // last, so it is joined before anything it uses goes
};

} // namespace rt
