/*
 * Runs work for a window and checks what comes back: its result, its progress, its failure text,
 * or nothing once it was stopped. With ThreadedForms the body runs on a worker thread and the
 * callbacks arrive through the window thread's event loop, so the tests must keep that loop
 * turning. With ScriptedForms the same body runs to its end inside start. Bodies that wait to be
 * stopped poll their stop token, and latches make sure they have begun before the test goes on.
 */
#include "runtime/Work.h"

#include "ScriptedForms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <latch>
#include <stdexcept>
#include <vector>

namespace {

using testing_support::ScriptedForms;
using testing_support::ThreadedForms;

// Runs the event loop until the work has ended (the test fails rather than hang).
void waitFor(const rt::Work& work) {
    QElapsedTimer waited;
    waited.start();
    // The result is delivered by the event loop, so merely sleeping here would never see the work
    // end. Each pass handles events for up to 10 ms, and the loop gives up after 10 seconds.
    while (work.busy() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A failed ASSERT returns only from this helper, not from the test, which is why callers go on
    // to check that a result arrived.
    ASSERT_FALSE(work.busy());
}

TEST(Work, ResultAndProgressReachTheWindowOnItsOwnThread) {
    ThreadedForms forms;
    QWidget window;
    auto* work = new rt::Work(forms, &window);
    const QThread* gui = QThread::currentThread();
    // Written by the worker and read only after the work has ended, so the two threads do not
    // touch it at once.
    const QThread* worker = nullptr;
    std::vector<double> seen;
    std::optional<rt::WorkResult<int>> got;
    work->start<int>(
        {.writesLists = true},
        [&](std::stop_token, const rt::Work::Progress<double>& progress) {
            worker = QThread::currentThread();
            for (int i = 1; i <= 4; ++i)
                progress(i / 4.0);
            return 42;
        },
        [&](rt::WorkResult<int> result) {
            EXPECT_EQ(QThread::currentThread(), gui);
            got = std::move(result);
        },
        [&](const double& share) {
            EXPECT_EQ(QThread::currentThread(), gui);
            seen.push_back(share);
        });
    // The body may already have returned by now, but no events have been handled since start, so
    // the work still counts as running.
    EXPECT_TRUE(forms.workRunning());
    EXPECT_TRUE(forms.listWriteRunning());
    waitFor(*work);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->done());
    EXPECT_EQ(got->value, 42);
    EXPECT_NE(worker, gui);
    // Reports that came faster than the window took them were folded into the latest.
    ASSERT_FALSE(seen.empty());
    // Only the last report, 4 / 4.0 = 1.0, is certain to arrive; the number of earlier ones
    // depends on timing.
    EXPECT_EQ(seen.back(), 1.0);
    EXPECT_FALSE(forms.workRunning());
    EXPECT_FALSE(forms.listWriteRunning());
}

TEST(Work, AFailureComesBackAsItsText) {
    // A WorkFailure's own text reaches the window unchanged. Any other exception is replaced by
    // one general text, so its what() string is not shown to the user.
    const struct {
        const char* name;
        std::function<int()> body;
        QString failure;
    } rows[] = {
        {"own reason", []() -> int { throw rt::WorkFailure(QStringLiteral("Disk dolu.")); },
         QStringLiteral("Disk dolu.")},
        {"any exception", []() -> int { throw std::runtime_error("bad_alloc"); },
         rt::unexpectedWorkFailure()},
    };
    for (const auto& row : rows) {
        for (bool inlineRun : {true, false}) {
            ThreadedForms threaded;
            ScriptedForms scripted;
            // The cast gives both branches the common type rt::Forms&; the two classes differ, so
            // the conditional would not compile without it.
            rt::Forms& forms = inlineRun ? static_cast<rt::Forms&>(scripted) : threaded;
            QWidget window;
            auto* work = new rt::Work(forms, &window);
            std::optional<rt::WorkResult<int>> got;
            work->start<int>(
                {}, [&](std::stop_token, const rt::Work::Progress<double>&) { return row.body(); },
                [&](rt::WorkResult<int> result) { got = std::move(result); });
            waitFor(*work);
            ASSERT_TRUE(got) << row.name;
            EXPECT_EQ(got->end, rt::WorkEnd::Failed) << row.name;
            EXPECT_FALSE(got->value) << row.name;
            EXPECT_EQ(got->failure, row.failure) << row.name;
        }
    }
}

TEST(Work, ACancelStopsTheWorkAndKeepsWhatItReturned) {
    ThreadedForms forms;
    QWidget window;
    auto* work = new rt::Work(forms, &window);
    // Ensures that the body is already running when the second start and the cancel come.
    std::latch started(1);
    std::optional<rt::WorkResult<int>> got;
    work->start<int>(
        {},
        [&](std::stop_token stop, const rt::Work::Progress<double>&) {
            const int best = 7; // a search keeps its best so far
            started.count_down();
            while (!stop.stop_requested())
                QThread::yieldCurrentThread();
            return best;
        },
        [&](rt::WorkResult<int> result) { got = std::move(result); });
    started.wait();
    // A start while work is busy returns false and drops the new work; neither its body nor its
    // callback runs.
    EXPECT_FALSE(work->start<int>(
        {}, [](std::stop_token, const rt::Work::Progress<double>&) { return 1; },
        [](rt::WorkResult<int>) { ADD_FAILURE() << "a second work ran beside the first"; }));
    // cancel only asks the body to end. The result is still delivered, marked as cancelled and
    // with the value the body returned.
    work->cancel();
    waitFor(*work);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->cancelled());
    EXPECT_EQ(got->value, 7);
}

TEST(Work, AStoppedWorkNeverHearsBackAndTheNextOneDoes) {
    ThreadedForms forms;
    QWidget window;
    auto* work = new rt::Work(forms, &window);
    std::vector<int> heard;
    const auto run = [&](int value) {
        return work->start<int>(
            {},
            [value](std::stop_token stop, const rt::Work::Progress<double>& progress) {
                progress(0.5);
                // Value 1 keeps running until it is asked to stop; value 2 skips the loop and
                // returns at once.
                while (value == 1 && !stop.stop_requested())
                    QThread::yieldCurrentThread();
                return value;
            },
            [&](rt::WorkResult<int> result) { heard.push_back(*result.value); });
    };
    ASSERT_TRUE(run(1));
    // Unlike cancel, stop drops the result and leaves the object free at once, so the next start
    // succeeds without any events being handled in between.
    work->stop();
    EXPECT_FALSE(work->busy());
    EXPECT_FALSE(forms.workRunning());
    ASSERT_TRUE(run(2));
    waitFor(*work);
    // Gives a late result of the first work one more chance to show up before the list is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST(Work, InlineWorkEndsBeforeStartReturnsAndCanBeStoppedByScript) {
    ScriptedForms forms;
    // The third report triggers the stop request, so the loop leaves with steps at 3. The limit of
    // 100 only keeps the test from running forever if no request comes.
    forms.stopWorkAfterReports = 3;
    QWidget window;
    rt::Work work(forms, &window);
    int steps = 0;
    std::optional<rt::WorkResult<int>> got;
    work.start<int>(
        {.label = QStringLiteral("Çalışıyor...")},
        [&](std::stop_token stop, const rt::Work::Progress<double>& progress) {
            while (!stop.stop_requested() && steps < 100)
                progress(++steps / 100.0);
            return steps;
        },
        [&](rt::WorkResult<int> result) { got = std::move(result); });
    ASSERT_TRUE(got);
    EXPECT_FALSE(work.busy());
    EXPECT_TRUE(got->cancelled());
    EXPECT_EQ(got->value, 3);
}

TEST(Work, AWindowClosedWhileItsWorkRunsStopsItAndNeverHearsBack) {
    ThreadedForms forms;
    bool heard = false;
    std::latch started(1);
    {
        // Leaving this block destroys the window while the body is still looping. The body must be
        // told to stop, or it would never end.
        QWidget window;
        auto* work = new rt::Work(forms, &window);
        work->start<int>(
            {.writesLists = true},
            [&](std::stop_token stop, const rt::Work::Progress<double>&) {
                started.count_down();
                while (!stop.stop_requested())
                    QThread::yieldCurrentThread();
                return 0;
            },
            [&](rt::WorkResult<int>) { heard = true; });
        started.wait();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
    EXPECT_FALSE(forms.workRunning());
    EXPECT_FALSE(forms.listWriteRunning());
}

} // namespace
