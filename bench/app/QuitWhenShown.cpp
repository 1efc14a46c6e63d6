// Preloaded into a program that is being timed: its event loop ends as soon as its first window
// has painted, so a start can be timed from the process's birth to the window on screen without
// the program knowing it is measured.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class QuitOnFirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace

int QApplication::exec() {
    static QuitOnFirstPaint filter;
    qApp->installEventFilter(&filter);
    return QCoreApplication::exec();
}
