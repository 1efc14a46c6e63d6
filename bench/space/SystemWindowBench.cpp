// What typing in "Sistem ve Filtreler" costs: a key pressed in a field until the count of what
// the fields leave is on screen, and how long the key itself holds the window. The filters are
// heavy ones: the past 1,000 draws with four shared numbers, a sum range and the unwanted
// numbers. Beside it, the plain way: the same count worked out on the window's own thread and
// set into a label. And the same on 6 of 90, beside the plain count of games::Space.
#include "space/ui/SystemWindow.h"

#include "BenchForms.h"
#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("velokran-space-ui-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

space::PastDraws thousandDraws() {
    space::PastDraws draws;
    std::mt19937 random(9);
    for (int d = 0; d < 1000; ++d) {
        space::Mask m = 0;
        while (space::ballCount(m) < 6)
            m |= space::ballBit(static_cast<int>(random() % 49) + 1);
        draws.newestFirst.push_back(m);
    }
    return draws;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Waits until the window shows the count of its fields.
void waitForCount(space_ui::SystemWindow& w) {
    QEventLoop loop;
    QObject::connect(&w, &space_ui::SystemWindow::countShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the window and sets the heavy filters one by one, each count waited for.
void heavyFilters(space_ui::SystemWindow& w, int sumMin, int sumMax) {
    w.forms().windows().present(&w);
    w.show();
    waitForCount(w);
    w.spnSumMin->setValue(sumMin);
    waitForCount(w);
    w.spnSumMax->setValue(sumMax);
    waitForCount(w);
    w.txtUnwanted->setText(QStringLiteral("13,26"));
    waitForCount(w);
    w.spnDrawCount->setValue(1000);
    waitForCount(w);
    w.spnShared->setValue(4);
    waitForCount(w);
    w.chkDraws->setChecked(true);
    waitForCount(w);
}

struct Window {
    bench_support::BenchForms forms{benchDir()};
    core::Main main;
    space_ui::SystemWindow w{main, forms, [] { return thousandDraws(); }};

    Window() { heavyFilters(w, 100, 200); }
};

// One key at a time, each waited for: the time from the key to the count on screen, and the
// time the key's own handling held the window (counters key_ms).
void KeyToCount(benchmark::State& state) {
    Window win;
    double heldMost = 0;
    bool up = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(win.w.spnSumMax, up ? Qt::Key_Up : Qt::Key_Down);
        heldMost = std::max(heldMost, msSince(start));
        waitForCount(win.w);
        up = !up;
    }
    state.counters["key_ms_most"] = heldMost;
}
BENCHMARK(KeyToCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten keys typed as fast as the events come, no waiting between them: each starts a count and
// stops the one before; the figure runs to the last key's count on screen.
void FastTyping(benchmark::State& state) {
    Window win;
    double heldMost = 0;
    for (auto _ : state) {
        for (int key = 0; key < 10; ++key) {
            const auto start = Clock::now();
            QTest::keyClick(win.w.spnSumMax, key % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
            heldMost = std::max(heldMost, msSince(start));
            QCoreApplication::processEvents();
        }
        QTest::keyClick(win.w.spnSumMax, Qt::Key_Down);
        waitForCount(win.w);
        QTest::keyClick(win.w.spnSumMax, Qt::Key_Up);
        waitForCount(win.w);
    }
    state.counters["key_ms_most"] = heldMost;
}
BENCHMARK(FastTyping)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain way: the same count on the window's thread, then into a label.
void KeyToCountBaseline(benchmark::State& state) {
    const space::ColumnSpace game(space::kSayisalLoto);
    space::Criteria c;
    c.allowed = space::fullMask(space::kSayisalLoto) & ~(space::ballBit(13) | space::ballBit(26));
    c.sum = {100, 200};
    c.draws = thousandDraws().newestFirst;
    c.sharedWithDraw = 4;
    QLabel label;
    label.show();
    for (auto _ : state) {
        label.setText(QString::number(space::select(game, c)->count));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(KeyToCountBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on 6 of 90 (622,614,630 columns), its grid untouched: the whole game under the same
// kind of filters, the past 1,000 draws of 6 of 90 with four shared numbers.
std::vector<games::Mask> thousandDrawsOfNinety() {
    std::vector<games::Mask> draws;
    std::mt19937 random(9);
    for (int d = 0; d < 1000; ++d) {
        games::Mask m;
        while (m.count() < 6)
            m |= games::Mask::ball(static_cast<int>(random() % 90) + 1);
        draws.push_back(m);
    }
    return draws;
}

const games::Game& ninety() {
    return games::builtInGames()[2];
}

struct NinetyWindow {
    bench_support::BenchForms forms{benchDir()};
    core::Main main;
    space_ui::SystemWindow w{main, forms, {}, ninety(), [] { return thousandDrawsOfNinety(); }};

    NinetyWindow() { heavyFilters(w, 200, 350); }
};

void KeyToCountOfNinety(benchmark::State& state) {
    NinetyWindow win;
    bool up = false;
    for (auto _ : state) {
        QTest::keyClick(win.w.spnSumMax, up ? Qt::Key_Up : Qt::Key_Down);
        waitForCount(win.w);
        up = !up;
    }
    state.counters["columns"] = static_cast<double>(win.w.shownCount().value_or(0));
}
BENCHMARK(KeyToCountOfNinety)->Unit(benchmark::kMillisecond)->UseRealTime();

void KeyToCountOfNinetyBaseline(benchmark::State& state) {
    games::Filters f;
    f.allowed = games::Mask::first(90) & ~(games::Mask::ball(13) | games::Mask::ball(26));
    f.sum = {200, 349};
    f.draws = thousandDrawsOfNinety();
    f.sharedWithDraw = 4;
    QLabel label;
    label.show();
    for (auto _ : state) {
        games::Space space(ninety(), f);
        label.setText(QString::number(space.count().count));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(KeyToCountOfNinetyBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench_support::runWindowBenchmarks(argc, argv, benchDir());
}
