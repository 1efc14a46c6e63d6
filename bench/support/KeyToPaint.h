// A key pressed in a shown window as the user presses it, through the application's own event
// handling, and the wait until the widget that shows its result has painted again: the time a
// user waits from the key to the redrawn page.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace bench_support {

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    int paints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget* widget_;
};

// Shows the window and waits for its first paint, so that every later key starts from a window on
// the screen.
inline bool showAndPaint(QWidget& window, PaintCounter& painted) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (painted.paints == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return painted.paints > 0;
}

// The key pressed and released on target, then the events handled until counter's widget has
// painted once more. False when it did not paint within a few seconds.
inline bool pressAndWaitForPaint(QWidget& target, int key, PaintCounter& painted) {
    const int before = painted.paints;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
    QElapsedTimer waited;
    waited.start();
    while (painted.paints == before && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return painted.paints > before;
}

} // namespace bench_support
